// Every name the outputs give a file in the output folder, made and recognised
// here alone: what one run writes, the next run finds by the same rule.
#pragma once

#include <string>

#include "emulator_types.h"

namespace emulator::names {

constexpr const char *kProtocolLog = "protocol.log";
constexpr const char *kTrace = "trace.vcd";
constexpr const char *kStatus = "status.js";
constexpr const char *kLock = ".emulator.lock";
constexpr const char *kPanelState = "panel-state.bin";

// "index.html", "page-2.html", ...
std::string page(int number);
// "glass-007-partial.png", "changes-007.png": refresh 7's pictures.
std::string glass(int refresh, RefreshKind kind);
std::string changes(int refresh);
// "glass-000-found.png": the glass as the run found it, from the last run.
std::string found();

// A run's pages after the first, and its pictures: what the next run removes.
bool isLaterPage(const std::string &fileName);
bool isPicture(const std::string &fileName);

// ".index.html.part-1a2b3c": a file being written, hidden, named after the file
// it will replace (never empty: a name without one is refused, -1 and EINVAL).
std::string temporary(const std::string &fileName, unsigned long long tag);
bool isTemporary(const std::string &fileName);

}  // namespace emulator::names
