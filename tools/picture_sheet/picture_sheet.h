// docs/pictures.png: every built-in picture as the emulated glass shows it
// after the driver call it is made for.
#pragma once

#include "png_file.h"

namespace tools::picture_sheet {

// Runs the driver on a fresh emulated panel (instant pacing, no output files).
support::GrayPicture pictureSheet();

}  // namespace tools::picture_sheet
