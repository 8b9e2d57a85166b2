// The one folder the emulator writes into, and how it says it cannot.
#pragma once

#include <string>

namespace emulator {

// Creates the folder (and its parents) if missing. On failure says why on
// stderr and returns false.
bool prepareOutputFolder(const std::string &folder);

// The path of a file in the folder, as the user named the folder.
std::string outputPath(const std::string &folder, const std::string &fileName);

}  // namespace emulator
