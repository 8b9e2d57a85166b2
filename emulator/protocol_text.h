// How the protocol log names commands and their parameters.
#ifndef EPDEMU_PROTOCOL_TEXT_H
#define EPDEMU_PROTOCOL_TEXT_H

#include <cstdint>
#include <string>

namespace epdemu {

struct CommandInfo {
  const char *name;  // nullptr: not a command of this controller model
  int parameters;    // how many; kRamRun for a memory write
};
constexpr int kRamRun = -1;

CommandInfo commandInfo(std::uint8_t code);

// Parameters beyond this are counted, not listed.
constexpr unsigned kListedParameters = 8;

// "0x11 data entry mode: 01 (X increases, Y decreases, X first)"; memory runs
// as "0x24 write RAM (shown): 4000 bytes: FF FF ...".
std::string describeCommand(std::uint8_t code, const std::uint8_t *parameters, std::uint64_t count);

std::string durationText(std::uint64_t ns);  // "2000.000 ms", "0.100 us"

}  // namespace epdemu

#endif
