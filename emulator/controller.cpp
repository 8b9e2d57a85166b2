/*
 * Models the display controller as a state machine that is idle, busy, in reset or in deep sleep.
 * A command byte opens a pending command, data bytes then change registers or one of two image
 * memories, and the command is logged once, when complete or ended. An activation works out a
 * refresh and its duration, but the glass changes only when that busy period finishes. Nothing
 * here waits: times arrive as arguments, and finishBusy must be called to end a busy period.
 */
#include "controller.h"

#include "controller_commands.h"
#include "output_text.h"
#include "refresh.h"
#include "timing.h"

namespace epdemu {

namespace {

// What the memories hold at power-on and after deep sleep mode 2: black, so
// that a refresh of memory that was never written shows as such.
constexpr std::uint8_t kLostMemory = 0x00;
constexpr std::uint8_t kWhite = 0xFF;

constexpr const char *kIgnoredInReset = "byte ignored: reset is held low";
constexpr const char *kIgnoredAsleep = "byte ignored: the controller is in deep sleep";
constexpr const char *kIgnoredBusy = "byte ignored: the controller is busy";
constexpr const char *kBeyondMemory =
    "memory write dropped: the address counter lies beyond the 176 x 296 memory";
constexpr const char *kExtraParameter = "parameter ignored: more than the command takes";
constexpr const char *kDataWithoutCommand = "data byte ignored: no command before it";

// Swaps the nibbles, then the pairs within them, then neighbouring bits: 0x16 becomes 0x61, 0x94
// and at last 0x68.
std::uint8_t reversedBits(std::uint8_t value) {
  value = static_cast<std::uint8_t>((value & 0xF0) >> 4 | (value & 0x0F) << 4);
  value = static_cast<std::uint8_t>((value & 0xCC) >> 2 | (value & 0x33) << 2);
  return static_cast<std::uint8_t>((value & 0xAA) >> 1 | (value & 0x55) << 1);
}

// Nine-bit registers arrive low byte first, and each half leaves the other as it was. From 0x127,
// a low byte of 0xF9 gives 0x1F9 until a high byte of 0 makes it 0x0F9.
std::uint16_t withLowByte(std::uint16_t value, std::uint8_t low) {
  return static_cast<std::uint16_t>((value & 0x100) | low);
}

// Only bit 0 of the byte counts; the rest is dropped.
std::uint16_t withHighBit(std::uint16_t value, std::uint8_t high) {
  return static_cast<std::uint16_t>((value & 0xFF) | (high & 1u) << 8);
}

}  // namespace

// Unlike a hardware reset, this also wipes both memories and turns the glass white. It ends in a
// busy period, so the controller is not ready for commands at once.
void Controller::powerOn(const Settings &settings, const Faults &faults, std::uint64_t atNs) {
  settings_ = settings;
  faults_ = faults;
  loadPowerOnRegisters();
  memories_.fill(kLostMemory);
  glass_ = {};
  glass_.pixels.fill(kWhite);
  glass_.firstVisibleColumn = settings.firstVisibleColumnAllSources;
  pending_ = {};
  ramRun_ = false;
  sequencer_.reset();
  softwareResetAtFrameEnd_ = false;
  state_ = ControllerState::Idle;
  beginBusy(BusyKind::LeavingReset, atNs, timing::kHardwareResetBusyNs);
}

void Controller::loadPowerOnRegisters() {
  registers_ = {};
  registers_.gateLines = 0x127;
  registers_.dataEntryMode = entry::kXIncrements | entry::kYIncrements;
  registers_.xEnd = 0x15;
  registers_.yEnd = 0x127;
  registers_.border = 0xC0;
  registers_.updateControl2 = 0xFF;
  registers_.temperatureSensor = 0x48;
  registers_.temperature = 0x7FF;
}

// Replaces any busy period still running, as there is only one kind, start and end.
void Controller::beginBusy(BusyKind kind, std::uint64_t atNs, std::uint64_t durationNs) {
  busyKind_ = kind;
  busyStartNs_ = atNs;
  busyUntilNs_ = atNs + durationNs;
  state_ = ControllerState::Busy;
  lines_.controllerBusy(true, atNs);
}

void Controller::finishBusy() {
  // The end is copied because busyUntilNs_ is cleared below, and finishUpdate must run before that
  // since it reports the same field. The line falls at the planned end, however late this is
  // called.
  const std::uint64_t endNs = busyUntilNs_;
  if (busyKind_ == BusyKind::Update) finishUpdate();
  busyKind_ = BusyKind::None;
  busyUntilNs_ = kNever;
  state_ = ControllerState::Idle;
  lines_.controllerBusy(false, endNs);
}

// Only counts and reports the byte; registers, memories and the pending command stay untouched.
void Controller::ignore(std::uint64_t atNs) {
  ++counters_.ignoredBytes;
  switch (state_) {
    case ControllerState::InReset:
      events_.repeated(atNs, kIgnoredInReset);
      break;
    case ControllerState::DeepSleep:
      events_.repeated(atNs, kIgnoredAsleep);
      break;
    default:
      events_.repeated(atNs, kIgnoredBusy);
      break;
  }
}

void Controller::resetLine(bool high, std::uint64_t atNs) {
  if (!high) {
    // A repeated low keeps the time of the first, from which the reset's length is measured.
    if (state_ == ControllerState::InReset) return;
    // Logs the interrupted command before its state is lost.
    endCommand();
    if (busyKind_ == BusyKind::Update) {
      events_.warn(atNs, "hardware reset during a refresh: the refresh is abandoned");
    }
    // Dropping the busy kind keeps finishUpdate from running, so an abandoned refresh leaves the
    // glass as it was. The memories are kept too.
    busyKind_ = BusyKind::None;
    busyUntilNs_ = kNever;
    softwareResetAtFrameEnd_ = false;
    loadPowerOnRegisters();
    sequencer_.reset();
    resetLowSinceNs_ = atNs;
    state_ = ControllerState::InReset;
    lines_.controllerBusy(true, atNs);
    return;
  }
  // A high level counts only as the end of a reset; otherwise the line was high already.
  if (state_ != ControllerState::InReset) return;
  events_.line(atNs,
               "hardware reset (reset low for " + durationText(atNs - resetLowSinceNs_) + ")");
  events_.line(
      atNs, "busy for " + durationText(timing::kHardwareResetBusyNs) + ": leaving hardware reset");
  beginBusy(BusyKind::LeavingReset, atNs, timing::kHardwareResetBusyNs);
}

void Controller::logCommand() {
  pending_.logged = true;
  const CommandInfo info = commandInfo(pending_.code);
  events_.line(pending_.atNs, describeCommand(pending_.code, pending_.listed, pending_.count));
  // Warns of a command cut short, such as one that got two of its four parameters. Those two have
  // already taken effect, as parameters are applied one by one.
  if (info.name && info.parameters > 0 &&
      pending_.count < static_cast<std::uint64_t>(info.parameters)) {
    events_.warn(pending_.atNs, "0x" + hexByte(pending_.code) + " ended after " +
                                    std::to_string(pending_.count) + " of its " +
                                    std::to_string(info.parameters) + " parameters");
  }
}

// Harmless to call again: a command that was logged when its last parameter arrived is not logged
// twice.
void Controller::endCommand() {
  if (pending_.open && !pending_.logged) logCommand();
  pending_.open = false;
  ramRun_ = false;
}

void Controller::startCommand(std::uint8_t code, std::uint64_t atNs) {
  // Must come before pending_ is cleared, or the previous command would go unlogged.
  endCommand();
  const CommandInfo info = commandInfo(code);
  pending_ = {};
  pending_.open = true;
  pending_.code = code;
  pending_.expected = info.parameters;
  pending_.atNs = atNs;
  // The command stays open, so that its data bytes are dropped as surplus parameters and not
  // reported as data without a command.
  if (!info.name) {
    events_.warn(atNs, "unknown command 0x" + hexByte(code) + ": its parameters are ignored");
    return;
  }
  switch (code) {
    case command::kSoftwareReset:
      // Busy rises as the frame closes, a moment after the command byte.
      softwareResetAtFrameEnd_ = true;
      endCommand();
      break;
    case command::kMasterActivation:
      // Closing first puts the command's line in the log ahead of the busy line from startUpdate.
      endCommand();
      startUpdate(atNs);
      break;
    case command::kWriteShownRam:
    case command::kWritePreviousRam: {
      // Data bytes are memory content until endCommand clears this. A poor window or counter is
      // only warned about, and the write goes ahead.
      ramRun_ = true;
      ramTarget_ = code == command::kWriteShownRam ? Ram::Shown : Ram::Previous;
      const std::string problem = addressingProblem(registers_);
      if (!problem.empty()) events_.warn(atNs, "0x" + hexByte(code) + ": " + problem);
      break;
    }
    default:
      break;
  }
}

void Controller::writeRam(std::uint8_t value, std::uint64_t atNs) {
  // The log keeps the first few bytes as sent, before any mirroring, while the count goes on for
  // the whole run.
  if (pending_.count < kListedParameters) pending_.listed[pending_.count] = value;
  // With X decreasing the pixels run right to left, the first bit rightmost.
  const std::uint8_t stored =
      (registers_.dataEntryMode & entry::kXIncrements) ? value : reversedBits(value);
  if (!memories_.store(ramTarget_, registers_.xCounter, registers_.yCounter, stored)) {
    events_.repeated(atNs, kBeyondMemory);
  }
  // Steps even when the byte was dropped, so later bytes still land at the addresses their place
  // in the run gives them.
  stepAddressCounters(registers_);
  ++pending_.count;
}

void Controller::parameter(std::uint8_t value, std::uint64_t atNs) {
  if (!pending_.open) {
    events_.repeated(atNs, kDataWithoutCommand);
    return;
  }
  if (pending_.count >= static_cast<std::uint64_t>(pending_.expected)) {
    // An unknown command's parameters were reported with the command.
    if (commandInfo(pending_.code).name) events_.repeated(atNs, kExtraParameter);
    return;
  }
  // No other check bounds this index, so a command's expected count must fit the listed array.
  pending_.listed[pending_.count] = value;
  ++pending_.count;
  // The count has already moved on, so the zero-based index is one less.
  applyParameter(pending_.count - 1, value, atNs);
  if (pending_.count == static_cast<std::uint64_t>(pending_.expected)) logCommand();
}

// Each byte takes effect at once, without waiting for the rest of its command. The index tells
// which part of a register the byte fills.
void Controller::applyParameter(std::uint64_t index, std::uint8_t value, std::uint64_t atNs) {
  Registers &r = registers_;
  switch (pending_.code) {
    case command::kDriverOutputControl:
      if (index == 0) r.gateLines = withLowByte(r.gateLines, value);
      if (index == 1) r.gateLines = withHighBit(r.gateLines, value);
      if (index == 2) r.scanOrder = value;
      break;
    case command::kDeepSleepMode:
      enterDeepSleep(value, atNs);
      break;
    case command::kDataEntryMode:
      r.dataEntryMode = value & entry::kValidBits;
      break;
    case command::kTemperatureSensor:
      r.temperatureSensor = value;
      break;
    case command::kWriteTemperature:
      // Twelve bits in two bytes: the first holds the upper eight, the second's high nibble the
      // lower four. From 0x7FF, the bytes 0x19 and 0x80 give 0x19F and then 0x198.
      if (index == 0)
        r.temperature = static_cast<std::uint16_t>(value << 4 | (r.temperature & 0xF));
      if (index == 1)
        r.temperature = static_cast<std::uint16_t>((r.temperature & 0xFF0) | value >> 4);
      break;
    case command::kUpdateControl1:
      r.updateControl1[index] = value;
      break;
    case command::kUpdateControl2:
      r.updateControl2 = value;
      break;
    case command::kBorderWaveform:
      r.border = value;
      break;
    case command::kRamXWindow:
      // X addresses count bytes of eight pixels, so one parameter each is enough, where Y needs
      // two.
      if (index == 0) r.xStart = value & kXAddressMask;
      if (index == 1) r.xEnd = value & kXAddressMask;
      break;
    case command::kRamYWindow:
      if (index == 0) r.yStart = withLowByte(r.yStart, value);
      if (index == 1) r.yStart = withHighBit(r.yStart, value);
      if (index == 2) r.yEnd = withLowByte(r.yEnd, value);
      if (index == 3) r.yEnd = withHighBit(r.yEnd, value);
      break;
    case command::kRamXCounter:
      r.xCounter = value & kXAddressMask;
      break;
    case command::kRamYCounter:
      if (index == 0) r.yCounter = withLowByte(r.yCounter, value);
      if (index == 1) r.yCounter = withHighBit(r.yCounter, value);
      break;
    default:
      break;
  }
}

void Controller::startSoftwareReset(std::uint64_t atNs) {
  softwareResetAtFrameEnd_ = false;
  // The deep sleep setting is the one register that outlives a software reset, so it is saved
  // around the reload. The memories and the glass are not touched either.
  const std::uint8_t sleepMode = registers_.deepSleepMode;
  loadPowerOnRegisters();
  registers_.deepSleepMode = sleepMode;
  sequencer_.reset();
  events_.line(atNs, "busy for " + durationText(timing::kSoftwareResetBusyNs) + ": software reset");
  beginBusy(BusyKind::SoftwareReset, atNs, timing::kSoftwareResetBusyNs);
}

void Controller::startUpdate(std::uint64_t atNs) {
  const std::uint8_t value = registers_.updateControl2;
  // The result is kept for finishUpdate, which applies it when the busy period ends. Problems
  // found are warnings only; the sequence still runs.
  running_ = sequencer_.run(value, registers_.temperature, settings_, faults_.refreshSlowdown);
  for (const std::string &problem : running_.problems) events_.warn(atNs, problem);
  events_.line(atNs, "busy for " + durationText(running_.durationNs) + ": " + running_.name +
                         " (0x22 " + hexByte(value) + ")");
  beginBusy(BusyKind::Update, atNs, running_.durationNs);
}

void Controller::finishUpdate() {
  const bool mode2 = running_.kind == RefreshKind::Partial;
  // A sequence that does not drive the glass skips the drawing but is still reported below.
  if (running_.drivesGlass) {
    driveGlass(glass_, memories_, mode2, registers_, settings_);
    if (mode2 && settings_.secondMemory == SecondMemoryAfterRefresh::TakesShownImage) {
      // Copied only after the glass is driven, so that driveGlass still gets the previous image as
      // it was before this refresh.
      memories_.copyShownToPrevious();
    }
  }
  // Bytes are ignored while busy: 0x22 still holds what started the activation.
  events_.refreshed({running_.kind, registers_.updateControl2, busyStartNs_, busyUntilNs_, glass_,
                     running_.name, running_.drivesGlass, sequencer_.power(),
                     sequencer_.waveform()});
}

// Normal mode only stores the value and stays awake. An undocumented mode sleeps with its memory
// kept, since only kLoseMemory wipes it.
void Controller::enterDeepSleep(std::uint8_t value, std::uint64_t atNs) {
  registers_.deepSleepMode = value;
  const std::uint8_t mode = value & sleep::kModeBits;
  if (mode == sleep::kNormal) return;
  if (mode != sleep::kKeepMemory && mode != sleep::kLoseMemory) {
    events_.warn(atNs,
                 "deep sleep mode 0x" + hexByte(value) + " is undocumented; sleeping as mode 1");
  }
  if (sequencer_.power().analog) {
    events_.warn(atNs,
                 "deep sleep entered with the analog power on: panel makers ask for a power off "
                 "first (0x22 with bit 0x02, then 0x20)");
  }
  if (mode == sleep::kLoseMemory) memories_.fill(kLostMemory);
  busyKind_ = BusyKind::None;
  // Sleep has no planned end and the busy line stays high. A low and then a high on the reset line
  // brings the controller back.
  busyUntilNs_ = kNever;
  state_ = ControllerState::DeepSleep;
  lines_.controllerBusy(true, atNs);
}

}  // namespace epdemu
