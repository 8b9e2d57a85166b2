// What `preview` draws: the picture as read (and fitted) on the left, what the
// panel will show of it on the right, the memory rows that are off the glass
// dimmed in both, every pixel a scale x scale square.
#pragma once

#include "png_file.h"

namespace imaging {

constexpr int kLargestPreviewScale = 16;

// The width of the preview of two pictures `width` wide, unscaled.
int previewWidth(int width);

// source and shown are the same size; rows from firstHiddenRow down are
// dimmed (none if it is their height).
support::GrayPicture previewPicture(const support::GrayPicture &source,
                                    const support::GrayPicture &shown, int firstHiddenRow,
                                    int scale);

}  // namespace imaging
