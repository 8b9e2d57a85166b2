/*
 * Answers the board calls with a virtual clock, the panel's lines and a model of its controller. A
 * board call enters through beginCall, which powers on at first use, charges the call's cost and
 * lets the controller catch up; the call then acts at the time reached. Line changes and bytes go
 * on to the controller, while warnings and bytes reach the recorders through the event log. A
 * program's run that holds its output folder can also take up the panel state found there, and
 * leaves its own when it finishes.
 */
#include "emulator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "board_failure_record.h"
#include "console.h"
#include "host_boot.h"
#include "output_folder.h"
#include "output_names.h"
#include "panel_state_file.h"
#include "recorders.h"
#include "replaced_file.h"
#include "stop_signals.h"
#include "timing.h"
#include "wiringPi.h"

namespace emulator {

namespace {

// MISO is not driven by the panel; the board's pull-down makes it read zero.
constexpr unsigned char kUndrivenMiso = 0x00;
// What the board library hands back for the opened SPI device.
constexpr int kSpiFileDescriptor = 3;
// What a set-up or a transfer returns while a board failure is kept.
constexpr int kBoardFailed = -1;

// Moves forward only: finishAtEnd takes Running to Finishing for one caller, and that caller sets
// Finished when the outputs are closed.
enum class End { Running, Finishing, Finished };
// Trivially destructible, so still sound while the exit-time destructors run.
std::atomic<End> processEnd{End::Running};
constexpr auto kEndPoll = std::chrono::milliseconds(1);

// An empty result means no override. A missing panel is asked first, so with both faults set busy
// is held low, not high.
std::optional<bool> busyOverride(const Faults &faults) {
  if (faults.noPanel) return false;
  if (faults.busyStuckHigh) return true;
  return std::nullopt;
}

// With folder "out", trace on and instant pacing the text begins "output in out/ with trace,
// pacing instant, link ".
std::string describeStart(const Settings &settings, const Faults &faults, bool writesFiles) {
  std::string text = !writesFiles ? "no output files"
                                  : "output in " + settings.outputDir + "/" +
                                        (settings.trace ? " with trace" : "");
  text += settings.pacing == Pacing::Instant ? ", pacing instant" : ", pacing realtime";
  text += std::string(", link ") + linkCosts(settings.link).name;
  // Named when it is not the default, as the faults are.
  if (settings.panel != &kDefaultPanel) text += std::string(", panel ") + settings.panel->name;
  if (faults.setupFails) text += ", fault setup-fails";
  if (faults.noPanel) text += ", fault no-panel";
  if (faults.busyStuckHigh) text += ", fault busy-stuck";
  if (faults.refreshSlowdown > 1) text += ", fault slow-refresh";
  return text;
}

}  // namespace

// Starts the run over at virtual time 0, dropping recorded calls and counters. recording_ is left
// as it was, so recording switched on before a power-on stays on after it.
void Emulator::powerOn(const Settings &settings, const Faults &faults) {
  settings_ = settings;
  faults_ = faults;
  clock_.start(settings.pacing);
  link_.start(settings.link);
  calls_.clear();
  counters_ = {};
  spiOpen_ = false;
  spiClockHz_ = timing::kDefaultSpiClockHz;
  // Needs the link started above, since the time per byte depends on it as well as on the SPI
  // clock.
  spiByteNs_ = link_.byteNs(spiClockHz_);
  events_.start(settings);
  // A program's run says so once powered (startProgramRun).
  programRun_ = false;
  // Emptied before makeRecorders gets its address, so that a value found afterwards belongs to
  // this attempt and not to an earlier one.
  folderInUse_.reset();
  retryFolder_ = false;
  for (auto &recorder : makeRecorders(settings, &folderInUse_)) {
    events_.attach(std::move(recorder));
  }
  events_.log(NoteEvent{0, NoteKind::Panel});
  events_.log(NoteEvent{0, NoteKind::LinkModel, 0, static_cast<std::int64_t>(settings.link)});
  texts_.clear();
  lines_.start(0, true, busyOverride(faults));
  controller_.powerOn(settings, faults, 0);
  // Serves as the wall time of virtual time 0 when the settings give no clock start; resumePanel
  // may still move it later.
  wallAtPowerOnSeconds_ = board::hostWallSeconds();
  powered_ = true;
}

void Emulator::powerOnFromEnvironment() {
  // Before any output begins, so that a stop from the first moment on finds
  // them to finish (it waits for this call to end).
  finishOnStopSignals(finishAtEnd);
  startProgramRun(Settings::fromEnvironment(), Faults::fromEnvironment());
}

void Emulator::startProgramRun(const Settings &settings, const Faults &faults) {
  powerOn(settings, faults);
  // Has to follow powerOn, which clears it.
  programRun_ = true;
  // Only a run that holds the folder reads and leaves the panel's state.
  if (events_.writesFiles()) {
    panelStatePath_ = outputPath(settings.outputDir, names::kPanelState);
    if (settings.panelFromLastRun) resumePanel();
  }
  if (folderInUse_) tellFolderInUse();
  // After the folder was tried, so that the line says what really happens.
  reportToUser(describeStart(settings, faults, events_.writesFiles()));
}

void Emulator::tellFolderInUse() {
  // A copy, because the member is emptied before the message is made. Emptying it keeps beginCall
  // from telling the same thing again at the next call.
  const FolderInUse held = *folderInUse_;
  folderInUse_.reset();
  if (!board::programHearsBoardFailures()) return reportToUser(held.consoleLine());
  board::keepBoardFailure(held.failureLine());
  retryFolder_ = true;
}

void Emulator::tryTheFolderAgain() {
  retryFolder_ = false;
  // Copies, because powerOn takes references and assigns settings_ and faults_, and should not
  // read from the members it is writing.
  const Settings settings = settings_;
  const Faults faults = faults_;
  if (programRun_) return startProgramRun(settings, faults);
  powerOn(settings, faults);
  if (folderInUse_) tellFolderInUse();
}

void Emulator::setFaults(const Faults &faults) {
  faults_ = faults;
  controller_.setFaults(faults);
  // The override changes at the present virtual time, so a fault can be set or lifted in the
  // middle of a run.
  lines_.overrideBusy(busyOverride(faults), clock_.nowNs());
}

ControllerState Emulator::state() const {
  return faults_.noPanel ? ControllerState::NoPower : controller_.state();
}

void Emulator::flush() { events_.flush(clock_.nowNs()); }

void Emulator::finishAtEnd() {
  End running = End::Running;
  // Of several callers just one finds Running and goes on to finish; the exchange makes the test
  // and the change a single step. The others poll until the outputs are done, so that the process
  // does not end under the one at work.
  if (!processEnd.compare_exchange_strong(running, End::Finishing)) {
    while (processEnd.load() != End::Finished) std::this_thread::sleep_for(kEndPoll);
    return;
  }
  Emulator &instance = theEmulator();
  // The gate is closed first, so that the outputs are not finished while a board call is still
  // using them.
  instance.stop_.closeBetweenCalls();
  instance.finish();
  processEnd.store(End::Finished);
}

void Emulator::resumePanel() {
  const PanelRow &panel = *settings_.panel;
  // The snapshot is made with the memories and glass of this run's panel before the file is read
  // into it.
  PanelSnapshot snapshot{ImageMemories(*panel.controller), Glass(panel)};
  std::string why;
  switch (readPanelState(panelStatePath_, snapshot, why)) {
    case PanelStateRead::Restored:
      // Keeps the wall clock from going back between runs, as virtual time can run ahead of the
      // host's. If the last run ended at second 1000 and the host says 990, this run starts at
      // 1000. A clock start given in the settings is left alone.
      if (settings_.clockStartSeconds == 0 &&
          snapshot.care.runEndWallSeconds > wallAtPowerOnSeconds_) {
        wallAtPowerOnSeconds_ = snapshot.care.runEndWallSeconds;
      }
      controller_.resume(snapshot, clock_.nowNs());
      events_.resumed(controller_.glass());
      // Comes after the start time is settled above, because runStartSeconds reads the value that
      // may just have moved.
      events_.resumeCare(snapshot.care, runStartSeconds());
      reportToUser("the panel as the last run left it (" + panelStatePath_ + ")");
      break;
    case PanelStateRead::Missing:
      break;
    case PanelStateRead::Unusable:
      reportToUser(panelStatePath_ + " " + why + "; starting from a new panel");
      break;
  }
}

void Emulator::leavePanel() {
  // An empty path means that there is nothing to leave: the run does not hold a folder, or the
  // state was left already.
  if (panelStatePath_.empty()) return;
  std::string error;
  PanelSnapshot snapshot = controller_.snapshot();
  snapshot.care = events_.careCarried(runStartSeconds());
  // Rounded up: the next run starts after every second of this one.
  const std::uint64_t nsPerSecond = timing::kNsPerSecond;
  // A run that starts at second 1000 and lasts 2.1 seconds ends at 1003; one of exactly 2 seconds
  // ends at 1002.
  snapshot.care.runEndWallSeconds =
      runStartSeconds() + static_cast<long long>((clock_.nowNs() + nsPerSecond - 1) / nsPerSecond);
  if (!replaceFile(panelStatePath_, encodePanelState(snapshot), &error)) {
    reportToUser("the panel's state is not kept for the next run: " + error);
  }
  // Cleared after a failed write too, so a second finish does not try again, and panelPlace
  // answers "" from here on.
  panelStatePath_.clear();
}

void Emulator::finish() {
  if (powered_) {
    // What the panel finished while the program was busy elsewhere is done.
    clock_.followWall();
    // Has to come before leavePanel takes its snapshot, or a refresh that is over by the clock
    // would still be under way in the saved state.
    controller_.catchUp(clock_.nowNs());
    controller_.noteRunCharge(clock_.nowNs());
  }
  leavePanel();
  events_.closeOutputs(clock_.nowNs());
}

// Can be the first call of a program, so it powers on itself: only then is it known whether this
// run keeps the panel's state.
std::string Emulator::panelPlace() {
  if (!powered_) powerOnFromEnvironment();
  if (panelStatePath_.empty()) return "";
  std::error_code noAbsolutePath;
  const std::filesystem::path folder =
      std::filesystem::absolute(settings_.outputDir, noAbsolutePath);
  // If no absolute path can be made, the folder is named as the settings give it.
  return "emulator " + (noAbsolutePath ? settings_.outputDir : folder.string());
}

std::string Emulator::bootIdentity() {
  if (!powered_) powerOnFromEnvironment();
  // Boot number 0 stands for the host's own boot; 3 gives "emulated boot 3".
  if (settings_.bootNumber == 0) return board::hostBootIdentity();
  return "emulated boot " + std::to_string(settings_.bootNumber);
}

long long Emulator::wallSeconds() {
  if (!powered_) powerOnFromEnvironment();
  // Part seconds are dropped: 2.9 seconds into a run that starts at 1000 it is 1002. Asking does
  // not go through beginCall, so it costs no virtual time.
  return runStartSeconds() + static_cast<long long>(clock_.nowNs() / timing::kNsPerSecond);
}

long long Emulator::runStartSeconds() const {
  return settings_.clockStartSeconds != 0 ? settings_.clockStartSeconds : wallAtPowerOnSeconds_;
}

int Emulator::setup() {
  const auto held = beginCall([this] { return link_.setup(); });
  // The retry waits until the program has cleared the failure. It may keep a new one if the folder
  // is still held, which is why boardFailed is asked again below.
  if (retryFolder_ && !board::boardFailed()) tryTheFolderAgain();
  if (board::boardFailed()) return kBoardFailed;
  const int result = faults_.setupFails ? -1 : 0;
  record(BoardCall::Type::Setup, 0, result);
  return result;
}

void Emulator::pinMode(int pin, int mode) {
  const auto held = beginCall([this] { return link_.setup(); });
  if (board::boardFailed()) return;
  record(BoardCall::Type::PinMode, pin, mode);
  // The call is recorded and costs its time even so; the warning does not stop it.
  if (pin == PIN_BUSY && mode != INPUT) events_.warn(clock_.nowNs(), WarningKind::BusyAsOutput);
}

void Emulator::pullUpDown(int pin, int pud) {
  const auto held = beginCall([this] { return link_.setup(); });
  if (board::boardFailed()) return;
  record(BoardCall::Type::PullUpDown, pin, pud);
}

void Emulator::digitalWrite(int pin, int value) {
  // Starts at no cost, because the cost depends on whether the level changes, and that is known
  // only after the controller has caught up. spend charges it below, before the call is recorded.
  const auto held = beginCall([] { return std::uint64_t{0}; });
  if (board::boardFailed()) return;
  const std::optional<Line> line = panelLine(pin);
  const bool high = value != 0;
  // A write of the level a line has costs nothing on any link.
  const bool changes = line && *line != Line::Busy && lines_.level(*line) != high;
  if (changes) spend(link_.lineWrite(*line, true));
  record(BoardCall::Type::DigitalWrite, pin, value);
  const std::uint64_t now = clock_.nowNs();
  if (!line) return events_.warn(now, WarningKind::UnwiredWrite);
  if (*line == Line::Busy) return events_.warn(now, WarningKind::BusyWrite);
  if (!changes) return;
  // The line moves before the controller is told, and it moves without a panel too, so later reads
  // of its level are right in both cases.
  lines_.drive(*line, high, now);
  if (!panelPresent()) return;
  if (*line == Line::Reset) controller_.resetLine(high, now);
  // Only the rising edge ends a frame. The falling edge needs no call, since transferByte looks at
  // the level for each byte.
  if (*line == Line::ChipSelect && high) controller_.frameEnded(now);
}

int Emulator::digitalRead(int pin) {
  const auto held = beginCall([this] { return link_.lineRead(); }, true);
  if (board::boardFailed()) return LOW;
  const std::optional<Line> line = panelLine(pin);
  // A pin that is not wired to the panel reads low.
  const int level = line ? lines_.level(*line) : 0;
  record(BoardCall::Type::DigitalRead, pin, level);
  if (line != Line::Busy) {
    pollingBusy_ = false;
    return level;
  }
  ++counters_.busyReads;
  // A read costs what the link charges for it. In a tight loop (busy reads
  // and millis alone) the number of polls is invisible to the panel: one read
  // may stand for the loop's reads until busy drops, up to a bound that keeps
  // millis()-based time-outs moving.
  if (level && pollingBusy_) {
    const std::uint64_t now = clock_.nowNs();
    // Jumps to the end of busy or to the bound, whichever is nearer. With a bound of 10 ms, an end
    // 3 ms away is reached at once and one 2 s away is approached in steps of 10 ms.
    clock_.advanceTo(std::min(controller_.busyUntilNs(), now + timing::kLongestBusyReadNs));
    controller_.catchUp(clock_.nowNs());
  }
  pollingBusy_ = level != 0;
  // The level was taken before any jump, so a read that skips to the end of busy still answers
  // high; a later read shows the drop.
  return level;
}

void Emulator::delay(unsigned int ms) {
  const auto held = beginCall([this] {
    link_.pause();
    return 0;
  });
  // There is no test for a board failure here: a delay passes its time even while one is kept.
  record(BoardCall::Type::Delay, 0, static_cast<int>(ms));
  // A pause may be long, or the program idle for ever afterwards: complete
  // files before it and after what it finished.
  events_.flush(clock_.nowNs());
  clock_.advance(ms * timing::kNsPerMs);
  controller_.catchUp(clock_.nowNs());
  events_.flush(clock_.nowNs());
}

unsigned int Emulator::millis() {
  // Counts as part of a busy loop, so a program that checks a time-out between its reads still
  // gets the longer jumps in digitalRead.
  const auto held = beginCall([this] { return link_.clockRead(); }, true);
  // Wraps after 49.7 days like the board library's counter.
  const auto result = static_cast<unsigned int>(clock_.nowNs() / timing::kNsPerMs);
  record(BoardCall::Type::Millis, 0, static_cast<int>(result));
  return result;
}

int Emulator::spiSetup(int channel, int speed) {
  const auto held = beginCall([this] { return link_.setup(); });
  if (board::boardFailed()) return kBoardFailed;
  record(BoardCall::Type::SpiSetup, channel, speed);
  const std::uint64_t now = clock_.nowNs();
  // A refused set-up returns before the SPI members are touched, so a device opened earlier stays
  // open at its old clock.
  if (channel != EPD_SPI_CHANNEL) {
    events_.warn(now, WarningKind::WrongChannel);
    return -1;
  }
  if (speed <= 0) {
    events_.warn({now, WarningKind::BadSpiClock, 0, speed});
    return -1;
  }
  spiOpen_ = true;
  spiClockHz_ = static_cast<std::uint32_t>(speed);
  // Worked out once here, because transferByte needs it for every byte.
  spiByteNs_ = link_.byteNs(spiClockHz_);
  events_.log(SpiOpenedEvent{now, spiClockHz_});
  return kSpiFileDescriptor;
}

int Emulator::spiTransfer(int channel, unsigned char *data, int length) {
  const auto held = beginCall([&] { return link_.transfer(length); });
  if (board::boardFailed()) return kBoardFailed;
  // Recorded before the checks, so that refused transfers are listed too, and before the loop
  // below overwrites the caller's bytes.
  if (recording_) {
    BoardCall call{BoardCall::Type::SpiTransfer, channel, length, {}, clock_.nowNs()};
    if (data && length > 0) call.bytes.assign(data, data + length);
    calls_.push_back(std::move(call));
  }
  const std::uint64_t now = clock_.nowNs();
  if (channel != EPD_SPI_CHANNEL) {
    events_.warn(now, WarningKind::WrongChannel);
    return -1;
  }
  if (!spiOpen_) {
    events_.warn(now, WarningKind::SpiNotOpen);
    return -1;
  }
  // A length of 0 is valid even without data: the loop does nothing and the call returns 0.
  if (length < 0 || (length > 0 && !data)) {
    events_.warn(now, WarningKind::BadTransfer);
    return -1;
  }
  for (int i = 0; i < length; ++i) {
    transferByte(data[i]);
    data[i] = kUndrivenMiso;
  }
  return length;
}

void Emulator::transferByte(std::uint8_t value) {
  // The recorders are given the start of the byte, the controller its end. The clock therefore
  // moves between the two, by one byte's time.
  if (events_.hasRecorders()) events_.spiByte(clock_.nowNs(), value, spiClockHz_);
  clock_.advance(spiByteNs_);
  const std::uint64_t endNs = clock_.nowNs();
  if (!panelPresent()) return;
  controller_.catchUp(endNs);
  // Chip select is active low, so a high level means that the panel is not listening: the byte is
  // counted and dropped, though its time has passed.
  if (lines_.level(Line::ChipSelect)) {
    ++counters_.ignoredBytes;
    events_.warn(endNs, WarningKind::OutsideFrame);
    return;
  }
  controller_.byte(lines_.level(Line::DataCommand), value, endNs);
}

// The in-process API gets the same instance that the board calls use, so a test sees what the
// program under it does.
PanelEmulator &panel() { return theEmulator(); }

}  // namespace emulator
