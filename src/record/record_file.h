// The record's file: where it lives, what it holds, and how it is read and
// written. Private to the library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "epd_panel.h"

namespace record {

// What the host knows of the panel. An empty picture is not known.
struct PanelMemory {
  std::vector<std::uint8_t> first;   // 0x24, the memory a refresh shows
  std::vector<std::uint8_t> second;  // 0x26, what a partial refresh compares with
  bool glassShowsFirst = false;
  unsigned partials = 0;          // partial refreshes since the last full one
  long long lastFullSeconds = 0;  // 0: not known
  bool asleep = false;
};

// Who the record is for: it says nothing of the panel unless all of them match.
struct RecordOwner {
  std::string place;  // the board's panel place
  std::string panel;  // the row's name
  std::string boot;   // the board's boot identity
  unsigned user;      // the user that drives the panel
  std::size_t frameBytes;
};

// The record's file for a place: under $XDG_STATE_HOME/epaper, or
// ~/.local/state/epaper; "" when there is no state folder.
std::string recordPath(const std::string &place);

// The memory as the record has it, or false with why it says nothing
// ("no record yet", "from another boot", ...).
bool readRecord(const std::string &path, const RecordOwner &owner, PanelMemory &memory,
                std::string &why);

// Put in place whole (a temporary file renamed over it), readable by the
// user alone. False with why.
bool writeRecord(const std::string &path, const RecordOwner &owner, const PanelMemory &memory,
                 std::string &why);

void removeRecord(const std::string &path);

}  // namespace record
