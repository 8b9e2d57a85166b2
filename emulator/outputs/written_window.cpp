/*
 * Translates a memory write's window into picture coordinates and words. landscapeBox clips the
 * window to the pictured lines and columns and mirrors the lines; writtenWindowText puts the
 * result beside the memory addresses, turned once more for the portrait view.
 */
#include "written_window.h"

#include <algorithm>

#include "controller_commands.h"
#include "output_text.h"

namespace emulator {

namespace {
std::string range(int first, int last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}
}  // namespace

LandscapeBox landscapeBox(const WrittenWindow &window, const PicturedColumns &columns) {
  const int lastLine = std::min<int>(window.lastLine, columns.lines - 1);
  const int firstColumn = std::max(window.firstByte * kColumnsPerByte, columns.first);
  const int endColumn = std::min((window.lastByte + 1) * kColumnsPerByte, columns.end());
  if (window.firstLine > lastLine || firstColumn >= endColumn) return {};
  return {columns.lines - 1 - lastLine, firstColumn - columns.first,
          lastLine - window.firstLine + 1, endColumn - firstColumn};
}

std::string writtenWindowText(const WrittenWindow &window, const PicturedColumns &columns,
                              View view) {
  const std::uint8_t code =
      window.memory == Ram::Shown ? command::kWriteShownMemory : command::kWritePreviousMemory;
  std::string text = "0x" + hexByte(code) + " bytes " + range(window.firstByte, window.lastByte) +
                     ", lines " + range(window.firstLine, window.lastLine) + " (" +
                     std::to_string(window.bytes) +
                     (window.bytes == 1 ? " byte) = " : " bytes) = ");
  const LandscapeBox box = landscapeBox(window, columns);
  if (box.width == 0) return text + "off the glass";
  if (view == View::Portrait) {
    // The clockwise turn puts the lowest landscape row at portrait x 0: with 128 columns, y 64 and
    // height 64 give x 0-63. Landscape x becomes portrait y unchanged.
    const int firstX = columns.count - box.y - box.height;
    return text + "portrait x " + range(firstX, firstX + box.height - 1) + ", y " +
           range(box.x, box.x + box.width - 1);
  }
  return text + "landscape x " + range(box.x, box.x + box.width - 1) + ", y " +
         range(box.y, box.y + box.height - 1);
}

}  // namespace emulator
