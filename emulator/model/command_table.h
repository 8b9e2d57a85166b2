// The controller's commands, one row each: what the model does with them and
// how the protocol log describes them. Adding a command is adding a row; a
// controller whose command differs says so in its row (controller_rows.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controller_rows.h"
#include "emulator_types.h"

namespace emulator {

// What a command does beyond setting registers from its parameters.
enum class CommandEffect {
  None,
  SoftwareReset,
  MasterActivation,
  MemoryWrite,
  DeepSleep,
  AutoFill,       // fills a whole memory with a regular pattern, busy meanwhile
  WaveformWrite,  // the host's own waveform, in use until the next load
};

constexpr int kMemoryRun = -1;  // parameter count of a memory write or read: as many as are sent
constexpr int kAllParameters = -1;
// The most parameters a command takes on any controller (the 400x300's
// waveform): a command's record keeps every one of them.
constexpr unsigned kMostParameters = 227;

struct CommandRow {
  std::uint8_t code;
  const char *name;  // as the datasheet names it
  int parameters;    // how many, or kMemoryRun
  CommandEffect effect;
  // Stores parameter `index` in the registers, as wide as the controller's;
  // nullptr where there is none.
  void (*apply)(Registers &registers, const ControllerRow &controller, unsigned index,
                std::uint8_t value);
  // What the complete parameters mean, where that is more than their bytes.
  std::string (*meaning)(const std::uint8_t *parameters);
  // The fewest parameters the controller takes as a write of their own,
  // where fewer than all are one (kAllParameters: only all of them).
  int fewest = kAllParameters;
};

// The commands of one controller: the table with the controller's own counts.
class CommandTable {
 public:
  explicit CommandTable(const ControllerRow &controller);
  // The row of a command code; nullptr for a code this controller does not know.
  const CommandRow *find(std::uint8_t code) const;

 private:
  std::vector<CommandRow> rows_;
};

// Made once for each controller of controller_rows.h.
const CommandTable &commandsOf(const ControllerRow &controller);

}  // namespace emulator
