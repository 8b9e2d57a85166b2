// The parsers of the options that only epd takes: how the panel is mounted,
// a text's box and alignment, clean's cycles and show-url's timing.
#include "epd_text.h"
#include "option_values.h"
#include "printable_text.h"

namespace command_line {
namespace {

constexpr int kQuarterTurn = 90;
constexpr int kWholeTurn = 360;
constexpr int kLargestBoxSide = 4096;
constexpr int kMostCleanCycles = 20;
constexpr int kLongestPageWaitMs = 60000;
// This and kLongestPageWaitMs have five digits, the most parseNumber reads, so a limit of 100000
// or more would need its kLongestNumber raised too.
constexpr int kLongestInterval = 86400;

struct AlignName {
  const char *name;
  int align;
};

// Both spellings of the middle one, as people write it.
constexpr AlignName kAlignNames[] = {{"left", EPD_ALIGN_LEFT},
                                     {"centre", EPD_ALIGN_CENTRE},
                                     {"center", EPD_ALIGN_CENTRE},
                                     {"right", EPD_ALIGN_RIGHT}};

}  // namespace

// The limit of 359 refuses 360, and the remainder refuses angles between the quarter turns: 180
// leaves 0 and passes, 100 leaves 10 and fails. 0 is a real answer here, distinct from
// kRotationNotGiven, which is -1.
bool parseRotate(const std::string &value, OptionValues &values, std::string &error) {
  int degrees = 0;
  if (parseNumber(value, kWholeTurn - 1, degrees) && degrees % kQuarterTurn == 0) {
    values.rotation = degrees;
    return true;
  }
  error = "--rotate takes 0, 90, 180 or 270, not " + support::quoted(value);
  return false;
}

bool parseBox(const std::string &value, OptionValues &values, std::string &error) {
  const std::size_t comma = value.find(',');
  // The tests run from left to right: the comma must be found before the text is split, and both
  // sides must be read before they are compared with 0, which parseNumber lets through. "120,0"
  // therefore fails with boxHeight at 0 and boxGiven unchanged.
  if (comma != std::string::npos &&
      parseNumber(value.substr(0, comma), kLargestBoxSide, values.boxWidth) &&
      parseNumber(value.substr(comma + 1), kLargestBoxSide, values.boxHeight) &&
      values.boxWidth > 0 && values.boxHeight > 0) {
    values.boxGiven = true;
    return true;
  }
  error = "--box takes W,H, a width and a height in pixels, such as 120,48, not " +
          support::quoted(value);
  return false;
}

// The match is exact, so "Left" is refused. Both spellings of the middle word store
// EPD_ALIGN_CENTRE, and alignGiven records that the option was used, whatever align holds.
bool parseAlign(const std::string &value, OptionValues &values, std::string &error) {
  for (const AlignName &entry : kAlignNames) {
    if (value == entry.name) {
      values.align = entry.align;
      values.alignGiven = true;
      return true;
    }
  }
  error = "--align takes left, centre (or center) or right, not " + support::quoted(value);
  return false;
}

bool parseCycles(const std::string &value, OptionValues &values, std::string &error) {
  // The test above 0 reads the number just stored, so parseNumber has to run first.
  if (parseNumber(value, kMostCleanCycles, values.cycles) && values.cycles > 0) return true;
  error = "--cycles takes a whole number from 1 to " + std::to_string(kMostCleanCycles) + ", not " +
          support::quoted(value);
  return false;
}

bool parseWaitMs(const std::string &value, OptionValues &values, std::string &error) {
  // Unlike the cycles and the interval, 0 is accepted here and asks for no wait.
  if (parseNumber(value, kLongestPageWaitMs, values.waitMs)) return true;
  error = "--wait-ms takes milliseconds from 0 to " + std::to_string(kLongestPageWaitMs) +
          ", not " + support::quoted(value);
  return false;
}

bool parseEvery(const std::string &value, OptionValues &values, std::string &error) {
  // 0 is refused because everySeconds uses it to mean that the page is shown once; leaving the
  // option out is the way to ask for that.
  if (parseNumber(value, kLongestInterval, values.everySeconds) && values.everySeconds > 0) {
    return true;
  }
  error = "--every takes seconds from 1 to " + std::to_string(kLongestInterval) + ", not " +
          support::quoted(value);
  return false;
}

}  // namespace command_line
