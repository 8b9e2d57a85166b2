/*
 * Formats times, log lines, HTML text and bytes for the other outputs, with integer arithmetic for
 * times so that no digit is rounded.
 */
#include "output_text.h"

#include <algorithm>
#include <cstdio>

#include "timing.h"

namespace emulator {

std::string secondsText(std::uint64_t ns, int decimals, int secondsWidth) {
  using timing::kNsPerSecond;
  // Beyond nine places the unit below would reach 0 and the remainder would be divided by it.
  decimals = std::min(decimals, 9);
  std::uint64_t fractionUnit = kNsPerSecond;
  // For 3 decimals the unit is 1000000 ns, so 2013456789 ns gives 2 and 13, written "2.013".
  for (int i = 0; i < decimals; ++i) fractionUnit /= 10;
  char text[48];
  if (decimals <= 0) {
    std::snprintf(text, sizeof text, "%*llu", secondsWidth,
                  static_cast<unsigned long long>(ns / kNsPerSecond));
  } else {
    std::snprintf(text, sizeof text, "%*llu.%0*llu", secondsWidth,
                  static_cast<unsigned long long>(ns / kNsPerSecond), decimals,
                  static_cast<unsigned long long>(ns % kNsPerSecond / fractionUnit));
  }
  return text;
}

std::string timedLine(std::uint64_t atNs, const std::string &text) {
  return "[" + secondsText(atNs, 6, 4) + " s] " + text;
}

std::string htmlEscaped(const std::string &text) {
  std::string out;
  // One pass over the input, so the & of an entity just added is not escaped again.
  for (const char c : text) {
    if (c == '<') {
      out += "&lt;";
    } else if (c == '&') {
      out += "&amp;";
    } else if (c == '"') {
      out += "&quot;";
    } else {
      out += c;
    }
  }
  return out;
}

std::string hexByte(std::uint8_t value) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(value));
  return text;
}

}  // namespace emulator
