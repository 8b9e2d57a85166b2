// Reading the words after a subcommand's name by the option table, as
// epd-image and epd read them: an option's value is the word after it, and
// every word after -- is a file (or epd's text), whatever it starts with.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "option_table.h"
#include "option_values.h"
#include "subcommands.h"

namespace command_line {

// What a program does with the words that are not its subcommand's options.
struct WordRules {
  // The rows of these subcommands are read.
  Subcommands taken;
  // The subcommands, taken among them, whose options a word may be meant for.
  Subcommands program;
  // The line for a word that starts with - and is none of the options read;
  // elsewhere is the row of that flag for another of program, or null.
  std::function<std::string(const std::string &word, const OptionRow *elsewhere)> refusal;
  // A word that starts with - but is not refused (epd text's "-5"); null for none.
  std::function<bool(const std::string &word)> keptAsItIs;
};

struct ReadWords {
  OptionValues values;             // the program's defaults, then what the options say
  std::vector<std::string> files;  // the other words, in order
  std::vector<const OptionRow *> given;
  bool help = false;  // --help or -h: nothing after it is read

  bool gave(const OptionRow *row) const;
};

// args[0] is the subcommand's name. False with a one-line reason in error.
bool readWords(const std::vector<std::string> &args, const WordRules &rules, ReadWords &read,
               std::string &error);

}  // namespace command_line
