// What the emulator's outputs (trace, protocol log, pictures) are told, in
// virtual time, as the model sees it happen. Each output overrides what it
// needs.
#pragma once

#include <cstdint>

#include "emulator_types.h"
#include "model_events.h"

namespace emulator {

class Recorder {
 public:
  virtual ~Recorder() = default;
  // A level driven on chip select, data/command, reset or busy.
  virtual void lineChanged(std::uint64_t /*atNs*/, Line /*line*/, bool /*high*/) {}
  // One byte clocked out (mode 0, most significant bit first) from startNs.
  virtual void spiByte(std::uint64_t /*startNs*/, std::uint8_t /*dataOut*/,
                       std::uint32_t /*clockHz*/) {}
  virtual void logged(const ProtocolEvent & /*event*/) {}
  // A warning once it is complete: a run of repeats when it ends.
  virtual void warned(const WarningEvent & /*warning*/) {}
  virtual void refreshed(const RefreshRecord & /*refresh*/) {}
  // Before anything of this run: the glass as the last run into the folder
  // left it, which the run starts from.
  virtual void resumed(const Glass & /*glass*/) {}
  virtual void flush() {}
  // The run ends at `atNs` (the program ended or was stopped), after the last
  // flush: what is still under way then never finishes. The recorder is
  // destroyed next.
  virtual void runEnded(std::uint64_t /*atNs*/) {}
  // Whether this output holds the run's claim on an output folder.
  virtual bool claimsFolder() const { return false; }
};

}  // namespace emulator
