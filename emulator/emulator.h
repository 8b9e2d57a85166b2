// The one emulated board and panel behind the board calls.
#pragma once

#include <cstdint>
#include <optional>

#include "controller.h"
#include "event_log.h"
#include "folder_claim.h"
#include "link_model.h"
#include "panel_emulator.h"
#include "panel_lines.h"
#include "protocol_lines.h"
#include "stop_gate.h"
#include "virtual_clock.h"

namespace emulator {

class Emulator final : public PanelEmulator {
 public:
  Emulator()
      : lines_(events_),
        controller_(events_, lines_, counters_),
        clock_([this] { return stop_.closing(); }) {}
  // At the program's end (a return from main or exit): whatever the outputs
  // still hold reaches the files and the console.
  ~Emulator() { finishAtEnd(); }

  // The board calls, as board_calls.cpp forwards them.
  int setup();
  void pinMode(int pin, int mode);
  void pullUpDown(int pin, int pud);
  void digitalWrite(int pin, int value);
  int digitalRead(int pin);
  void delay(unsigned int ms);
  unsigned int millis();
  int spiSetup(int channel, int speed);
  int spiTransfer(int channel, unsigned char *data, int length);
  // "emulator FOLDER" when the panel is kept in an output folder for the next
  // run, "" when each run has a new one.
  std::string panelPlace();
  // The boot and the wall time the board tells the host, by the settings.
  std::string bootIdentity();
  long long wallSeconds();
  // The wall time of virtual time 0.
  long long runStartSeconds() const;

  void powerOn(const Settings &settings, const Faults &faults = {}) override;
  void setFaults(const Faults &faults) override;
  const Settings &settings() const override { return settings_; }
  void recordBoardCalls(bool on) override { recording_ = on; }
  const std::vector<BoardCall> &boardCalls() const override { return calls_; }
  ControllerState state() const override;
  Registers registers() const override { return controller_.registers(); }
  Frame memory(Ram which) const override {
    return controller_.memories().panelPart(which, controller_.panel());
  }
  const Glass &glass() const override { return controller_.glass(); }
  const std::vector<RefreshRecord> &refreshes() const override { return events_.refreshes(); }
  const std::vector<LogLine> &protocolLog() const override {
    forgetTextsOfForgottenRecords();
    return texts_.log(events_.events(), *settings_.panel);
  }
  const std::vector<Warning> &warnings() const override {
    forgetTextsOfForgottenRecords();
    return texts_.warnings(events_.warnings());
  }
  const Counters &counters() const override { return counters_; }
  std::uint64_t nowNs() const override { return clock_.nowNs(); }
  void attachRecorder(std::unique_ptr<Recorder> recorder) override {
    events_.attach(std::move(recorder));
  }
  void flush() override;
  // Flushes and closes the outputs for good; the run goes on without files.
  void finish();

 private:
  // Every board call starts here: power on from the environment if nobody
  // did, spend the call's cost, let the controller finish what it finished.
  // The call holds the emulator until it returns, so that a stop signal
  // finishes the outputs between calls, never inside one.
  // The cost is asked once the link of the run is known.
  // `inPoll`: a call a tight loop on busy makes (the busy read, millis),
  // which leaves the loop going; any other call ends it.
  template <typename Cost>
  [[nodiscard]] CallInProgress beginCall(Cost costNs, bool inPoll = false) {
    CallInProgress call(stop_);
    if (!inPoll) pollingBusy_ = false;
    if (!powered_) powerOnFromEnvironment();
    if (folderInUse_) tellFolderInUse();
    clock_.followWall();
    clock_.advance(costNs());
    controller_.catchUp(clock_.nowNs());
    return call;
  }
  // A cost that the call learns once under way.
  void spend(std::uint64_t costNs) {
    if (costNs == 0) return;
    clock_.advance(costNs);
    controller_.catchUp(clock_.nowNs());
  }
  void powerOnFromEnvironment();
  // A program's run, from its settings: the panel the last run into the
  // folder left, and the line that says where the outputs go.
  void startProgramRun(const Settings &settings, const Faults &faults);
  // A folder another run holds: a board failure, before anything reaches the
  // panel, for a program that hears them (its next wiringPiSetup after a
  // clear tries the folder again); one line for another, which goes on
  // without files.
  void tellFolderInUse();
  void tryTheFolderAgain();
  // The process ends by a return from main, an exit or a stop signal, and two
  // of them may meet: the first to come finishes the outputs, the others wait
  // until it has (never touching the instance, which may be gone by then).
  static void finishAtEnd();
  void resumePanel();
  // panel-state.bin for the next run, once.
  void leavePanel();
  // Without Settings::keepRecords only the latest records are kept, so their
  // words are made afresh each time.
  void forgetTextsOfForgottenRecords() const {
    if (!settings_.keepRecords) texts_.clear();
  }
  void record(BoardCall::Type type, int pin, int value) {
    if (recording_) calls_.push_back({type, pin, value, {}, clock_.nowNs()});
  }
  bool panelPresent() const { return !faults_.noPanel; }
  void transferByte(std::uint8_t value);

  EventLog events_;
  mutable ProtocolLines texts_;
  PanelLines lines_;
  Counters counters_;
  Controller controller_;
  StopGate stop_;
  VirtualClock clock_;
  LinkTiming link_;
  Settings settings_;
  Faults faults_;
  bool powered_ = false;
  bool programRun_ = false;                 // powered on from the environment
  std::optional<FolderInUse> folderInUse_;  // not told yet
  bool retryFolder_ = false;
  std::string panelStatePath_;  // empty: the panel's state is not kept
  long long wallAtPowerOnSeconds_ = 0;
  bool recording_ = false;
  std::vector<BoardCall> calls_;
  bool spiOpen_ = false;
  // The last busy read saw it high, and only millis came since.
  bool pollingBusy_ = false;
  std::uint32_t spiClockHz_ = 0;
  std::uint64_t spiByteNs_ = 0;
};

// Inline, so that the board calls reach the instance without a call of their own.
inline Emulator &theEmulator() {
  static Emulator instance;
  return instance;
}

}  // namespace emulator
