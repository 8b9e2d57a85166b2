// In-process view of the emulated board and panel, for tests and tools. The
// board calls (wiringPi.h, wiringPiSPI.h) drive the one instance returned by
// panel(); everything here is observed from what crossed the panel's lines.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "emulator_types.h"
#include "panel_rows.h"
#include "recorder.h"

namespace emulator {

class PanelEmulator {
 public:
  // A fresh board and panel: power-on registers, clock at zero, records
  // cleared, outputs (if any) started anew in settings.outputDir.
  virtual void powerOn(const Settings &settings, const Faults &faults = {}) = 0;
  virtual void setFaults(const Faults &faults) = 0;
  virtual const Settings &settings() const = 0;

  // Record every board call in boardCalls() (off by default: it costs memory).
  virtual void recordBoardCalls(bool on) = 0;
  virtual const std::vector<BoardCall> &boardCalls() const = 0;

  virtual ControllerState state() const = 0;
  virtual Registers registers() const = 0;
  // The panel's part of a memory: its lines of the bytes that hold the
  // glass's columns (250 lines of 16 bytes on the 2.13-inch panel).
  virtual Frame memory(Ram which) const = 0;
  // What the glass shows now.
  virtual const Glass &glass() const = 0;
  // The whole run; only the latest of each when Settings::keepRecords is off,
  // as in a program run from the environment.
  virtual const std::vector<RefreshRecord> &refreshes() const = 0;
  virtual const std::vector<LogLine> &protocolLog() const = 0;
  virtual const std::vector<Warning> &warnings() const = 0;

  virtual const Counters &counters() const = 0;

  // Virtual time since powerOn: how long the run would have taken on a board.
  virtual std::uint64_t nowNs() const = 0;

  // Adds an output beside those the settings asked for, until the next
  // powerOn (tests watch the events with it).
  virtual void attachRecorder(std::unique_ptr<Recorder> recorder) = 0;

  // Writes out whatever the outputs still hold (trace, log).
  virtual void flush() = 0;

 protected:
  ~PanelEmulator() = default;
};

// The emulator behind the board calls. Configured from the environment on
// first use unless powerOn() was called first.
PanelEmulator &panel();

}  // namespace emulator
