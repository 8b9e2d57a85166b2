/*
 * Builds the status text line by line from the panel row and the status alone, with no other
 * input. The panel and record lines come first; if the picture on the glass is unknown, the text
 * ends after the glass line, otherwise the memory, refresh and sleep lines follow.
 */
#include "record_status.h"

#include <ctime>
#include <sstream>

#include "epd_panel_care.h"

namespace tools::epd {
namespace {

std::string utcTime(long long seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  gmtime_r(&time, &parts);
  // Room to spare: a date with a four-digit year takes 23 characters and the closing null.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
  return text;
}

}  // namespace

std::string recordStatusText(const EPD_PanelRow &panel, const EPD_RecordStatus &status) {
  std::ostringstream out;
  out << "panel: " << panel.name << "\n";
  out << "record: " << (status.remembering ? status.path : "none, nothing is kept between commands")
      << "\n";
  // Both flags must hold: knowing the first memory is not enough if the glass shows something
  // else.
  const bool known = status.firstKnown && status.glassShowsFirst;
  if (!known) {
    out << "glass: unknown (" << (status.unknownWhy[0] != '\0' ? status.unknownWhy : "no picture")
        << "); the next update is a full refresh\n";
    return out.str();
  }
  out << "glass: the picture the host last sent, in the shown memory\n";
  out << "second memory: "
      << (status.secondKnown ? "the same picture (partial refreshes compare with it)"
                             : "unknown; the next partial update writes it first")
      << "\n";
  out << "partial refreshes since the last full one: " << status.partials << " (a full one after "
      << EPD_PARTIALS_PER_FULL_REFRESH << ")\n";
  // Zero stands for no known time, so no age is worked out from it. With 1000 recorded and 1180
  // now, the line says 180 s ago.
  if (status.lastFullSeconds != 0) {
    const long long ago = status.nowSeconds - status.lastFullSeconds;
    out << "last full refresh: " << utcTime(status.lastFullSeconds) << ", " << ago
        << " s ago (full refreshes at least " << EPD_LEAST_SECONDS_BETWEEN_FULL_REFRESHES
        << " s apart)\n";
  } else {
    out << "last full refresh: not known\n";
  }
  out << "sleep: " << (status.asleep ? "deep sleep" : "awake") << "\n";
  return out.str();
}

}  // namespace tools::epd
