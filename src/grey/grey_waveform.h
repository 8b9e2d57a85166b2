// Our grey waveform as the 153-byte table lays it out: 5 rows x 12 groups of
// voltage selections (phases A to D, two bits each, A in the top bits), 12
// groups of timing (TPA TPB SRAB TPC TPD SRCD RP), 6 bytes of frame-rate
// codes and 3 of gate on-off bits. Private to the grey layer's sources.
#pragma once

#include <stdint.h>

#include <array>

#include "epd_grey.h"

namespace grey {

constexpr int kPixelRows = 4;
using Table = std::array<uint8_t, EPD_GREY_WAVEFORM_BYTES>;

// What one pixel row does: hold its pixels as they are, or clear them and
// drive them toward black for `frames` from white.
struct RowDrive {
  bool holds;
  uint8_t frames;
};

// The table for the four rows, clearing for clearFrames (at least the longest
// drive) each way. Every driving row is, in three groups:
//   toward black for clear - t, toward white for clear, toward black for t,
// with the phases shared between rows cut where the rows' times differ; the
// two drives toward black add up to the one toward white, so each row is
// balanced whatever its t, and its last drive starts from white.
Table buildTable(const std::array<RowDrive, kPixelRows> &rows, uint8_t clearFrames);

// Whole frames of EPD_GREY_FRAME_MS, or -1 when ms is not one.
int framesOf(uint16_t ms);

// Voltage x frames of every pixel row at each frame-rate code is 0.
bool balanced(const Table &table);

// 0x04's parameters grey mode sends: VSH1 15 V, VSH2 5 V, VSL -15 V.
constexpr uint8_t kSourceVoltages[3] = {0x41, 0xA8, 0x32};

}  // namespace grey
