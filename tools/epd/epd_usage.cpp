#include "epd_usage.h"

namespace epd_shell {
namespace {

const char kShowUsage[] =
    R"(Usage: epd show PICTURE [--refresh full|fast] [--portrait|--landscape] [--fit] [CONVERSION]

The PNG or JPEG on the whole glass, then deep sleep. A landscape picture is
250 x 122 (or 250 x 128 with the memory's hidden rows); a picture taller than
wide is taken as portrait, 122 x 250 (or 128 x 250) drawn upright (the panel
turned a quarter clockwise).
  --refresh full  (the default) the picture into both memories, the base for
                  later partial updates, and a full refresh
  --refresh fast  the fast refresh: quicker, and the second memory keeps what
                  it held, so an epd update after it compares against that
  --portrait      the picture is drawn upright, whatever its size
  --landscape     the picture lies as the glass does, whatever its size
  --fit           scale a picture of another size to fit, centred on white
)";

const char kUpdateUsage[] = R"(Usage: epd update PICTURE --at X,Y [CONVERSION]

The PNG or JPEG as one partial window at landscape column X and row Y of the
glass, over what the glass shows, then deep sleep. The window is widened at
its top and bottom to whole bytes (rows in steps of 8); the rows it gains
turn white. The memories that an earlier epd show left are what the partial
refresh compares with, so run epd show (or epd clear) first.
)";

const char kTextUsage[] = R"(Usage: epd text --at X,Y [--font HEIGHT] [--] TEXT

TEXT (UTF-8: the Latin-1 letters and signs, the euro, dashes, quotes and
arrows too) black on white, its top-left corner at landscape column X and row
Y, as one partial window over what the glass shows, then deep sleep. A
newline starts a line below: in the shell, $'21.5 °C\nindoors'. --font takes
a font's cell height: 8, 12, 16, 20 or 24 (the default). The window is
widened to whole bytes at its top and bottom as for epd update.

A text that starts with - goes after --, which ends the options:
  epd text --at 8,90 -- "--:--"
)";

const char kClearUsage[] = R"(Usage: epd clear

The glass white, both memories white, a full refresh, then deep sleep.
)";

const char kSleepUsage[] = R"(Usage: epd sleep

The panel into deep sleep (mode 1: the memories are kept). It starts no
refresh, so it cannot tell a missing panel; epd doctor --probe can.
)";

}  // namespace

const char kUsage[] = R"(epd: the 2.13-inch panel from the shell.

Usage:
  epd show PICTURE [--refresh full|fast] [--portrait|--landscape] [--fit] [CONVERSION]
  epd update PICTURE --at X,Y [CONVERSION]
  epd text TEXT --at X,Y [--font HEIGHT]
  epd clear
  epd sleep
  epd image COMMAND ...   the epd-image commands (epd image --help)
  epd doctor [--probe]
  epd COMMAND --help
  epd --version

show     the picture on the whole glass, then deep sleep
update   a smaller picture as a partial window over what the glass shows
text     UTF-8 text ("21.5 °C") as a partial window, in one of the five fonts
clear    the glass white with a full refresh, then deep sleep
sleep    the panel into deep sleep
doctor   checks the board, the SPI device and the panel's lines one by one

Every command takes -- to end its options (for a picture or a text that
starts with -) and --verbose, which lets the driver's console lines through
to standard output; without it standard output carries nothing but what a
command is for (the doctor's report, the usage), and every failure is one
line of epd's own on standard error.

update and text need a panel that shows a picture epd put there since the
machine started (a new or unpowered panel holds noise that a partial refresh
would draw over): run epd show or epd clear first.

Exit status: 0 done, 1 the input could not be used or the panel shows nothing
known (nothing was sent to the panel), 2 wrong usage, 3 the panel did not
answer as it should (busy stuck, or no panel), 4 the board cannot reach the
panel (no GPIO chip or SPI device, no permission, lines or panel in use;
nothing was sent).
)";

const char kConversionHelp[] = R"(CONVERSION:
  --dither MODE   floyd-steinberg (the default), atkinson or threshold.
                  Diffusion gives a photo's greys as dots; it is what the
                  Python module and Pillow use, so a picture looks the same
                  through each. threshold suits line art (epd-image's default)
  --threshold N   grey level from 0 to 256 at which a pixel turns white
                  (default 128); floyd-steinberg, as Pillow's, only above it
  --invert        swap black and white
)";

const char kDoctorUsage[] = R"(Usage: epd doctor [--probe]

Checks one by one, each with what to do when it fails: the board library's
set-up (the GPIO chip), the SPI device, and that each of the panel's four
lines can be claimed. With --probe, also pulses reset and watches whether the
busy line rises and falls after a software reset, as a connected panel's
does. Exit status 0 only when every check passed.
)";

const char *usageOf(Command command) {
  switch (command) {
    case Command::Show:
      return kShowUsage;
    case Command::Update:
      return kUpdateUsage;
    case Command::Text:
      return kTextUsage;
    case Command::Clear:
      return kClearUsage;
    case Command::Sleep:
      return kSleepUsage;
  }
  return kUsage;
}

}  // namespace epd_shell
