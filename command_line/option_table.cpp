/*
 * Keeps the options of both programs as rows of one constant table and answers from it which row a
 * word names, which rows belong to a set of subcommands, and what the help prints. Most queries
 * take a mask, among, so that a flag such as --dither or --portrait can have separate rows for
 * different commands. optionRow hands back a row whose parse pointer reads the option's value into
 * OptionValues. For help, optionHelp picks the rows, withNames fills in the lists of names and
 * helpLine sets the columns. The order of the rows decides both which match wins and the order of
 * the help lines.
 */
#include "option_table.h"

#include <algorithm>
#include <utility>

#include "grey_options.h"
#include "listed_words.h"

namespace command_line {
namespace {

// kToPng is left out, so the rows for --dither, --threshold, --invert, --fit and --portrait do not
// apply to it.
constexpr Subcommands kConverting = kToSource | kPreview;
constexpr Subcommands kPlacing = kShow | kUpdate | kShowUrl;
// kGreyCard is not in this set, so it has its own --panel and --verbose rows further down. A
// command added here takes both options at once.
constexpr Subcommands kEveryEpdCommand =
    kShow | kUpdate | kText | kClear | kSleep | kDoctor | kClean | kShowUrl | kStatus;
// These are the commands of kPlacing and kText: text can be turned with --rotate, but it takes no
// dithering, threshold or inversion.
constexpr Subcommands kTurned = kShow | kUpdate | kText | kShowUrl;
// The commands that read the host's record of the panel.
constexpr Subcommands kRecording =
    kShow | kUpdate | kText | kClear | kSleep | kStatus | kClean | kShowUrl;

// flag, short flag, value, the subcommands that take it, parser; help block,
// whether it chooses the destination; help lines.
// clang-format off
constexpr OptionRow kOptionRows[] = {
    // epd-image: where the bytes go.
    {"--frame", nullptr, nullptr, kEpdImageSubcommands, parseFrame, HelpGroup::Destination, true,
     {{nullptr, "a full frame for EPD_WhiteScreen_ALL and the other frame\n"
                "writes: 250 x 122 landscape, the glass, or 250 x 128 with\n"
                "the 6 memory rows below it that are off the glass"}}},
    {"--window", nullptr, "WxH", kEpdImageSubcommands, parseWindow, HelpGroup::Destination, true,
     {{nullptr, "a window W landscape columns wide and H rows tall (H a\n"
                "multiple of 8), for EPD_Dis_Part and EPD_Dis_Part_myself with\n"
                "W lines of H pixels"}}},
    {"--icon", nullptr, "WxH", kEpdImageSubcommands, parseIcon, HelpGroup::Destination, true,
     {{nullptr, "a picture W pixels wide and H tall for Gui_Draw_Icon: rows\n"
                "of whole bytes, most significant bit leftmost"}}},
    {"--strip", nullptr, nullptr, kEpdImageSubcommands, setSwitch<&OptionValues::strip>,
     HelpGroup::Destination, false,
     {{nullptr, "with --window: the picture is a row of such windows, side by\n"
                "side, made into one array of pictures back to back"}}},
    {"--name", nullptr, "NAME", kToSource | kToPng, keepWord<&OptionValues::name>,
     HelpGroup::Other, false, {}},
    {"--panel", nullptr, "NAME", kEpdImageSubcommands, parsePanel, HelpGroup::Destination, false,
     {{nullptr, "the panel: {panels}.\n"
                "It gives the frame's size and --fit's glass, and a --window\n"
                "must fit its frame"}}},

    // Both: a picture made black and white. epd-image's arrays are mostly
    // line art and epd's pictures mostly photos, so each says why its default.
    {"--dither", nullptr, "MODE", kConverting, parseDither, HelpGroup::Conversion, false,
     {{nullptr, "{dithers}. The\n"
                "arrays are mostly line art, digits and icons, which a\n"
                "threshold keeps crisp; diffusion gives photos and greys\n"
                "their shades as dots (epd show uses floyd-steinberg)"}}},
    {"--dither", nullptr, "MODE", kPlacing, parseDither, HelpGroup::Conversion, false,
     {{nullptr, "{dithers}.\n"
                "Diffusion gives a photo's greys as dots; it is what the\n"
                "Python module and Pillow use, so a picture looks the same\n"
                "through each. threshold suits line art (epd-image's default)"}}},
    {"--threshold", nullptr, "N", kConverting | kPlacing, parseThreshold,
     HelpGroup::Conversion, false,
     {{nullptr, "grey level from 0 to 256 at which a pixel turns white\n"
                "(default 128); floyd-steinberg, as Pillow's, only above it"}}},
    {"--invert", nullptr, nullptr, kConverting | kPlacing, parseInvert,
     HelpGroup::Conversion, false,
     {{nullptr, "swap black and white"}}},

    // epd-image: the rest.
    {"--fit", nullptr, nullptr, kConverting, setSwitch<&OptionValues::fit>, HelpGroup::Other, false,
     {{nullptr, "scale a picture of another size to fit the glass (or the\n"
                "window), centred on white; otherwise it must have its size"}}},
    {"--portrait", nullptr, nullptr, kConverting, parsePortrait, HelpGroup::Other, false,
     {{nullptr, "with --frame: the picture is upright, 122 (or 128) x 250,\n"
                "as drawn with rotation 0"}}},
    {"--scale", nullptr, "N", kPreview, parseScale, HelpGroup::Other, false,
     {{nullptr, "preview: draw each pixel N x N (1 to 16)"}}},
    {"--header", nullptr, nullptr, kToSource, setSwitch<&OptionValues::header>,
     HelpGroup::Other, false,
     {{nullptr, "to-source: write the matching declaration instead"}}},
    {"--output", "-o", "F", kToSource, keepWord<&OptionValues::output>, HelpGroup::Other, false,
     {{nullptr, "to-source: write F (complete or not at all) instead of\n"
                "standard output"}}},

    // epd: how show puts the picture on the glass, where update and text put
    // theirs, and what every command takes.
    {"--refresh", nullptr, "full|fast", kShow, parseRefresh, HelpGroup::Other, false,
     {{"full", "(the default) the picture into both memories, the base for\n"
               "later partial updates, and a full refresh"},
      {"fast", "the fast refresh: quicker, and the second memory keeps what\n"
               "it held, so an epd update after it compares against that"}}},
    {"--portrait", nullptr, nullptr, kShow, parsePortrait, HelpGroup::Other, false,
     {{nullptr, "the picture is drawn upright, whatever its size"}}},
    {"--landscape", nullptr, nullptr, kShow, parseLandscape, HelpGroup::Other, false,
     {{nullptr, "the picture lies as the glass does, whatever its size"}}},
    {"--fit", nullptr, nullptr, kShow, setSwitch<&OptionValues::fit>, HelpGroup::Other, false,
     {{nullptr, "scale a picture of another size to fit, centred on white"}}},
    {"--at", nullptr, "X,Y", kUpdate | kText, parsePosition, HelpGroup::Other, false, {}},
    {"--font", nullptr, "HEIGHT", kText, parseFont, HelpGroup::Other, false, {}},
    {"--verbose", nullptr, nullptr, kEveryEpdCommand, setSwitch<&OptionValues::verbose>,
     HelpGroup::Other, false, {}},
    {"--panel", nullptr, "NAME", kEveryEpdCommand, parsePanel, HelpGroup::Other, false,
     {{nullptr, "the panel: {panels};\n"
                "without it the one EPD_PANEL names"}}},
    {"--probe", nullptr, nullptr, kDoctor, setSwitch<&OptionValues::probe>,
     HelpGroup::Other, false, {}},

    // epd: a mounted panel, text in a box, the cleaning cycles and a web page.
    {"--rotate", nullptr, "DEGREES", kTurned, parseRotate, HelpGroup::Other, false,
     {{"0|90|180|270", "how the panel is mounted, turned clockwise from\n"
                       "landscape; without it the turn EPD_ROTATE names"}}},
    {"--box", nullptr, "W,H", kText, parseBox, HelpGroup::Other, false, {}},
    {"--align", nullptr, "left|centre|right", kText, parseAlign, HelpGroup::Other, false, {}},
    {"--cycles", nullptr, "N", kClean, parseCycles, HelpGroup::Other, false, {}},
    {"--wait-ms", nullptr, "N", kShowUrl, parseWaitMs, HelpGroup::Other, false, {}},
    {"--every", nullptr, "SECONDS", kShowUrl, parseEvery, HelpGroup::Other, false, {}},
    // The grey mode's four levels (src/epd_grey.h).
    {"--grey", nullptr, "4", kEpdImageSubcommands, parseGreyLevels, HelpGroup::Conversion, false,
     {{nullptr, "with --frame: four grey levels for the grey mode\n"
                "(epd_grey.h), floyd-steinberg to white, light grey, dark\n"
                "grey and black (as Pillow's quantize to those four) or the\n"
                "nearest (--dither threshold); both planes in one array, the\n"
                "high bits (memory 0x26) then the low (0x24)"}}},
    {"--grey", nullptr, nullptr, kShow, setGreyLevels, HelpGroup::Other, false,
     {{nullptr, "four grey levels in the grey mode (the levels epd grey-card\n"
                "--use stored, or our design's); the next show, update or\n"
                "clear is a full refresh"}}},
    {"--use", nullptr, "A,B,C", kGreyCard, keepWord<&OptionValues::greyChoice>, HelpGroup::Other,
     false,
     {{nullptr, "keep the patches A, B and C (light grey, dark grey, black)\n"
                "as this panel's grey levels; the card is not shown"}}},
    {"--panel", nullptr, "NAME", kGreyCard, parsePanel, HelpGroup::Other, false,
     {{nullptr, "the panel: {panels};\n"
                "without it the one EPD_PANEL names"}}},
    {"--verbose", nullptr, nullptr, kGreyCard, setSwitch<&OptionValues::verbose>,
     HelpGroup::Other, false, {}},
    {"--forget", nullptr, nullptr, kRecording, setSwitch<&OptionValues::forget>,
     HelpGroup::Other, false, {}},
};
// clang-format on

constexpr std::size_t kFlagColumn = 2;
// The type is std::size_t because std::max in helpLine needs both its arguments to have the same
// type, and the other one is a string's size.
constexpr std::size_t kTextColumn = 18;

// A null value gives the bare flag, so --frame stays "--frame", while --window with "WxH" becomes
// "--window WxH".
std::string flagAndValue(const OptionRow &row, const char *value) {
  return std::string(row.flag) + (value != nullptr ? std::string(" ") + value : "");
}

// The help text with {dithers} and {panels} spelt out.
std::string withNames(std::string text, imaging::Dither defaultDither) {
  // Both lists are built on each call, whether or not the text holds a mark. defaultDither decides
  // which dithering name comes first and is marked as the default, so the same mark can read
  // differently in each program.
  const std::pair<std::string, std::string> marks[] = {{"{dithers}", ditherChoices(defaultDither)},
                                                       {"{panels}", panelChoices()}};
  // Only the first occurrence of each mark is replaced; a text that used {panels} twice would show
  // the second one as it stands. The lines are not wrapped again afterwards, so the line breaks in
  // the table have to leave room for the names.
  for (const auto &[mark, names] : marks) {
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), names);
  }
  return text;
}

}  // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and the caller
// does not free it. A flag that exists but belongs to other commands gives null, just as an
// unknown word does: --scale among kShow is not found.
const OptionRow *optionRow(const std::string &word, Subcommands among) {
  for (const OptionRow &row : kOptionRows) {
    // The null test has to come first, since comparing a std::string with a null pointer is
    // undefined. The match is on the whole word, so neither "--out" nor "--output=F" finds
    // --output.
    const bool named = word == row.flag || (row.shortFlag != nullptr && word == row.shortFlag);
    // One shared subcommand is enough. With among as kShow, the first --dither row is passed over,
    // because it takes only kToSource and kPreview, and the second is returned.
    if (named && (row.takenBy & among) != 0) return &row;
  }
  return nullptr;
}

// Pointers into the constant table are returned in the table's order, and the result is empty when
// no row fits.
std::vector<const OptionRow *> rowsTakenBy(Subcommands subcommands, Subcommands among) {
  std::vector<const OptionRow *> rows;
  for (const OptionRow &row : kOptionRows) {
    // This asks for equality, not overlap. With among as kToSource | kPreview and subcommands as
    // kPreview, --scale is picked but --fit is not, because to-source takes it too. Bits outside
    // among are masked off first and do not affect the result.
    if ((row.takenBy & among) == subcommands) rows.push_back(&row);
  }
  return rows;
}

// rows must hold at least one row, because front() is undefined on an empty vector. The rows
// should also share the same subcommands within among, as those from rowsTakenBy do, since only
// the first row's subcommands are named.
std::string goWith(const std::vector<const OptionRow *> &rows, Subcommands among) {
  std::vector<std::string> flags;
  for (const OptionRow *row : rows) flags.push_back(row->shortFlag ? row->shortFlag : row->flag);
  // The verb follows the number of rows: one flag "goes", two or more "go". The mask keeps the
  // other program's subcommands out of the sentence.
  return listed(flags, "and") + (rows.size() == 1 ? " goes" : " go") + " with " +
         subcommandList(rows.front()->takenBy & among);
}

std::string destinationChoices() {
  std::vector<std::string> choices;
  for (const OptionRow &row : kOptionRows) {
    // choosesDestination is tested rather than the help group, because --strip and --panel are
    // listed under Destination but do not choose one.
    if (row.choosesDestination) choices.push_back(flagAndValue(row, row.valueName));
  }
  return listed(choices, "or");
}

// A row is printed once for each help entry that has text, so --refresh gives two entries,
// "--refresh full" and "--refresh fast", and a row without help gives none. The result is empty
// when no row fits.
std::string optionHelp(Subcommands among, HelpGroup group, imaging::Dither defaultDither) {
  std::string lines;
  for (const OptionRow &row : kOptionRows) {
    if (row.group != group || (row.takenBy & among) == 0) continue;
    for (const HelpLine &help : row.help) {
      // Entries left out of a row's braces are filled with null pointers, so an option with {} for
      // its help, such as --font, is accepted on the command line but adds nothing here.
      if (help.text == nullptr) continue;
      const std::string flag = row.shortFlag ? std::string(row.shortFlag) + ", " : "";
      // The entry's own value goes before the row's value name: --rotate shows "0|90|180|270"
      // instead of "DEGREES". With its short flag, --output becomes "-o, --output F".
      lines += helpLine(flag + flagAndValue(row, help.value ? help.value : row.valueName),
                        withNames(help.text, defaultDither));
    }
  }
  return lines;
}

// text should not end in a line break: the last one is added here, and another would leave a line
// of nothing but spaces.
std::string helpLine(const std::string &words, const std::string &text) {
  std::string line = std::string(kFlagColumn, ' ') + words;
  // Adding one to the size keeps at least one space after long words. "--window WxH" takes 14
  // characters with its indent and is padded to 18; "--rotate 0|90|180|270" takes 23, so its text
  // starts after 24, while its later lines still start after 18.
  line.resize(std::max(line.size() + 1, kTextColumn), ' ');
  for (const char c : text) {
    line += c;
    // The indent goes in after the line break, so the text's later lines line up under the right
    // column without spaces in the table.
    if (c == '\n') line += std::string(kTextColumn, ' ');
  }
  return line + "\n";
}

}  // namespace command_line
