/*
 * Turns the words of one panel command into a filled Request. The option table's reader does the
 * splitting under the rules built here, its values are copied field by field into the request, and
 * then the checks run that depend on the command: how many words it takes and which options
 * exclude or require each other. A failure leaves one line of reason in error for the caller to
 * print. Nothing here touches the panel, so whatever is refused is refused before any byte is
 * sent.
 */
#include "epd_request.h"

#include <cctype>

#include "command_words.h"
#include "option_table.h"
#include "printable_text.h"

namespace tools::epd {
namespace {

using namespace command_line;

// The commands that need exactly one word besides their options. The rest (clear, clean, sleep,
// status) must get none, and readRequest branches on this same test.
bool takesWords(Subcommand command) {
  return takesPicture(command) || command == kText || command == kShowUrl;
}

// A word that starts with - but names no option: for text, where "--:--" and
// "-Inf" are what a user may want to draw, say how.
std::string unknownOption(const std::string &word, const std::string &name, Subcommand command) {
  const std::string unknown = "unknown option " + support::printable(word) + " for " + name;
  if (command == kText) {
    return unknown + "; a text that starts with - goes after --, as in epd text --at 8,90 -- " +
           support::quoted(word);
  }
  return unknown + "; see epd " + name + " --help";
}

// The callbacks outlive this call inside the returned rules, so they capture command and name by
// value; a captured reference to the parameter command would dangle.
WordRules rulesFor(Subcommand command, const std::string &name) {
  return {command, kPanelCommands,
          [command, name](const std::string &word, const OptionRow *elsewhere) {
            if (elsewhere != nullptr && !takesWords(command)) {
              return name + " takes no options; see epd " + name + " --help";
            }
            return unknownOption(word, name, command);
          },
          // A negative number is a text to draw.
          [command](const std::string &word) {
            // The digit decides: -5 is drawn as it stands, while -Inf counts as an option and
            // needs -- before it. A lone - is fine here, as word[1] is then the string's
            // terminating null. The cast matters because isdigit is undefined for negative chars,
            // which UTF-8 bytes can be.
            return command == kText && std::isdigit(static_cast<unsigned char>(word[1]));
          }};
}

}  // namespace

bool takesPicture(Subcommand command) { return command == kShow || command == kUpdate; }

// The caller sets request.command first, since the rules and checks follow it; args must hold at
// least the command's name, which is used for the messages. On false the request may be partly
// filled.
bool readRequest(const std::vector<std::string> &args, Request &request, bool &help,
                 std::string &error) {
  const std::string name = args[0];
  ReadWords read;
  // Seeds the reader with the request's own defaults, so that copying values.quantise back below
  // keeps them where no option changed them.
  read.values.quantise = request.conversion.quantise;
  if (!readWords(args, rulesFor(request.command, name), read, error)) return false;
  help = read.help;
  // Leaves before the word count is checked, so epd text --help works without a TEXT.
  if (help) return true;
  const OptionValues &values = read.values;
  request.conversion.quantise = values.quantise;
  request.conversion.fit = values.fit;
  request.turn = values.turn;
  request.refresh = values.fastRefresh ? Refresh::Fast : Refresh::Full;
  request.atGiven = values.atGiven;
  request.forget = values.forget;
  request.x = values.x;
  request.y = values.y;
  request.verbose = values.verbose;
  request.panel = values.panel;
  request.rotation = values.rotation;
  // Filled by position: the order must stay that of TextLayout's fields.
  request.text = {values.fontHeight, values.boxGiven,   values.boxWidth,
                  values.boxHeight,  values.alignGiven, values.align};
  request.cycles = values.cycles;
  request.waitMs = values.waitMs;
  request.everySeconds = values.everySeconds;
  request.greyLevels = values.greyLevels;
  const std::vector<std::string> &files = read.files;
  if (!takesWords(request.command)) {
    if (!files.empty()) {
      error = name + " takes no picture, not " + support::quoted(files[0]);
      return false;
    }
    return true;
  }
  const bool text = request.command == kText;
  // None and several are refused alike: an unquoted 21.5 °C arrives as two words, hence the hint
  // to quote.
  if (files.size() != 1) {
    error = name + (text                          ? " takes one text (quote it)"
                    : request.command == kShowUrl ? " takes one page, a URL or a file"
                                                  : " takes one picture");
    return false;
  }
  // Text alone has its line breaks worked out; a file name or URL with a backslash in it is kept
  // as typed.
  request.picture = text ? withLineBreaks(files[0]) : files[0];
  if (request.greyLevels != 0 && request.refresh == Refresh::Fast) {
    error = "--grey shows with the grey mode's own refresh; --refresh fast goes without it";
    return false;
  }
  // The flag is tested rather than x and y, because 0,0 is both their default and a valid corner.
  // An update without --at passes, as it then means the whole glass.
  if (text && !values.atGiven) {
    error =
        name + " needs --at X,Y, where the " + (text ? "text" : "picture") + " goes on the glass";
    return false;
  }
  return true;
}

}  // namespace tools::epd
