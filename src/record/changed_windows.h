// The region of a frame that changed, found by comparing it with the frame
// before: up to five windows of one size, lines of whole bytes, as the
// five-window operation sends them under one refresh. Private to the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "epd_landscape.h"
#include "epd_panel.h"

namespace record {

constexpr std::size_t kMostChangedWindows = 5;

// The windows (landscape rectangles: x a frame line, y a multiple of 8) that
// hold every byte in which the frames differ; none when they are the same.
// Several only when they send fewer bytes than the one window around all the
// changes would.
std::vector<EPD_LandscapeRect> changedWindows(const EPD_PanelRow &row, const std::uint8_t *before,
                                              const std::uint8_t *after);

// The frame bytes the windows send.
std::size_t windowBytes(const std::vector<EPD_LandscapeRect> &windows);

}  // namespace record
