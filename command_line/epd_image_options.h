// The command line of epd-image.
#ifndef EPD_IMAGE_OPTIONS_H
#define EPD_IMAGE_OPTIONS_H

#include <string>
#include <vector>

#include "dither.h"
#include "frame_conversion.h"
#include "memory_order.h"

namespace epd_image {

enum class Command { Help, Version, ToSource, ToPng, Preview };

struct Options {
  Command command = Command::Help;
  std::string input;
  std::string output;  // to-source: empty for standard output; "-" is standard output
  std::string name;
  Layout layout;
  bool fit = false;
  bool header = false;
  Orientation orientation = Orientation::Landscape;  // --portrait: a frame drawn upright
  int scale = 1;                                     // preview: pixels per panel pixel
  Quantise quantise;
  // The options that decide the result, spelt out, for the array's comment.
  std::string madeBy;
};

extern const char kUsage[];

// The words after a command's name, one at a time, as epd-image and epd read
// them: an option's value is the word after it, and every word after -- is a
// file (or epd's text), whatever it starts with.
class CommandWords {
 public:
  // Words after -- go to files as they are reached.
  CommandWords(const std::vector<std::string> &args, std::vector<std::string> &files)
      : args_(args), files_(files) {}

  // To the next word before --; false after the last word.
  bool next();
  const std::string &word() const { return args_[at_]; }
  // The word after the option, or false with "OPTION needs a value".
  bool value(std::string &into, std::string &error);

 private:
  const std::vector<std::string> &args_;
  std::vector<std::string> &files_;
  std::size_t at_ = 0;
};

// A whole number of at most five digits and no more than largest, as the
// options take their sizes and levels; false for anything else.
bool parseNumber(const std::string &text, int largest, int &value);

// The values of --dither and --threshold, as epd-image and epd take them;
// false with a one-line reason in error.
bool parseDither(const std::string &text, Dither &dither, std::string &error);
bool parseThreshold(const std::string &text, int &threshold, std::string &error);

// False with a one-line reason in error when the words do not make a command.
bool parseOptions(const std::vector<std::string> &args, Options &options, std::string &error);

}  // namespace epd_image

#endif
