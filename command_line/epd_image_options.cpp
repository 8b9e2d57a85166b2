/*
 * Turns epd-image's words into Options, or into a one-line reason for refusing them, and puts the
 * help text together. readOptions settles help, version and the command first, lets readWords
 * apply the shared option table, copies the values over and has checkWords judge them together.
 * The order counts: the panel must be settled before a frame's layout is taken from it, and
 * checkWords must pass before the files are indexed. The help draws its option lines from the same
 * table, so a new option is added there.
 */
#include "epd_image_options.h"

#include "array_source.h"
#include "command_words.h"
#include "option_table.h"
#include "printable_text.h"

namespace command_line {
namespace {

using namespace command_line;

const char kUsageStart[] =
    R"(epd-image: pictures for the panel (the 2.13-inch one unless --panel names
another): PNG or JPEG to arrays, and back.

Usage:
  epd-image to-source IN --name NAME DESTINATION [OPTIONS] [-o OUT.cpp]
  epd-image to-png IN.cpp|IN.bin [--name NAME] DESTINATION OUT.png
  epd-image preview IN DESTINATION [OPTIONS] [--scale N] OUT.png
  epd-image --help | --version

to-source writes a C/C++ source defining one constant byte array NAME in the
order its destination needs; to-png draws such an array (the first in the
file, or the one called NAME; or the raw bytes of a .bin file) as it appears
on the glass; preview shows the picture beside what the panel will show of it.
IN is a PNG or JPEG file; "-" for IN or OUT is standard input or output. A
device or FIFO given as OUT is written into; a symbolic link is followed to
the file it leads to, which is replaced.
)";

const char kExitStatus[] = "Exit status: 0 done, 1 the input could not be used, 2 wrong usage.\n";

// Spells the destination back as options, for the command recorded in madeBy. Strip matters for a
// window alone, as checkWords has refused it elsewhere by then.
std::string destinationWords(const Options &options, bool strip) {
  if (options.layout.destination == imaging::Destination::Frame) return " --frame";
  if (options.layout.destination == imaging::Destination::Icon) {
    return " --icon " + std::to_string(options.layout.width) + "x" +
           std::to_string(options.layout.height);
  }
  return " --window " + std::to_string(options.layout.width) + "x" +
         std::to_string(options.layout.height) + (strip ? " --strip" : "");
}

std::string goesWith(const char *flag) {
  return goWith({optionRow(flag, kEpdImageSubcommands)}, kEpdImageSubcommands);
}

// Both sets are the same, so a flag missing from the first is missing from the second too, and the
// refusal ignores the row it is handed. With no exception given, every unlisted word that starts
// with - is refused, except a lone "-", which counts as a file.
const WordRules kWordRules = {kEpdImageSubcommands, kEpdImageSubcommands,
                              [](const std::string &word, const OptionRow *) {
                                return "unknown option " + support::printable(word) +
                                       "; see epd-image --help";
                              },
                              nullptr};

// The rules between the options and the files, in the order a mistake is
// told; false with the first.
bool checkWords(const std::vector<std::string> &args, const ReadWords &read, Options &options,
                std::string &error) {
  const OptionValues &values = read.values;
  const std::vector<std::string> &files = read.files;
  if (!values.destinationGiven) {
    error = "give the destination: " + destinationChoices();
    return false;
  }
  if (values.strip && options.layout.destination != imaging::Destination::Window) {
    error = "--strip goes with --window";
    return false;
  }
  if (options.greyLevels != 0 && options.layout.destination != imaging::Destination::Frame) {
    error = "--grey goes with --frame: the grey mode shows whole frames";
    return false;
  }
  if (options.orientation == imaging::Orientation::Portrait &&
      options.layout.destination != imaging::Destination::Frame) {
    error = "--portrait goes with --frame";
    return false;
  }
  // Asks whether the option was given, not what it holds: a --scale that repeats the default value
  // is still refused outside preview.
  if (read.gave(optionRow("--scale", kEpdImageSubcommands)) && options.command != kPreview) {
    error = goesWith("--scale");
    return false;
  }
  // Without a named panel a window's size is not held against any frame here. The bound is the
  // rows in memory, not the visible ones, so a window may reach rows that the glass hides. For a
  // frame 120 wide with 250 rows, 120x250 passes and 128x40 does not.
  if (options.panelGiven && options.layout.destination == imaging::Destination::Window) {
    const imaging::FrameGeometry frame = imaging::geometryOf(*options.panel);
    if (options.layout.width > frame.width || options.layout.height > frame.memoryRows) {
      error = "--window " + std::to_string(options.layout.width) + "x" +
              std::to_string(options.layout.height) + " does not fit the " + options.panel->name +
              "-inch panel's frame of " + imaging::Layout::frame(frame).describe();
      return false;
    }
  }
  if (values.strip && options.fit) {
    error = "--fit cannot tell how many windows a strip should hold; draw the strip to size";
    return false;
  }
  const bool toSource = options.command == kToSource;
  // readOptions relies on this count: it takes files[0] for every command and files[1] for every
  // one but to-source.
  const std::size_t filesWanted = toSource ? 1 : 2;
  if (files.size() != filesWanted) {
    error = toSource ? "to-source takes one input PNG (the array goes to standard output or -o)"
                     : args[0] + " takes an input and an output PNG";
    return false;
  }
  if (toSource && !imaging::isIdentifier(options.name)) {
    error = options.name.empty()
                ? "to-source needs --name NAME for the array"
                : "--name " + support::quoted(options.name) + " is not a C identifier";
    return false;
  }
  // At this point output holds only what -o gave. The second file is stored there after these
  // checks, so moving that assignment up would make every to-png and preview fail here.
  if (!toSource && (options.header || !options.output.empty())) {
    error = goWith(
        {optionRow("--header", kEpdImageSubcommands), optionRow("--output", kEpdImageSubcommands)},
        kEpdImageSubcommands);
    return false;
  }
  if (options.command == kPreview && !options.name.empty()) {
    error = goesWith("--name");
    return false;
  }
  // Unlike to-source, to-png may go without a name, and then draws the first array in the file;
  // only a name that was given has to be an identifier.
  if (options.command == kToPng && !options.name.empty() && !imaging::isIdentifier(options.name)) {
    error = "--name " + support::quoted(options.name) + " is not a C identifier";
    return false;
  }
  // The options that make a picture black and white: to-png reads bits.
  const std::vector<const OptionRow *> converting =
      rowsTakenBy(kToSource | kPreview, kEpdImageSubcommands);
  // One such option is enough to refuse the line, even when it repeats a default, and the message
  // names the whole group, not just the one given.
  for (const OptionRow *row : converting) {
    if (options.command == kToPng && read.gave(row)) {
      error = "to-png draws the array as it is; " + goWith(converting, kEpdImageSubcommands);
      return false;
    }
  }
  return true;
}

}  // namespace

std::string usage() {
  // Taken from a fresh Quantise, so the default dither is not written out a second time for the
  // help.
  const imaging::Dither dither = imaging::Quantise{}.dither;
  return kUsageStart + std::string("\nDESTINATION (one of):\n") +
         optionHelp(kEpdImageSubcommands, HelpGroup::Destination, dither) + "\nOptions:\n" +
         optionHelp(kEpdImageSubcommands, HelpGroup::Conversion, dither) +
         optionHelp(kEpdImageSubcommands, HelpGroup::Other, dither) +
         helpLine("--", "every word after it is a file, one that starts with - too") + "\n" +
         kExitStatus;
}

bool readOptions(const std::vector<std::string> &args, Options &options, std::string &error,
                 const EPD_PanelRow *panel) {
  // Starts from the defaults, so nothing from an earlier call stays in the caller's record. After
  // a failure it may be partly filled and should not be used.
  options = Options{};
  if (args.empty()) {
    error = "no command given; see epd-image --help";
    return false;
  }
  // Looks at the first word only. A --help further on is found by readWords, unless an earlier
  // word is refused first or it follows "--".
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    options.help = true;
    return true;
  }
  if (args[0] == "--version") {
    options.version = true;
    return true;
  }
  options.command = subcommandNamed(args[0], kEpdImageSubcommands);
  if (options.command == kNoSubcommand) {
    error = "unknown command " + support::quoted(args[0]) + "; the commands are " +
            subcommandList(kEpdImageSubcommands);
    return false;
  }
  ReadWords read;
  if (!readWords(args, kWordRules, read, error)) return false;
  if (read.help) {
    options.help = true;
    return true;
  }
  const OptionValues &values = read.values;
  options.layout = values.layout;
  options.name = values.name;
  options.output = values.output;
  options.header = values.header;
  options.scale = values.scale;
  options.quantise = values.quantise;
  options.fit = values.fit;
  options.greyLevels = values.greyLevels;
  // Four greys are for photos: diffusion unless a --dither says otherwise.
  if (options.greyLevels != 0 && !read.gave(optionRow("--dither", kEpdImageSubcommands))) {
    options.quantise.dither = imaging::Dither::FloydSteinberg;
  }
  options.orientation = values.turn == Turn::Portrait ? imaging::Orientation::Portrait
                                                      : imaging::Orientation::Landscape;
  // With no panel from the words or the caller, options.panel keeps its default. That default must
  // point to a row, because the frame layout below reads through it either way.
  if (values.panel != nullptr) panel = values.panel;
  options.panelGiven = panel != nullptr;
  if (options.panelGiven) options.panel = panel;
  if (options.layout.destination == imaging::Destination::Frame) {
    // Replaces the layout that came with the words, whose size does not depend on the panel
    // chosen.
    options.layout = imaging::Layout::frame(imaging::geometryOf(*options.panel));
  }
  if (!checkWords(args, read, options, error)) return false;

  options.input = read.files[0];
  if (options.command != kToSource) options.output = read.files[1];
  // A strip's count is known only from the input's size.
  options.layout.count = values.strip ? 0 : 1;

  // Rebuilds the command from the settings in force, not from the words typed, so the dither and
  // threshold appear even when they were left at their defaults. "to-source cat.png --window 48x32
  // --name cat" is recorded as "epd-image to-source cat.png --name cat --window 48x32", then
  // --dither and --threshold with their values. The -o file is left out.
  options.madeBy = "epd-image " + args[0] + " " + options.input;
  if (!options.name.empty()) options.madeBy += " --name " + options.name;
  options.madeBy += destinationWords(options, values.strip);
  if (options.panelGiven) options.madeBy += std::string(" --panel ") + options.panel->name;
  if (options.greyLevels != 0) options.madeBy += " --grey " + std::to_string(options.greyLevels);
  // to-png converts nothing, so these settings have no part in its result.
  if (options.command != kToPng) {
    options.madeBy += std::string(" --dither ") + imaging::ditherName(options.quantise.dither) +
                      " --threshold " + std::to_string(options.quantise.threshold) +
                      (options.quantise.invert ? " --invert" : "") + (options.fit ? " --fit" : "") +
                      (options.orientation == imaging::Orientation::Portrait ? " --portrait" : "");
  }
  return true;
}

}  // namespace command_line
