/*
 * Holds the help texts of the epd commands and puts them together with the option lines generated
 * from the option table. Prose is written by hand in raw string literals, while option lines, the
 * dither default and the list of panels are fetched when help is asked for, so those follow the
 * code. The general page comes from usage(), a command's own page from usageOf(), which falls back
 * to the general one. Numbers inside the prose are plain text and have to be changed by hand
 * together with the code they describe.
 */
#include "epd_usage.h"

#include "option_table.h"
#include "option_values.h"

namespace tools::epd {
namespace {

using namespace command_line;

// The literal opens right after the parenthesis, so no blank line comes first, and it ends in a
// newline because usageOf appends the table's option lines straight to it. The sequence of a
// closing parenthesis and a double quote would end any of these raw strings early.
const char kShowUsage[] =
    R"(Usage: epd show PICTURE [--refresh full|fast] [--portrait|--landscape] [--fit] [CONVERSION]

The PNG or JPEG (- reads it from standard input) on the whole glass, then
deep sleep. A landscape picture is
250 x 122 (or 250 x 128 with the memory's hidden rows) on the 2.13-inch panel,
and the glass's size on another (epd doctor --panel NAME tells it); a picture
taller than wide is taken as portrait, 122 x 250 (or 128 x 250) drawn upright
(the panel turned a quarter clockwise). On the 4.2-inch panel, whose frames
are 300 x 400, a picture wider than tall is the portrait one. With --rotate 90
or 270 (or EPD_ROTATE) every picture is taken as portrait, drawn upright on
the panel so mounted; with 180 it lands upside down, right way up on a panel
mounted upside down.
)";

// Two ways of working under one name, told apart by Request::atGiven. The widening in steps of 8
// rows means, for example, that a picture 10 rows tall at Y 13 covers rows 13 to 22 and gets a
// window of rows 8 to 23.
const char kUpdateUsage[] = R"(Usage: epd update PICTURE [--at X,Y] [--rotate DEGREES] [CONVERSION]

Without --at, a picture of the whole glass (taken as epd show takes it) over
what the host's record says the glass shows: only what changed is sent, as up
to five partial windows of one refresh, and nothing when nothing changed. A
full refresh instead when the record knows nothing of the panel (none yet,
another boot, --forget), after 5 partial ones, or when more than half the
glass changed (those two once 180 s passed since the last full refresh).

With --at, the PNG or JPEG as one partial window at column X and row Y of the
glass as it is seen (landscape, or as --rotate or EPD_ROTATE turn it), over
what the glass shows, then deep sleep. The window is widened at its top and
bottom to whole bytes (rows in steps of 8); the rows it gains keep what the
glass showed. The memories that an earlier epd show left are what the partial
refresh compares with, so run epd show (or epd clear) first. The picture may
be - for standard input.
)";

const char kTextUsage[] =
    R"(Usage: epd text --at X,Y [--font HEIGHT] [--box W,H] [--align left|centre|right]
                [--rotate DEGREES] [--] TEXT

TEXT (UTF-8: the Latin-1 letters and signs, the euro, dashes, quotes and
arrows too) black on white, its top-left corner at column X and row Y of the
glass as it is seen (landscape unless --rotate or EPD_ROTATE turn it), as one
partial window over what the glass shows, then deep sleep. \n in TEXT, or a
newline, starts a line below ("21.5 °C\nindoors"); \\ is one backslash.
--font takes a font's cell height: 8, 12, 16, 20 or 24 (the default). The
window is widened to whole bytes at its top and bottom as for epd update.

--box W,H lays the text out in a box W pixels wide and H tall, the whole of
which is the window: lines break at spaces (a word longer than a line between
its letters), and a text that needs more lines than the box holds is refused.
--align puts each line at the left (the default), in the centre (centre or
center) or at the right of the box, or of the widest line without a box.

A text that starts with - goes after --, which ends the options:
  epd text --at 8,90 -- "--:--"
)";

const char kClearUsage[] = R"(Usage: epd clear

The glass white, both memories white, a full refresh, then deep sleep.
)";

// The pause falls between refreshes, so N cycles have 2N refreshes and 2N - 1 pauses: one cycle
// waits once, about 3 minutes, and 20 cycles wait 39 times, close to two hours. The default named
// here is written out, while the code takes it from kDefaultCleanCycles; a change there needs one
// here.
const char kCleanUsage[] = R"(Usage: epd clean [--cycles N]

Clears the ghosts that partial refreshes leave: N times (1 to 20, 1 by
default) a black glass and then a white one, each with a full refresh, both
memories written. Between refreshes the panel sleeps for the three minutes
panel makers advise between full refreshes, so one cycle takes a little over
three minutes. It ends on a white glass, as epd clear, the base for partial
updates.
)";

// Without --every the request's everySeconds stays 0, which stands for a single showing. The 500
// ms is typed into the text and does not follow kDefaultPageWaitMs by itself.
const char kShowUrlUsage[] =
    R"(Usage: epd show-url URL [--wait-ms N] [--every SECONDS] [--rotate DEGREES] [CONVERSION]

The web page (a URL, or a file) rendered by headless Chromium at the glass's
size as it is seen (250 x 122 on the 2.13-inch panel, 122 x 250 with --rotate
90 or 270), one CSS pixel a pixel of the glass, then converted as epd show
converts a picture and shown with a full refresh. --wait-ms (500 by default)
is the time the page is given after loading, for its scripts and fonts.

With --every, the page is rendered again every SECONDS seconds and sent as epd
update sends a picture of the whole glass, a full refresh after every five of
those as panel makers advise, until the command is stopped. A render that
fails then is said on standard error and the next one tried.

Chromium is found on the PATH as chromium or chromium-browser (Debian's
package chromium).
)";

const char kSleepUsage[] = R"(Usage: epd sleep

The panel into deep sleep (mode 1: the memories are kept). It starts no
refresh, so it cannot tell a missing panel; epd doctor --probe can.
)";

// The one command of kPanelCommands that sends nothing to the panel; it still goes through
// readRequest like the others, which is how it comes by --forget and --panel.
const char kStatusUsage[] = R"(Usage: epd status [--forget] [--panel NAME]

What the host's record of the panel says: its file, whether it knows what the
glass and the memories show, the partial refreshes since the last full one
and when that was, and whether the panel was left in deep sleep. It sends the
panel nothing. With --forget the record is removed first.
)";

// A template, not the finished page: {panels} is a mark that usage() replaces, so it must stay in
// the text, spelled the same and once. The exit statuses at the end are a contract with scripts;
// the codes that grey_card.cpp returns keep to it.
const char kUsage[] = R"(epd: the panel from the shell, the 2.13-inch one unless --panel or
EPD_PANEL names another.

Usage:
  epd show PICTURE [--refresh full|fast] [--portrait|--landscape] [--fit] [--grey] [CONVERSION]
  epd update PICTURE [--at X,Y] [CONVERSION]
  epd text TEXT --at X,Y [--font HEIGHT] [--box W,H] [--align left|centre|right]
  epd clear
  epd clean [--cycles N]
  epd show-url URL [--wait-ms N] [--every SECONDS] [CONVERSION]
  epd sleep
  epd status
  epd image COMMAND ...   the epd-image commands (epd image --help)
  epd doctor [--probe] [--panel NAME]
  epd grey-card [--use A,B,C] [--panel NAME]
  epd COMMAND --help
  epd --version

show     the picture on the whole glass, then deep sleep
update   a whole picture's changes, or a smaller picture, as partial windows
text     UTF-8 text ("21.5 °C") as a partial window, in one of the five fonts
clear    the glass white with a full refresh, then deep sleep
clean    black and white full refreshes, paced, that clear ghosting
show-url a web page rendered at the glass's size by headless Chromium
sleep    the panel into deep sleep
doctor   checks the board, the SPI device and the panel's lines one by one
grey-card a strip of grey patches to calibrate show --grey's levels by
status   what the host's record of the panel says

Every command takes -- to end its options (for a picture or a text that
starts with -) and --verbose, which lets the driver's console lines through
to standard output; without it standard output carries nothing but what a
command is for (the doctor's report, the usage), and every failure is one
line of epd's own on standard error.

Every command takes --panel NAME, the panel on the board:
{panels}. The environment variable EPD_PANEL
names it once for every command (epd image too); --panel goes over it. On the
emulator, a panel so named is the one emulated unless EPD_EMU_MODEL says
otherwise.

show, update, text and show-url take --rotate 0|90|180|270, how the panel is
mounted, turned clockwise from landscape: pictures and positions are then as
the glass is seen. The environment variable EPD_ROTATE sets it once;
--rotate goes over it. A picture may be - for standard input.

The host keeps a record of what it put on the panel, in
$XDG_STATE_HOME/epaper (or ~/.local/state/epaper), one file per panel, for
this boot of the machine. update and text over part of the glass need a panel
that shows a picture epd put there since the machine started (a new or
unpowered panel holds noise that a partial refresh would draw over): run epd
show or epd clear first. --forget, which the commands that drive the panel and
status take, removes the record and keeps none after the command.

Exit status: 0 done, 1 the input could not be used or the panel shows nothing
known (nothing was sent to the panel), 2 wrong usage, 3 the panel did not
answer as it should (busy stuck, or no panel), 4 the board cannot reach the
panel (no GPIO chip or SPI device, no permission, lines or panel in use;
nothing was sent).
)";

// Takes the default dither from a fresh Request, the same initial value that readRequest seeds its
// reader with, so the help cannot name another default than the one in force.
std::string optionsOf(Subcommands among, HelpGroup group) {
  return optionHelp(among, group, Request{}.conversion.quantise.dither);
}

}  // namespace

// A const at namespace scope is private to its file by default; the extern declaration in
// epd_usage.h, included above, is what lets other files link to this one.
const char kDoctorUsage[] = R"(Usage: epd doctor [--probe] [--panel NAME]

Names the panel the other commands drive (--panel's, else EPD_PANEL's, else
the 2.13-inch one), with its glass and frame, then checks one by one, each
with what to do when it fails: the board library's set-up (the GPIO chip),
the SPI device, and that each of the panel's four lines can be claimed. With
--probe, also pulses reset and watches whether the busy line rises and falls
after a software reset, as a connected panel's does. Exit status 0 only when
every check passed.
)";

// Builds the page anew on each call from a copy of kUsage, then adds the conversion options, which
// the commands' own pages mention just as CONVERSION.
std::string usage() {
  std::string text = kUsage;
  static const std::string kPanelsMark = "{panels}";
  // Replaces the first mark found. Were it gone from kUsage, find would return npos and replace
  // would throw std::out_of_range, so every general help would fail.
  text.replace(text.find(kPanelsMark), kPanelsMark.size(), panelChoices());
  return text + "\n" + conversionHelp();
}

// The two commands are joined as a set, and the group keeps out their options that have nothing to
// do with conversion.
std::string conversionHelp() {
  return "CONVERSION:\n" + optionsOf(kShow | kUpdate, HelpGroup::Conversion);
}

// Expects a single command, not a set joined with |, since each case compares the whole value.
std::string usageOf(Subcommand command) {
  switch (command) {
    case kShow:
      // The page that gets generated option lines; the other commands' options are described in
      // their prose, so a new option of theirs must be written there by hand.
      return kShowUsage + optionsOf(kShow, HelpGroup::Other);
    case kUpdate:
      return kUpdateUsage;
    case kText:
      return kTextUsage;
    case kClear:
      return kClearUsage;
    case kClean:
      return kCleanUsage;
    case kShowUrl:
      return kShowUrlUsage;
    case kSleep:
      return kSleepUsage;
    case kStatus:
      return kStatusUsage;
    // A command without a case gets the general page with no warning, so one that gains its own
    // text needs a case here too. kDoctorUsage is not handed out by this switch; it is exported by
    // itself.
    default:
      return usage();
  }
}

}  // namespace tools::epd
