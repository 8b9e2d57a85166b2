// The panel's controller as its lines drive it: command and data bytes inside
// chip-select frames, the reset line, and the busy output it drives back.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "command_table.h"
#include "emulator_types.h"
#include "energy_meter.h"
#include "event_log.h"
#include "panel_lines.h"
#include "panel_rows.h"
#include "panel_snapshot.h"
#include "ram.h"
#include "refresh.h"
#include "update_sequencer.h"

namespace emulator {

class Controller {
 public:
  Controller(EventLog &events, PanelLines &lines, Counters &counters)
      : events_(events), lines_(lines), counters_(counters) {}

  // Power applied at atNs: power-on registers, memories cleared, glass white,
  // busy while the controller starts as after a hardware reset.
  void powerOn(const Settings &settings, const Faults &faults, std::uint64_t atNs);
  void setFaults(const Faults &faults) { faults_ = faults; }
  // Right after powerOn: the panel as an earlier run left it. The registers
  // stay at their power-on values; every sequence starts with a reset pulse.
  void resume(const PanelSnapshot &snapshot, std::uint64_t atNs);
  // As the panel is left when the program ends now.
  PanelSnapshot snapshot() const;

  // Completes whatever the controller finished by atNs; call before any event
  // at atNs.
  void catchUp(std::uint64_t atNs) {
    if (busyUntilNs_ <= atNs) finishBusy();
  }

  void resetLine(bool high, std::uint64_t atNs);
  // A byte clocked in while chip select is low, ending at atNs.
  void byte(bool isData, std::uint8_t value, std::uint64_t atNs) {
    if (phase_ == Phase::Idle || phase_ == Phase::LeavingReset) {
      accept(isData, value, atNs);
    } else {
      ignore(atNs);
    }
  }
  void frameEnded(std::uint64_t atNs) {
    if (softwareResetAtFrameEnd_) startSoftwareReset(atNs);
  }

  // Logs the command still collecting parameters (a reset or the next command).
  void endCommand();
  // Tells the charge the panel drew from power-on to atNs.
  void noteRunCharge(std::uint64_t atNs);

  ControllerState state() const;
  std::uint64_t busyUntilNs() const { return busyUntilNs_; }
  const Registers &registers() const { return registers_; }
  const ImageMemories &memories() const { return memories_; }
  const PanelRow &panel() const { return *settings_.panel; }
  const Glass &glass() const { return glass_; }

 private:
  // Every phase but Idle holds busy high; the timed ones end at busyUntilNs_.
  enum class Phase { Idle, InReset, LeavingReset, SoftwareReset, Updating, AutoFilling, DeepSleep };
  static constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();

  void accept(bool isData, std::uint8_t value, std::uint64_t atNs) {
    if (isData) {
      ++counters_.dataBytes;
      data(value, atNs);
    } else {
      ++counters_.commandBytes;
      startCommand(value, atNs);
    }
  }
  void ignore(std::uint64_t atNs);
  void startCommand(std::uint8_t code, std::uint64_t atNs);
  void data(std::uint8_t value, std::uint64_t atNs) {
    if (ramRun_) {
      writeRam(value, atNs);
    } else {
      parameter(value, atNs);
    }
  }
  void writeRam(std::uint8_t value, std::uint64_t atNs);
  void noteStored(unsigned x, unsigned y);
  void endMemoryWrite();
  void parameter(std::uint8_t value, std::uint64_t atNs);
  void completed(const CommandRow &row, std::uint64_t atNs);
  void autoFill(Ram which, std::uint8_t pattern, std::uint64_t atNs);
  void loseMemories();

  void startSoftwareReset(std::uint64_t atNs);
  // The one way into a phase: busy follows, and a timed phase ends after
  // durationNs (kNever: only a reset ends it).
  void enter(Phase phase, std::uint64_t atNs, std::uint64_t durationNs = kNever);
  void finishBusy();
  // Busy that lasts no time is no busy line.
  void logBusy(const BusyEvent &busy);
  void startUpdate(std::uint64_t atNs);
  // The running activation's display step, on the glass and memories given.
  // Of a display with a host table, what it did; nothing otherwise.
  std::optional<WaveformDisplay> display(Glass &glass, ImageMemories &memories) const;
  void finishUpdate();
  // A host table's rows that leave a net drive on the glass, told once a table.
  void checkBalance(std::uint64_t atNs);
  // What a mode-2 display leaves in memory 0x26, as the settings model it.
  void keepPreviousImage(ImageMemories &memories) const;
  void enterDeepSleep(std::uint8_t mode, std::uint64_t atNs);
  void logCommand();

  EventLog &events_;
  PanelLines &lines_;
  Counters &counters_;
  const ControllerRow &controller() const { return memories_.controller(); }

  Settings settings_;
  Faults faults_;
  const CommandTable *commands_ = &commandsOf(*kDefaultPanel.controller);

  Registers registers_;
  ImageMemories memories_;
  Glass glass_;
  Phase phase_ = Phase::Idle;
  std::uint64_t busyStartNs_ = 0;
  std::uint64_t busyUntilNs_ = kNever;
  std::uint64_t resetLowSinceNs_ = 0;
  UpdateSequencer sequencer_;
  EnergyMeter energy_;
  bool softwareResetAtFrameEnd_ = false;
  bool shortWriteTold_ = false;  // a short write is told once a run
  bool balanceTold_ = false;     // of the host table in use

  struct PendingCommand {
    bool open = false;
    bool logged = false;              // complete; later bytes are extras
    const CommandRow *row = nullptr;  // nullptr: unknown command
    CommandEvent event;
  } pending_;
  bool ramRun_ = false;
  Ram ramTarget_ = Ram::Shown;
  WrittenWindow writing_;               // the memory write under way
  std::vector<WrittenWindow> written_;  // since the last activation that displayed
  Activation running_;
};

}  // namespace emulator
