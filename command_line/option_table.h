// The one table of the options of epd-image and epd: for each, its flag, the
// value it takes (or none), the subcommands that take it, the parser of its
// value and its help line. Both programs read their words by it and make the
// option lines of their help from it.
#pragma once

#include <string>
#include <vector>

#include "dither.h"
#include "option_values.h"
#include "subcommands.h"

namespace command_line {

// The block of a program's help that lists the option.
enum class HelpGroup { Destination, Conversion, Other };

// One line of help: the words in the left column are the flag and `value`
// (the row's value name when null); text's lines are the right column. In
// text, {dithers} is the dithering names from the program's default on, and
// {panels} the panels' names.
struct HelpLine {
  const char *value;
  const char *text;
};

struct OptionRow {
  const char *flag;
  const char *shortFlag;  // or null
  const char *valueName;  // null for a switch, which takes no value
  Subcommands takenBy;
  OptionParser parse;
  HelpGroup group;
  // --frame, --window and --icon: a command takes one of them.
  bool choosesDestination;
  // None, one or two lines (text null when there are fewer).
  HelpLine help[2];
};

// The first row for word (a flag or a short flag) that one of `among` takes,
// or null.
const OptionRow *optionRow(const std::string &word, Subcommands among);

// The rows whose subcommands among `among` are exactly `subcommands`.
std::vector<const OptionRow *> rowsTakenBy(Subcommands subcommands, Subcommands among);

// "--scale goes with preview", "--header and -o go with to-source": the rows'
// flags (the short ones where there are) and the subcommands of `among` that
// take the first.
std::string goWith(const std::vector<const OptionRow *> &rows, Subcommands among);

// "--frame, --window WxH or --icon WxH".
std::string destinationChoices();

// The help lines of the rows in `group` that one of `among` takes, in the
// table's order; defaultDither is the program's.
std::string optionHelp(Subcommands among, HelpGroup group, imaging::Dither defaultDither);

// One help line in the same columns, for what is not an option (--).
std::string helpLine(const std::string &words, const std::string &text);

}  // namespace command_line
