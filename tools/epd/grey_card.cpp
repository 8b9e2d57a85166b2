/*
 * Runs the grey calibration in two separate calls: one shows numbered patches driven for known
 * times, a later one with --use turns three patch numbers back into those times and stores them
 * for the panel. Both take the patches from cardPatches(), which is what makes a number read off
 * the glass mean the same time afterwards. Wrong words and unsuitable panels are turned away
 * before the panel is driven. Showing the card overwrites the panel's memories, so the host's
 * record is dropped first.
 */
#include "grey_card.h"

#include <cstdio>
#include <sstream>

#include "command_words.h"
#include "epd_grey.h"
#include "epd_image_commands.h"
#include "grey_steps.h"
#include "option_table.h"
#include "panel_choice.h"
#include "panel_steps.h"
#include "printable_text.h"

namespace tools::epd {
namespace {

using namespace command_line;

constexpr int kExitDone = command_line::kExitDone;
constexpr int kExitUnusable = command_line::kExitUnusableInput;
constexpr int kExitUsage = command_line::kExitUsage;
// The same status that the general usage gives for a panel that did not answer as it should.
constexpr int kExitPanelFault = 3;
constexpr int kChosenPatches = 3;
constexpr std::size_t kPathBytes = 4096;

// Refuses unknown options with a pointer to this command's help. The last member is null, where
// the rules for epd text have a test that lets words such as -5 through as text.
const WordRules kRules = {kGreyCard, kGreyCard,
                          [](const std::string &word, const OptionRow *) {
                            return "unknown option " + support::printable(word) +
                                   "; see epd grey-card --help";
                          },
                          nullptr};

// "3,7,12" as three patch numbers of the card, increasing; false with why.
bool readChoice(const std::string &words, const std::vector<CardPatch> &patches,
                EPD_GreyLevels &levels, std::string &error) {
  // Left unset on purpose: the loop below reads them when all three were parsed, and not
  // otherwise.
  int numbers[kChosenPatches];
  char end = 0;
  // The trailing %c catches leftovers: 3,7,12 gives 3 conversions, 3,7,12x gives 4 and 3,7 gives
  // 2, and just the first is accepted.
  const bool three = std::sscanf(words.c_str(), "%d,%d,%d%c", &numbers[0], &numbers[1], &numbers[2],
                                 &end) == kChosenPatches;
  const int last = static_cast<int>(patches.size());
  bool fits = three;
  for (int i = 0; fits && i < kChosenPatches; ++i) {
    // Strictly rising, so 3,3,7 fails as well as 7,3,12. Drive times grow with the patch number,
    // which makes a rising choice run from light to dark.
    fits = numbers[i] >= 1 && numbers[i] <= last && (i == 0 || numbers[i] > numbers[i - 1]);
  }
  if (!fits) {
    error = "--use takes three patch numbers of the card from 1 to " + std::to_string(last) +
            ", lightest first (light grey, dark grey, black), such as 3,7,12; not " +
            support::quoted(words);
    return false;
  }
  // Patch numbers start at 1 and the vector at 0: 3,7,12 reads entries 2, 6 and 11, which are 240,
  // 640 and 2000 ms. The range check above keeps these indexes inside the vector.
  levels = {patches[numbers[0] - 1].driveMs, patches[numbers[1] - 1].driveMs,
            patches[numbers[2] - 1].driveMs};
  return true;
}

void describeCard(const EPD_PanelRow &panel, const std::vector<CardPatch> &patches,
                  std::ostream &out) {
  out << "grey card on the " << panel.name << "-inch panel: each patch cleared to white, then "
      << "driven toward black for its time\n";
  for (const CardPatch &patch : patches) {
    out << "  patch " << patch.number << ": " << patch.driveMs << " ms\n";
  }
  out << "Pick the three patches that look evenly spaced between white and black (light grey, "
         "dark grey, and the first that looks black), then: epd grey-card --use A,B,C\n";
}

int storeChoice(const EPD_PanelRow &panel, const EPD_GreyLevels &levels, std::ostream &out,
                std::ostream &err) {
  char path[kPathBytes];
  // Asked for before storing, because the failure message needs the path as much as the success
  // message does.
  EPD_Grey_Levels_Path(path, sizeof path);
  if (!EPD_Grey_Store_Levels(&panel, &levels)) {
    err << "epd grey-card: the levels could not be kept"
        << (*path ? std::string(" in ") + path
                  : std::string(": this board keeps no panel between runs"))
        << "\n";
    return kExitUnusable;
  }
  out << "grey levels of the " << panel.name << "-inch panel: light grey " << levels.lightMs
      << " ms, dark grey " << levels.darkMs << " ms, black " << levels.blackMs << " ms, kept in "
      << path << "\n";
  return kExitDone;
}

}  // namespace

const char kGreyCardUsage[] = R"(Usage: epd grey-card [--use A,B,C] [--panel NAME]

Shows the grey mode's calibration card: twelve patches, numbered, each
cleared to white and then driven toward black for a known time (listed on
standard output), three patches a refresh (about half a minute in all on
the glass). Look at the glass and pick the three patches that look evenly
spaced between white and black: a light grey, a dark grey, and the first
that looks fully black. --use A,B,C keeps them as this panel's levels, in a
small file beside the host's other state of the panel ($XDG_STATE_HOME/epaper,
or ~/.local/state/epaper), which epd show --grey and the Python module's
show(mode="grey4") read on every later run. On the emulator the card shows
what the emulator's model of the glass predicts.
)";

// Checks run from cheapest to most lasting: words, help, panel, controller, then storing or
// driving. Each refusal returns its own exit status with one line on err.
int runGreyCard(const std::vector<std::string> &args, std::ostream &out, std::ostream &err) {
  ReadWords read;
  std::string error;
  if (!readWords(args, kRules, read, error)) {
    err << "epd grey-card: " << error << "\n";
    return kExitUsage;
  }
  if (read.help) {
    out << kGreyCardUsage << optionHelp(kGreyCard, HelpGroup::Other, imaging::kPictureDither);
    return kExitDone;
  }
  if (!read.files.empty()) {
    err << "epd grey-card: takes no picture, not " << support::quoted(read.files[0]) << "\n";
    return kExitUsage;
  }
  PanelChoice choice;
  // choice.panel is dereferenced further down, which relies on this having succeeded.
  if (!choosePanel(read.values.panel, choice, error)) {
    err << "epd grey-card: " << error << "\n";
    return kExitUsage;
  }
  emulateNamedPanel(choice);
  const EPD_PanelRow &panel = *choice.panel;
  // Stands before the --use branch too, so no levels are kept for a panel whose controller cannot
  // take the grey waveform.
  if (panel.controller->waveformBytes != EPD_GREY_WAVEFORM_BYTES) {
    err << "epd grey-card: the " << panel.name
        << "-inch panel's controller takes no grey waveform\n";
    return kExitUnusable;
  }
  const std::vector<CardPatch> patches = cardPatches(panel);
  // Storing a choice returns from here, ahead of the record and the panel steps, so the card stays
  // on the glass and the record is left as it was.
  if (read.gave(optionRow("--use", kGreyCard))) {
    EPD_GreyLevels levels{};
    if (!readChoice(read.values.greyChoice, patches, levels, error)) {
      err << "epd grey-card: " << error << "\n";
      return kExitUsage;
    }
    return storeChoice(panel, levels, out, err);
  }
  // The driver's console shares standard output with the patch list printed at the end, so it is
  // silenced unless --verbose asks for it.
  EPD_Console_Quiet(read.values.verbose ? 0 : 1);
  // The memories will hold grey planes, which the host's record cannot say:
  // forgotten before the first byte, so a later update needs a full picture.
  EPD_Record_Forget(openRecord(panel, false).get());
  const EPD_Fault fault = showGreyCard(panel, patches);
  // Noted before the fault is looked at, so a card that broke off partway is noted just like a
  // finished one.
  EPD_Grey_Note_Shown(1);
  if (fault != EPD_FAULT_NONE) {
    err << "epd grey-card: " << EPD_Fault_Message(fault) << "; " << EPD_Fault_Advice(fault) << "\n";
    return kExitPanelFault;
  }
  // Reached after a faultless run, so the list and the advice to pick patches never describe a
  // card that failed to show.
  describeCard(panel, patches, out);
  return kExitDone;
}

}  // namespace tools::epd
