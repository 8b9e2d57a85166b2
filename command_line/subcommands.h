// The subcommands of epd-image and epd, each a bit, so that a row of the
// option table can say which of them take its option.
#pragma once

#include <string>

namespace command_line {

enum Subcommand : unsigned {
  kNoSubcommand = 0,
  // epd-image
  kToSource = 1u << 0,
  kToPng = 1u << 1,
  kPreview = 1u << 2,
  // epd
  kShow = 1u << 3,
  kUpdate = 1u << 4,
  kText = 1u << 5,
  kClear = 1u << 6,
  kSleep = 1u << 7,
  kImage = 1u << 8,
  kDoctor = 1u << 9,
  kClean = 1u << 10,
  kShowUrl = 1u << 11,
  kGreyCard = 1u << 12,
  kStatus = 1u << 13,
};

using Subcommands = unsigned;

constexpr Subcommands kEpdImageSubcommands = kToSource | kToPng | kPreview;
constexpr Subcommands kEpdSubcommands =
    kShow | kUpdate | kText | kClear | kSleep | kImage | kDoctor | kClean | kShowUrl | kGreyCard |
    kStatus;

const char *subcommandName(Subcommand subcommand);
// The subcommand of `among` that word names, or kNoSubcommand.
Subcommand subcommandNamed(const std::string &word, Subcommands among);
// Their names in the order the programs list them: "to-source, to-png and
// preview".
std::string subcommandList(Subcommands among);

}  // namespace command_line
