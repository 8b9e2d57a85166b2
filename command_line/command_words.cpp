#include "command_words.h"

#include <algorithm>

namespace command_line {
namespace {

constexpr char kEndOfOptions[] = "--";

// The words after the subcommand's name, one at a time; the words after --
// go to files as they are reached.
class CommandWords {
 public:
  CommandWords(const std::vector<std::string> &args, std::vector<std::string> &files)
      : args_(args), files_(files) {}

  // To the next word before --; false after the last word.
  bool next() {
    if (++at_ >= args_.size()) return false;
    if (args_[at_] != kEndOfOptions) return true;
    files_.insert(files_.end(), args_.begin() + static_cast<std::ptrdiff_t>(at_) + 1, args_.end());
    at_ = args_.size();
    return false;
  }

  const std::string &word() const { return args_[at_]; }

  // The word after the option, or false with "OPTION needs a value".
  bool value(std::string &into, std::string &error) {
    if (at_ + 1 >= args_.size()) {
      error = word() + " needs a value";
      return false;
    }
    into = args_[++at_];
    return true;
  }

 private:
  const std::vector<std::string> &args_;
  std::vector<std::string> &files_;
  std::size_t at_ = 0;
};

bool looksLikeAnOption(const std::string &word) { return word.size() > 1 && word[0] == '-'; }

}  // namespace

bool ReadWords::gave(const OptionRow *row) const {
  return std::find(given.begin(), given.end(), row) != given.end();
}

bool readWords(const std::vector<std::string> &args, const WordRules &rules, ReadWords &read,
               std::string &error) {
  CommandWords words(args, read.files);
  while (words.next()) {
    const std::string &word = words.word();
    if (word == "--help" || word == "-h") {
      read.help = true;
      return true;
    }
    const OptionRow *row = optionRow(word, rules.taken);
    if (row == nullptr) {
      if (looksLikeAnOption(word) && !(rules.keptAsItIs && rules.keptAsItIs(word))) {
        error = rules.refusal(word, optionRow(word, rules.program));
        return false;
      }
      read.files.push_back(word);
      continue;
    }
    if (row->choosesDestination) {
      if (read.values.destinationGiven) {
        error = "give one destination: " + destinationChoices();
        return false;
      }
      read.values.destinationGiven = true;
    }
    std::string value;
    if (row->valueName != nullptr && !words.value(value, error)) return false;
    if (!row->parse(value, read.values, error)) return false;
    read.given.push_back(row);
  }
  return true;
}

}  // namespace command_line
