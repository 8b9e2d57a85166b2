/*
 * Turns command and data bytes, frame ends and reset edges into changes of registers, memories and
 * glass, and tells the event log about them. A command byte opens pending_; data bytes then go to
 * parameter(), or to writeRam() during a memory run, until endCommand() closes the record.
 * Whatever takes time goes through enter(), which sets phase and end of busy together. The caller
 * has to call catchUp() before each event, so that a refresh already over is finished first. A
 * refresh reaches the glass at its end, not its start; bytes are ignored until then, so it still
 * works from the memories and registers the activation found.
 */
#include "controller.h"

#include <algorithm>
#include <utility>

#include "controller_commands.h"
#include "refresh.h"
#include "timing.h"

namespace emulator {

namespace {

constexpr std::uint8_t kWhite = 0xFF;
constexpr std::uint8_t kBlack = 0x00;
// A row's net drive below one volt for a millisecond is the rounding of
// frames to time, not a charge left on the glass (INF).
constexpr std::int64_t kBalanceToleranceMilliVoltMs = 1000;
// The seed of the power-on noise: the same speckle on every run.
constexpr std::uint32_t kPowerOnNoiseSeed = 0x2130'5EEDu;

// Swaps the nibbles, then the bit pairs, then neighbouring bits: 0xB0 becomes 0x0B, then 0x0E,
// then 0x0D.
std::uint8_t reversedBits(std::uint8_t value) {
  value = static_cast<std::uint8_t>((value & 0xF0) >> 4 | (value & 0x0F) << 4);
  value = static_cast<std::uint8_t>((value & 0xCC) >> 2 | (value & 0x33) << 2);
  return static_cast<std::uint8_t>((value & 0xAA) >> 1 | (value & 0x55) << 1);
}

}  // namespace

// Needs settings.panel and its controller to be set. A command still pending is dropped here
// without being logged.
void Controller::powerOn(const Settings &settings, const Faults &faults, std::uint64_t atNs) {
  settings_ = settings;
  faults_ = faults;
  // controller() answers from memories_, so this comes before the command table and registers are
  // chosen; later, they would be those of the previous panel.
  memories_ = ImageMemories(*settings.panel->controller);
  commands_ = &commandsOf(controller());
  registers_ = controller().powerOn;
  loseMemories();
  glass_ = Glass(*settings.panel);
  glass_.sources.fill(kWhite);
  glass_.firstVisibleColumn = settings.firstVisibleColumnAllSources;
  pending_ = {};
  ramRun_ = false;
  written_.clear();
  sequencer_.reset();
  softwareResetAtFrameEnd_ = false;
  shortWriteTold_ = false;
  energy_.start(settings.currents, atNs);
  enter(Phase::LeavingReset, atNs, settings_.hardwareResetMs * timing::kNsPerMs);
}

// Serves both power-on and the sleep mode that gives up its memories, so both leave the same
// contents.
void Controller::loseMemories() {
  switch (settings_.powerOnMemory) {
    case PowerOnMemory::Black:
      memories_.fill(kBlack);
      break;
    case PowerOnMemory::White:
      memories_.fill(kWhite);
      break;
    case PowerOnMemory::Noise:
      memories_.fillNoise(kPowerOnNoiseSeed);
      break;
  }
}

// Takes only the sources from the saved glass; the first visible column stays as powerOn() set it.
// An awake panel also keeps the start-up busy that powerOn() began, while a sleeping one stays
// asleep until a reset pulse.
void Controller::resume(const PanelSnapshot &snapshot, std::uint64_t atNs) {
  memories_ = snapshot.memories;
  glass_.sources = snapshot.glass.sources;
  if (snapshot.rest == PanelRest::Awake) return;
  // snapshot() reads this register to tell the two kinds of sleep apart, so a panel resumed and
  // saved again without being woken keeps its kind.
  registers_.deepSleepMode =
      snapshot.rest == PanelRest::AsleepKeepingMemory ? sleep::kKeepMemory : sleep::kLoseMemory;
  enter(Phase::DeepSleep, atNs);
}

PanelSnapshot Controller::snapshot() const {
  PanelSnapshot snapshot{memories_, glass_, PanelRest::Awake};
  // The panel stays powered when the program ends: a refresh it started
  // finishes, and the glass keeps what that refresh shows.
  if (phase_ == Phase::Updating && running_.drivesGlass) {
    // Works on the snapshot's own glass and memories, so the running refresh is still unfinished
    // in the controller itself.
    display(snapshot.glass, snapshot.memories);
  }
  if (phase_ == Phase::DeepSleep) {
    // Every mode but kLoseMemory counts as keeping memory, in step with enterDeepSleep(), which
    // clears the memories for that one mode only.
    snapshot.rest = (registers_.deepSleepMode & sleep::kModeBits) == sleep::kLoseMemory
                        ? PanelRest::AsleepMemoryLost
                        : PanelRest::AsleepKeepingMemory;
  }
  return snapshot;
}

ControllerState Controller::state() const {
  switch (phase_) {
    case Phase::Idle:
      return ControllerState::Idle;
    case Phase::InReset:
      return ControllerState::InReset;
    case Phase::DeepSleep:
      return ControllerState::DeepSleep;
    // Reported as busy although byte() already accepts bytes in this phase.
    case Phase::LeavingReset:
    case Phase::SoftwareReset:
    case Phase::Updating:
    case Phase::AutoFilling:
      break;
  }
  return ControllerState::Busy;
}

void Controller::enter(Phase phase, std::uint64_t atNs, std::uint64_t durationNs) {
  phase_ = phase;
  busyStartNs_ = atNs;
  // kNever is tested first because adding a time to it would wrap round to atNs - 1, and the next
  // catchUp() would end the phase at once.
  busyUntilNs_ = durationNs == kNever ? kNever : atNs + durationNs;
  lines_.controllerBusy(phase != Phase::Idle, atNs);
}

void Controller::logBusy(const BusyEvent &busy) {
  if (busy.durationNs > 0) events_.log(busy);
}

// The end time is saved because enter() overwrites it, and finishUpdate() runs before that because
// it stamps its record with busyUntilNs_. Idle then starts when busy really ended, not at the
// possibly later moment of the catchUp() call.
void Controller::finishBusy() {
  const std::uint64_t endNs = busyUntilNs_;
  if (phase_ == Phase::Updating) finishUpdate();
  enter(Phase::Idle, endNs);
}

void Controller::ignore(std::uint64_t atNs) {
  // Bytes refused here are left out of the command and data byte counts, which accept() keeps.
  ++counters_.ignoredBytes;
  switch (phase_) {
    case Phase::InReset:
      events_.warn(atNs, WarningKind::IgnoredInReset);
      break;
    case Phase::DeepSleep:
      events_.warn(atNs, WarningKind::IgnoredAsleep);
      break;
    default:
      events_.warn(atNs, WarningKind::IgnoredBusy);
      break;
  }
}

void Controller::resetLine(bool high, std::uint64_t atNs) {
  if (!high) {
    // A repeated low level must not restart the pulse, or its logged length would be too short.
    if (phase_ == Phase::InReset) return;
    // Comes before the registers are restored, since logging the command and its window still
    // reads them.
    endCommand();
    // Leaving Updating this way skips finishUpdate(): the glass keeps its old picture and no
    // refresh is recorded. The memories and the list of written windows survive the reset too.
    if (phase_ == Phase::Updating) events_.warn(atNs, WarningKind::ResetDuringRefresh);
    softwareResetAtFrameEnd_ = false;
    registers_ = controller().powerOn;
    sequencer_.reset();
    resetLowSinceNs_ = atNs;
    energy_.enter(PanelState::Idle, atNs);
    enter(Phase::InReset, atNs);
    return;
  }
  if (phase_ != Phase::InReset) return;
  // The pulse is timed from its first low edge: low at 5 ms and high at 15 ms gives 10 ms.
  events_.log(HardwareResetEvent{atNs, atNs - resetLowSinceNs_});
  logBusy(BusyEvent{atNs, settings_.hardwareResetMs * timing::kNsPerMs, BusyReason::LeavingReset});
  enter(Phase::LeavingReset, atNs, settings_.hardwareResetMs * timing::kNsPerMs);
}

// Reached from completed() when the last parameter arrives, or from endCommand() when a command is
// cut short; the logged flag keeps it to one line per command.
void Controller::logCommand() {
  pending_.logged = true;
  CommandEvent &sent = pending_.event;
  if (sent.code == command::kDisplayUpdateControl2 && sent.count == 1) {
    // Named as it would run now: its activation comes next in every driver.
    UpdateSequencer preview = sequencer_;
    // With the sequencer and the temperature both copied, the preview cannot disturb the real
    // activation. Its slowdown is 1, so a refresh fault plays no part.
    std::uint16_t temperature = registers_.temperature;
    sent.selects = preview.run(sent.parameters[0], sent.atNs, temperature, settings_, 1).facts;
  }
  events_.log(sent);
  const CommandRow *row = pending_.row;
  if (row && row->effect == CommandEffect::WaveformWrite && sent.count > 0) {
    // A short table is in use all the same, as far as it was written.
    sequencer_.useHostWaveform(sent.parameters, static_cast<std::size_t>(sent.count),
                               static_cast<std::size_t>(controller().waveformBytes));
    // A new table has not been checked yet, so the next displaying activation may warn about its
    // balance.
    balanceTold_ = false;
  }
  // The test for zero or less also catches kMemoryRun, whose -1 would become a huge count in the
  // cast and make every memory run look short.
  if (!row || row->parameters <= 0 || sent.count >= static_cast<std::uint64_t>(row->parameters)) {
    return;
  }
  // With two parameters and a fewest of one, a single byte earns a note, once per power-on, while
  // no byte at all is warned about every time.
  if (row->fewest == kAllParameters || sent.count < static_cast<std::uint64_t>(row->fewest)) {
    events_.warn({sent.atNs, WarningKind::ShortCommand, sent.code,
                  static_cast<std::int64_t>(sent.count), row->parameters});
  } else if (!shortWriteTold_) {
    shortWriteTold_ = true;
    events_.log(
        NoteEvent{sent.atNs, NoteKind::ShortTemperatureWrite, sent.code, registers_.temperature});
  }
}

// Calling it again does nothing, so callers need not check for an open command. The command is
// logged ahead of its window, and endMemoryWrite() still needs the pending event's time.
void Controller::endCommand() {
  if (pending_.open && !pending_.logged) logCommand();
  if (ramRun_) endMemoryWrite();
  pending_.open = false;
  ramRun_ = false;
}

void Controller::noteStored(unsigned x, unsigned y) {
  WrittenWindow &w = writing_;
  if (w.bytes == 0) {
    w.firstByte = w.lastByte = static_cast<std::uint8_t>(x);
    w.firstLine = w.lastLine = static_cast<std::uint16_t>(y);
  }
  w.firstByte = std::min(w.firstByte, static_cast<std::uint8_t>(x));
  w.lastByte = std::max(w.lastByte, static_cast<std::uint8_t>(x));
  w.firstLine = std::min(w.firstLine, static_cast<std::uint16_t>(y));
  w.lastLine = std::max(w.lastLine, static_cast<std::uint16_t>(y));
  ++w.bytes;
}

void Controller::endMemoryWrite() {
  // A run that stored nothing, being empty or wholly outside the memory, leaves no window.
  if (writing_.bytes == 0) return;
  written_.push_back(writing_);
  events_.log(
      WindowWrittenEvent{pending_.event.atNs, writing_, firstVisibleColumn(registers_, settings_)});
}

void Controller::startCommand(std::uint8_t code, std::uint64_t atNs) {
  endCommand();
  pending_ = {};
  pending_.open = true;
  pending_.row = commands_->find(code);
  pending_.event.code = code;
  pending_.event.atNs = atNs;
  // The command stays open with no row, which lets parameter() swallow its data without a warning
  // for each byte.
  if (!pending_.row) {
    events_.warn({atNs, WarningKind::UnknownCommand, code});
    return;
  }
  switch (pending_.row->effect) {
    case CommandEffect::SoftwareReset:
      // Busy rises as the frame closes, a moment after the command byte.
      softwareResetAtFrameEnd_ = true;
      // Closes the command at once, so data after it is reported as data without a command. The
      // reset itself waits for frameEnded().
      endCommand();
      break;
    case CommandEffect::MasterActivation:
      // Puts the command in the log before the busy line and warnings that startUpdate() writes.
      endCommand();
      startUpdate(atNs);
      break;
    case CommandEffect::MemoryWrite: {
      ramRun_ = true;
      ramTarget_ = code == command::kWriteShownMemory ? Ram::Shown : Ram::Previous;
      writing_ = {};
      writing_.memory = ramTarget_;
      const AddressingFault fault = addressingFault(registers_);
      // Only a warning: the run goes on, and its bytes are stored wherever the counters point.
      if (fault != AddressingFault::None) {
        events_.warn({atNs, WarningKind::BadAddressing, code, static_cast<std::int64_t>(fault)});
      }
      break;
    }
    // These act later, once parameters have come: in completed(), or in logCommand() for a
    // waveform.
    case CommandEffect::None:
    case CommandEffect::DeepSleep:
    case CommandEffect::AutoFill:
    case CommandEffect::WaveformWrite:
      break;
  }
}

void Controller::writeRam(std::uint8_t value, std::uint64_t atNs) {
  CommandEvent &run = pending_.event;
  // The record keeps the first kMostParameters bytes, while the count goes on: a run of 15000
  // bytes keeps 227 and reports 15000.
  if (run.count < kMostParameters) run.parameters[run.count] = value;
  // With X decreasing the pixels run right to left, the first bit rightmost.
  const std::uint8_t stored =
      (registers_.dataEntryMode & entry::kXIncrements) ? value : reversedBits(value);
  if (memories_.store(ramTarget_, registers_.xCounter, registers_.yCounter, stored)) {
    noteStored(registers_.xCounter, registers_.yCounter);
  } else {
    events_.warn({atNs, WarningKind::BeyondMemory, 0, memories_.lineBytes() * kColumnsPerByte,
                  memories_.lines()});
  }
  // Steps even when the byte fell outside the memory, so the bytes after it land where they would
  // have anyway.
  stepAddressCounters(registers_, controller());
  ++run.count;
}

void Controller::parameter(std::uint8_t value, std::uint64_t atNs) {
  if (!pending_.open) {
    events_.warn(atNs, WarningKind::DataWithoutCommand);
    return;
  }
  const CommandRow *row = pending_.row;
  CommandEvent &sent = pending_.event;
  // An unknown command's parameters were reported with the command.
  if (!row) return;
  if (row->parameters == kMemoryRun) {  // bytes the host reads: the panel's answer
    if (sent.count < kMostParameters) sent.parameters[sent.count] = value;
    ++sent.count;
    return;
  }
  if (sent.count >= static_cast<std::uint64_t>(row->parameters)) {
    events_.warn(atNs, WarningKind::ExtraParameter);
    return;
  }
  // Below the row's count, which the record has room for.
  const auto index = static_cast<unsigned>(sent.count);
  sent.parameters[index] = value;
  ++sent.count;
  // Each byte takes effect as it arrives, so a command cut short leaves the registers changed as
  // far as it got.
  if (row->apply) row->apply(registers_, controller(), index, value);
  if (sent.count == static_cast<std::uint64_t>(row->parameters)) completed(*row, atNs);
}

void Controller::completed(const CommandRow &row, std::uint64_t atNs) {
  // Logged before the effect runs, so the command's line precedes the busy or sleep it causes. A
  // waveform needs nothing further below, as logCommand() has already loaded it.
  logCommand();
  const std::uint8_t code = pending_.event.code;
  switch (row.effect) {
    case CommandEffect::AutoFill:
      autoFill(code == command::kAutoFillShownMemory ? Ram::Shown : Ram::Previous,
               pending_.event.parameters[0], atNs);
      break;
    case CommandEffect::DeepSleep:
      enterDeepSleep(pending_.event.parameters[0], atNs);
      break;
    default:
      break;
  }
}

void Controller::autoFill(Ram which, std::uint8_t pattern, std::uint64_t atNs) {
  memories_.fillPattern(which, pattern);
  WrittenWindow whole;
  whole.memory = which;
  whole.lastByte = static_cast<std::uint8_t>(memories_.lineBytes() - 1);
  whole.lastLine = static_cast<std::uint16_t>(memories_.lines() - 1);
  whole.bytes = std::uint64_t{memories_.lineBytes()} * memories_.lines();
  written_.push_back(whole);
  events_.log(
      WindowWrittenEvent{pending_.event.atNs, whole, firstVisibleColumn(registers_, settings_)});
  logBusy(BusyEvent{atNs, timing::kAutoFillBusyNs, BusyReason::AutoFill});
  enter(Phase::AutoFilling, atNs, timing::kAutoFillBusyNs);
}

void Controller::startSoftwareReset(std::uint64_t atNs) {
  softwareResetAtFrameEnd_ = false;
  // The sleep mode is the one register carried across a software reset; resetLine() restores them
  // all. The memories are left alone.
  const std::uint8_t sleepMode = registers_.deepSleepMode;
  registers_ = controller().powerOn;
  registers_.deepSleepMode = sleepMode;
  sequencer_.reset();
  logBusy(BusyEvent{atNs, settings_.softwareResetMs * timing::kNsPerMs, BusyReason::SoftwareReset});
  enter(Phase::SoftwareReset, atNs, settings_.softwareResetMs * timing::kNsPerMs);
}

// Settles what the activation will do and how long it takes, and logs that up front; the picture
// changes only in finishUpdate(). An activation of no length still enters Updating and is finished
// by the next catchUp().
void Controller::startUpdate(std::uint64_t atNs) {
  const std::uint8_t value = registers_.updateControl2;
  running_ =
      sequencer_.run(value, atNs, registers_.temperature, settings_, faults_.refreshSlowdown);
  for (const WarningEvent &problem : running_.problems) events_.warn(problem);
  if (running_.drivesGlass) checkBalance(atNs);
  logBusy(BusyEvent{atNs, running_.durationNs, BusyReason::Update, running_.kind, value,
                    sequencer_.power().analog, running_.facts.analogOnBefore,
                    running_.facts.noWaveformForTemperature});
  const std::uint64_t drawn = energy_.activation(atNs, atNs + running_.durationNs, running_.steps);
  const UpdatePower &after = sequencer_.power();
  // The analog supply is tested first, so a panel with both it and the clock on counts as
  // AnalogOn. The state starts when the activation ends, as activation() has already charged the
  // time until then.
  energy_.enter(after.analog  ? PanelState::AnalogOn
                : after.clock ? PanelState::ClockOn
                              : PanelState::Idle,
                atNs + running_.durationNs);
  events_.log(NoteEvent{atNs, NoteKind::ActivationCharge, 0, static_cast<std::int64_t>(drawn),
                        static_cast<std::int64_t>(energy_.totalNanoCoulombs(atNs))});
  enter(Phase::Updating, atNs, running_.durationNs);
}

void Controller::checkBalance(std::uint64_t atNs) {
  const std::optional<WaveformTable> &table = sequencer_.hostTable();
  if (!table || balanceTold_) return;
  // Set before the result is known, so a balanced table is not worked out again at every refresh.
  balanceTold_ = true;
  const std::array<std::int64_t, kPixelRows> net =
      netDrive(*table, sourceVoltagesOf(registers_.sourceVoltages), frameRatesOf(settings_));
  for (int row = 0; row < kPixelRows; ++row) {
    const std::int64_t drive = net[static_cast<std::size_t>(row)];
    // A row driven at +15000 mV for 20 ms and -15000 mV for 19 ms nets 15000 and is warned about;
    // 999 either way passes, 1000 does not.
    if (drive >= kBalanceToleranceMilliVoltMs || drive <= -kBalanceToleranceMilliVoltMs) {
      events_.warn({atNs, WarningKind::UnbalancedWaveform, 0, row, drive});
    }
  }
}

// Changes only the glass and memories passed in, which lets finishUpdate() use the real ones and
// snapshot() its copies. A host table takes precedence over the built-in drive.
std::optional<WaveformDisplay> Controller::display(Glass &glass, ImageMemories &memories) const {
  const bool mode2 = running_.kind == RefreshKind::Partial;
  std::optional<WaveformDisplay> done;
  if (const std::optional<WaveformTable> &table = sequencer_.hostTable()) {
    done =
        driveGlassWithWaveform(glass, memories,
                               rowResponses(*table, sourceVoltagesOf(registers_.sourceVoltages),
                                            frameRatesOf(settings_), settings_.glassTimeConstantMs),
                               registers_, settings_);
  } else {
    driveGlass(glass, memories, mode2, registers_, settings_);
  }
  // Has to follow the drive, which needs both memories as the host left them.
  if (mode2) keepPreviousImage(memories);
  return done;
}

void Controller::finishUpdate() {
  if (running_.drivesGlass) {
    const std::optional<WaveformDisplay> done = display(glass_, memories_);
    // A waveform too short for some starting levels leaves them grey, where
    // the memories asked for black or white.
    if (done && done->leftBetween > 0 &&
        askedForBlackAndWhite(*done, running_.kind == RefreshKind::Partial)) {
      events_.warn({busyUntilNs_, WarningKind::GreysLeft, registers_.updateControl2,
                    static_cast<std::int64_t>(done->leftBetween), done->greyest});
    }
  }
  // Bytes are ignored while busy: 0x22 still holds what started the activation.
  RefreshRecord record{
      running_.kind, registers_.updateControl2, busyStartNs_,       busyUntilNs_,          glass_,
      running_.name, running_.drivesGlass,      sequencer_.power(), sequencer_.waveform(), {},
  };
  // The swap empties written_. An activation that shows nothing leaves the windows there for the
  // next one that does.
  if (running_.drivesGlass) record.windows.swap(written_);
  events_.refreshed(std::move(record));
}

void Controller::keepPreviousImage(ImageMemories &memories) const {
  switch (settings_.secondMemory) {
    case SecondMemoryAfterRefresh::TakesShownImage:
      memories.copyShownToPrevious();
      break;
    case SecondMemoryAfterRefresh::Swapped:
      // The older image ends up in the shown memory, so a host that rewrites only part of it
      // before the next refresh builds on that older image.
      memories.swap();
      break;
    case SecondMemoryAfterRefresh::PingPongOption:
      if (registers_.pingPong) memories.swap();
      break;
    case SecondMemoryAfterRefresh::Untouched:
      break;
  }
}

void Controller::enterDeepSleep(std::uint8_t value, std::uint64_t atNs) {
  const std::uint8_t mode = value & sleep::kModeBits;
  // The command then changes no phase, and the controller goes on accepting bytes.
  if (mode == sleep::kNormal) return;
  if (mode != sleep::kKeepMemory && mode != sleep::kLoseMemory) {
    events_.warn({atNs, WarningKind::UndocumentedSleep, 0, value});
  }
  // Drivers enter deep sleep straight after F4 (power left on); no fact
  // forbids it, so it is told as a note.
  if (sequencer_.power().analog) events_.log(NoteEvent{atNs, NoteKind::SleepWithAnalogOn});
  if (mode == sleep::kLoseMemory) loseMemories();
  energy_.enter(PanelState::DeepSleep, atNs);
  // Entered without a duration, so catchUp() never ends it; only the reset line does.
  enter(Phase::DeepSleep, atNs);
}

// Passes atNs twice, as the time of the note and as a value in it, next to the charge and the
// battery's capacity.
void Controller::noteRunCharge(std::uint64_t atNs) {
  events_.log(NoteEvent{atNs, NoteKind::RunCharge, 0,
                        static_cast<std::int64_t>(energy_.totalNanoCoulombs(atNs)),
                        static_cast<std::int64_t>(atNs), settings_.batteryMilliAmpHours});
}

}  // namespace emulator
