// The levels a person chose on the calibration card, kept for this board's
// panel beside the host's other state of it: under $XDG_STATE_HOME/epaper
// (or ~/.local/state/epaper), one small text file per panel place.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "board_place.h"
#include "epd_grey.h"
#include "state/state_folder.h"

namespace {

constexpr char kFormatLine[] = "epaper grey levels 1";

constexpr char kLevelsEnding[] = ".grey-levels";
constexpr char kShownEnding[] = ".grey-shown";

// The file of this panel place with the ending; "" without a place.
std::string placeFile(const char *ending) {
  const char *place = epd_board_panel_place();
  return place == nullptr ? "" : state::placeFile(place, ending);
}

std::string levelsPath() { return placeFile(kLevelsEnding); }

// The state folder the file at the path goes in.
bool makeFolderOf(const std::string &path) {
  return state::makeFolder(path.substr(0, path.rfind('/')));
}

}  // namespace

extern "C" {

size_t EPD_Grey_Levels_Path(char *path, size_t size) {
  const std::string found = levelsPath();
  if (path != nullptr && size > 0) snprintf(path, size, "%s", found.c_str());
  return found.size();
}

int EPD_Grey_Stored_Levels(const EPD_PanelRow *panel, EPD_GreyLevels *levels) {
  const std::string path = levelsPath();
  if (panel == nullptr || levels == nullptr || path.empty()) return 0;
  FILE *file = fopen(path.c_str(), "r");
  if (file == nullptr) return 0;
  char format[64] = "";
  char name[32] = "";
  unsigned light = 0, dark = 0, black = 0;
  const bool read = fgets(format, sizeof format, file) != nullptr &&
                    fscanf(file, "panel %31s levels %u %u %u", name, &light, &dark, &black) == 4;
  fclose(file);
  format[strcspn(format, "\n")] = '\0';
  if (!read || strcmp(format, kFormatLine) != 0 || strcmp(name, panel->name) != 0) return 0;
  const EPD_GreyLevels stored = {static_cast<uint16_t>(light), static_cast<uint16_t>(dark),
                                 static_cast<uint16_t>(black)};
  uint8_t table[EPD_GREY_WAVEFORM_BYTES];
  if (light > 0xFFFF || dark > 0xFFFF || black > 0xFFFF ||
      EPD_Grey_Build_Waveform(&stored, table) != EPD_GREY_DONE) {
    return 0;
  }
  *levels = stored;
  return 1;
}

int EPD_Grey_Store_Levels(const EPD_PanelRow *panel, const EPD_GreyLevels *levels) {
  uint8_t table[EPD_GREY_WAVEFORM_BYTES];
  const std::string path = levelsPath();
  if (panel == nullptr || path.empty() || EPD_Grey_Build_Waveform(levels, table) != EPD_GREY_DONE ||
      !makeFolderOf(path)) {
    return 0;
  }
  // Whole or not at all: a reader never meets half a file.
  const std::string written = path + ".new";
  FILE *file = fopen(written.c_str(), "w");
  if (file == nullptr) return 0;
  const bool wrote = fprintf(file, "%s\npanel %s\nlevels %u %u %u\n", kFormatLine, panel->name,
                             levels->lightMs, levels->darkMs, levels->blackMs) > 0;
  if (fclose(file) != 0 || !wrote || rename(written.c_str(), path.c_str()) != 0) {
    remove(written.c_str());
    return 0;
  }
  return 1;
}

void EPD_Grey_Note_Shown(int shown) {
  const std::string path = placeFile(kShownEnding);
  if (path.empty()) return;
  if (!shown) {
    unlink(path.c_str());
  } else if (makeFolderOf(path)) {
    if (FILE *mark = fopen(path.c_str(), "w")) fclose(mark);
  }
}

int EPD_Grey_Was_Shown(void) {
  const std::string path = placeFile(kShownEnding);
  return !path.empty() && access(path.c_str(), F_OK) == 0 ? 1 : 0;
}

}  // extern "C"
