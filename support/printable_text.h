// Text a user gave (a setting's value, a word on a command line, a text to
// draw) as it is echoed in a one-line message: never a screenful, never a raw
// control byte that a terminal would act on. The emulator's settings messages
// and the shell tools' errors say it the same way.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace support {

constexpr std::size_t kMostShown = 60;

// Quotes, backslashes and bytes outside printable ASCII written as \", \\ and
// \xNN; cut after `most` bytes, with "..." after it.
inline std::string printable(const std::string &value, std::size_t most = kMostShown) {
  constexpr unsigned char kFirstPrintable = 0x20;
  constexpr unsigned char kDelete = 0x7F;
  std::string text;
  const std::size_t shown = value.size() > most ? most : value.size();
  for (std::size_t i = 0; i < shown; ++i) {
    const auto c = static_cast<unsigned char>(value[i]);
    if (c == '"' || c == '\\') {
      text += '\\';
      text += static_cast<char>(c);
    } else if (c < kFirstPrintable || c >= kDelete) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      text += escaped;
    } else {
      text += static_cast<char>(c);
    }
  }
  return shown < value.size() ? text + "..." : text;
}

// A value in quotes, printable, with its length said when it was cut.
inline std::string quoted(const std::string &value) {
  const std::string text = "\"" + printable(value) + "\"";
  return value.size() > kMostShown ? text + " (" + std::to_string(value.size()) + " bytes)" : text;
}

}  // namespace support
