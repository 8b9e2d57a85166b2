// The index page: the run's time line and every refresh in order, with its
// picture, what changed, and the commands that led to it. Long runs are split
// into pages of kRefreshesPerPage refreshes (index.html, page-2.html, ...), so
// each page stays small and is rewritten in bounded time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "emulator_types.h"

namespace emulator {

constexpr int kRefreshesPerPage = 50;

// A warning as the page shows it, with why it is expected where it is (the
// demo's fixed script); empty: no note.
struct PageWarning {
  std::string line;
  std::string note;
};

// A refresh as the page shows it.
struct PageRefresh {
  int number;
  RefreshKind kind;
  std::string name;  // "full refresh, power stays on", "power on", ...
  std::uint8_t updateControl2;
  std::uint64_t startNs;
  std::uint64_t endNs;
  int firstVisibleColumn;
  bool displays;                       // false: no pictures, a line only
  bool pictured;                       // its pictures are in the folder
  int comparedWith;                    // the refresh the changes are against; 0: power-on
  std::vector<std::string> commands;   // protocol log lines since the refresh before
  std::uint64_t commandsLeftOut;       // beyond the bound on `commands`
  std::vector<PageWarning> warnings;   // among those lines, shown unfolded
  std::vector<WrittenWindow> windows;  // written since the refresh before, outlined
};

struct PageContents {
  const PanelRow *panel = nullptr;
  int page;            // 1 is index.html
  int refreshesSoFar;  // in the whole run
  bool hasNextPage;
  bool trace;
  View view;
  int scale;
  std::string timelineHtml;
  // The run started from the glass the last run left, and its picture is
  // in the folder.
  bool found = false;
  int foundFirstVisibleColumn = 0;
  std::vector<PageRefresh> refreshes;
  std::vector<std::string> sinceLastRefresh;  // log lines after the last refresh
  std::uint64_t sinceLastRefreshLeftOut;
  std::string interrupted;  // the refresh the run's end cut short, in words; empty: none
};

// A self-contained page: no outside scripts, styles or fonts. While the run
// goes on it follows status.js and reloads itself when a refresh is added.
std::string indexPageHtml(const PageContents &contents);

}  // namespace emulator
