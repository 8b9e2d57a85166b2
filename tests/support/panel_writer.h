// The panels of the family in the tests' own words, written by hand from the
// facts page apart from the emulator's rows, and a writer that sends a panel
// its bytes through the board calls as another panel's driver would: X and
// Y increasing from memory line 0, the glass's lines of its whole bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace tests {

struct PanelShape {
  const char *model;  // its EPD_EMU_MODEL value
  int columns;        // the glass's width, across a memory line
  int lines;          // its height
  int sourceBytes;    // a memory line of its controller, all sources
  int bytesPerLine() const { return (columns + 7) / 8; }
};

// The shapes of the facts page's Table 1 and Table 4.
const std::vector<PanelShape> &familyShapes();

// Writes `bytes` into memory `ram` (0x24 or 0x26) over the window of byte
// columns first to last and lines first to last, X first; 0x01 set to the
// glass's lines.
void writeWindow(const PanelShape &shape, std::uint8_t ram, int firstByte, int lastByte,
                 int firstLine, int lastLine, const std::vector<std::uint8_t> &bytes);
// The glass's lines of its whole bytes, from byte 0 of line 0.
void writeFrame(const PanelShape &shape, std::uint8_t ram, const std::vector<std::uint8_t> &frame);

}  // namespace tests
