// The grey mode's operations as epd sends them (src/epd_grey.h): a grey
// frame shown, and the calibration card's patches. Each ends as every epd
// step does, the panel initialised for black and white again and in deep
// sleep; its memories then hold grey planes, so the next black-and-white
// operation must be a full refresh.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "epd_grey.h"
#include "epd_report.h"

namespace tools::epd {

// Grey mode with the levels stored for the panel (or our design's), the two
// planes of a grey frame shown.
EPD_Fault showGreyFrame(const EPD_PanelRow &panel, const std::vector<std::uint8_t> &planes);

// One patch of the card: its number, its drive time toward black from a
// cleared start, and where it lies on the landscape glass.
struct CardPatch {
  int number;
  std::uint16_t driveMs;
  int x, y, width, height;
};

// The card's patches on the panel's glass, numbered from 1, shortest first.
std::vector<CardPatch> cardPatches(const EPD_PanelRow &panel);

// The card: its numbers drawn black on white by a full refresh, then the
// patches, three a refresh, each driven for its time.
EPD_Fault showGreyCard(const EPD_PanelRow &panel, const std::vector<CardPatch> &patches);

}  // namespace tools::epd
