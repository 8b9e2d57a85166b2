// What the option table must hold for the programs to read it: one row for a
// flag in each subcommand, and help lines in the columns of the others.
#include "option_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace command_line;

constexpr Subcommands kEverySubcommand = kEpdImageSubcommands | kEpdSubcommands;

// A second row of a flag that a subcommand takes already would never be read.
TEST(OptionTable, NoSubcommandHasTwoRowsOfOneFlag) {
  for (Subcommands each = 1; each <= kEverySubcommand; each <<= 1) {
    SCOPED_TRACE(subcommandName(static_cast<Subcommand>(each)));
    std::set<std::string> flags;
    for (const OptionRow *row : rowsTakenBy(each, each)) {
      for (const char *flag : {row->flag, row->shortFlag}) {
        if (flag == nullptr) continue;
        EXPECT_TRUE(flags.insert(flag).second) << flag;
      }
    }
  }
}

TEST(OptionTable, HelpLinesKeepTheirColumns) {
  const std::string lines =
      optionHelp(kEpdImageSubcommands, HelpGroup::Other, imaging::Dither::Threshold) +
      optionHelp(kShow, HelpGroup::Other, imaging::Dither::Threshold);
  EXPECT_NE(lines.find("  -o, --output F  to-source: write F (complete or not at all) instead "
                       "of\n                  standard output\n"),
            std::string::npos)
      << lines;
  EXPECT_NE(lines.find("  --refresh fast  the fast refresh"), std::string::npos) << lines;
}

}  // namespace
