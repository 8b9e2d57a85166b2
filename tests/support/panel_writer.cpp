/*
 * Describes several panel sizes and writes image bytes to any window of a panel's memory. Each
 * write sends the full addressing again before the data, so it does not rely on what an earlier
 * write left set.
 */
#include "panel_writer.h"

#include "panel_driving.h"

namespace tests {
namespace {

constexpr std::uint8_t kDriverOutput = 0x01;
constexpr std::uint8_t kDataEntry = 0x11;
constexpr std::uint8_t kXThenYIncreasing = 0x03;
constexpr std::uint8_t kXWindow = 0x44;
constexpr std::uint8_t kYWindow = 0x45;
constexpr std::uint8_t kXCounter = 0x4E;
constexpr std::uint8_t kYCounter = 0x4F;

std::uint8_t low(int value) { return static_cast<std::uint8_t>(value & 0xFF); }
std::uint8_t high(int value) { return static_cast<std::uint8_t>(value >> 8); }

}  // namespace

const std::vector<PanelShape> &familyShapes() {
  // The last number can exceed the bytes the glass needs: 122 columns take (122 + 7) / 8 = 16
  // bytes of a 22-byte memory line.
  static const std::vector<PanelShape> shapes = {
      {"2.13", 122, 250, 22}, {"2.9", 128, 296, 22}, {"2.66", 152, 296, 22},
      {"1.54", 200, 200, 25}, {"4.2", 400, 300, 50},
  };
  return shapes;
}

void writeWindow(const PanelShape &shape, std::uint8_t ram, int firstByte, int lastByte,
                 int firstLine, int lastLine, const std::vector<std::uint8_t> &bytes) {
  // The controller takes the last line's index, not the count: 296 lines give 295, or 0x0127, sent
  // as 0x27, 0x01.
  const int lastGate = shape.lines - 1;
  command(kDriverOutput, {low(lastGate), high(lastGate), 0x00});
  command(kDataEntry, {kXThenYIncreasing});
  command(kXWindow, {low(firstByte), low(lastByte)});
  command(kYWindow, {low(firstLine), high(firstLine), low(lastLine), high(lastLine)});
  // The counters say where the first byte lands, so they are set to the window's first corner
  // before the memory command.
  command(kXCounter, {low(firstByte)});
  command(kYCounter, {low(firstLine), high(firstLine)});
  command(ram);
  dataBytes(bytes);
}

void writeFrame(const PanelShape &shape, std::uint8_t ram, const std::vector<std::uint8_t> &frame) {
  writeWindow(shape, ram, 0, shape.bytesPerLine() - 1, 0, shape.lines - 1, frame);
}

}  // namespace tests
