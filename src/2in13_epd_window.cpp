/*
 * Plans, sends and reports windows of the controller's memory for partial writes. planWindow gives
 * back either register values or a reason, without touching the panel, and the reason can go on to
 * reportRefusedWindow. sendWindow tests nothing itself, so it needs a window whose plan has no
 * problem and at least dataBytes bytes of data.
 */
#include "2in13_epd_window.h"

#include <stdio.h>

#include "2in13_epd.h"
#include "2in13_epd_commands.h"
#include "epd_report_record.h"

namespace epd {

namespace {

// The widths of the controller's address registers: 6 bits of byte column,
// 9 bits of line. Lines past the memory's 296 still address (their bytes are
// dropped); a value past these would be cut to another place.
constexpr uint64_t kLastAddressableByte = 0x3F;
constexpr uint64_t kLastAddressableLine = 0x1FF;
constexpr unsigned kPixelsPerByte = 8;

constexpr const char *kNoArea = "no lines or no pixels";
constexpr const char *kPartialByte = "pixels not a multiple of 8";
constexpr const char *kStartsAboveLineZero = "y below 1";
constexpr const char *kBeyondAddresses = "beyond the controller's 64 bytes or 512 lines";
constexpr const char *kNoData = "no data";
// Room for the longest refusal line.
constexpr size_t kRefusedLineBytes = 128;

}  // namespace

WindowPlan planWindow(unsigned x, unsigned y, unsigned lines, unsigned pixels, const uint8_t *data,
                      WindowStart start) {
  WindowPlan plan{};
  // Zero goes first: it is a multiple of 8, so it would pass the next test and then put the last
  // byte before the first.
  if (lines == 0 || pixels == 0) {
    plan.problem = kNoArea;
  } else if (pixels % kPixelsPerByte != 0) {
    plan.problem = kPartialByte;
  } else if (start == WindowStart::OneLineBeforeY && y == 0) {
    plan.problem = kStartsAboveLineZero;
  } else if (data == nullptr) {
    plan.problem = kNoData;
  }
  if (plan.problem) return plan;

  // Rounds x down to its byte, so x = 13 addresses the same column as x = 8.
  const uint64_t firstByte = x / kPixelsPerByte;
  const uint64_t lastByte = firstByte + pixels / kPixelsPerByte - 1;
  const uint64_t startLine = start == WindowStart::AtY ? y : uint64_t{y} - 1;
  const uint64_t endLine = uint64_t{y} + lines - 1;
  // Neither start can exceed its end here, so testing the ends covers both. The 64-bit sums cannot
  // wrap back into range: y = 500 with 12 lines ends at 511 and passes, 13 lines are refused.
  if (lastByte > kLastAddressableByte || endLine > kLastAddressableLine) {
    plan.problem = kBeyondAddresses;
    return plan;
  }
  plan.window = {static_cast<uint8_t>(firstByte), static_cast<uint8_t>(lastByte),
                 static_cast<uint16_t>(startLine), static_cast<uint16_t>(endLine),
                 static_cast<size_t>(uint64_t{lines} * pixels / kPixelsPerByte)};
  return plan;
}

void sendWindow(uint8_t memoryCommand, const MemoryWindow &window, const uint8_t *data) {
  command(kSetMemoryXWindow, {window.firstByte, window.lastByte});
  command(kSetMemoryYWindow, {lowByte(window.startLine), highByte(window.startLine),
                              lowByte(window.endLine), highByte(window.endLine)});
  command(kSetMemoryXCounter, {window.firstByte});
  command(kSetMemoryYCounter, {lowByte(window.startLine), highByte(window.startLine)});
  // Follows the counters, since they set where the first data byte lands.
  Epaper_Write_Command(memoryCommand);
  for (size_t i = 0; i < window.dataBytes; ++i) Epaper_Write_Data(data[i]);
}

void reportRefusedWindow(const char *name, const char *problem) {
  char line[kRefusedLineBytes];
  // name is dereferenced to choose the space, so it must not be null; an overlong line is cut to
  // the buffer.
  snprintf(line, sizeof line, "ERR:partial window%s%s not sent, %s!\r", *name ? " " : "", name,
           problem);
  consoleLine(line);
}

}  // namespace epd
