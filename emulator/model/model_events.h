// What the model tells its outputs, as facts with their data: the outputs
// alone turn them into words.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "command_table.h"
#include "controller_commands.h"
#include "emulator_types.h"

namespace emulator {

// A command and the parameters (or memory bytes) that followed it: every
// parameter a command takes; of a memory write or read, the first as many,
// the rest counted.
struct CommandEvent {
  std::uint64_t atNs = 0;
  std::uint8_t code = 0;
  std::uint64_t count = 0;
  std::uint8_t parameters[kMostParameters] = {};
  // 0x22: what an activation now would do, as the controller judges it.
  std::optional<ActivationFacts> selects = std::nullopt;
};

// 0x10 with a mode other than normal: the controller sleeps until a reset.
inline bool entersDeepSleep(const CommandEvent &sent) {
  return sent.code == command::kDeepSleepMode && sent.count > 0 &&
         (sent.parameters[0] & sleep::kModeBits) != sleep::kNormal;
}

// Reset released after being held low.
struct HardwareResetEvent {
  std::uint64_t atNs = 0;
  std::uint64_t lowForNs = 0;
};

enum class BusyReason { LeavingReset, SoftwareReset, Update, AutoFill };

struct BusyEvent {
  std::uint64_t atNs = 0;
  std::uint64_t durationNs = 0;
  BusyReason reason = BusyReason::LeavingReset;
  RefreshKind kind = RefreshKind::LoadOnly;  // for an update
  std::uint8_t updateControl2 = 0;           // for an update
  bool powerStaysOn = false;                 // for an update: analog power on after it
  bool analogWasOn = false;                  // for an update: analog power on before it
  bool noWaveformForTemperature = false;     // for an update: nothing displayed for it
};

struct SpiOpenedEvent {
  std::uint64_t atNs = 0;
  std::uint32_t clockHz = 0;
};

// A memory write ended, having stored what the window holds.
struct WindowWrittenEvent {
  std::uint64_t atNs = 0;  // its command byte
  WrittenWindow window;
  int firstVisibleColumn = 0;  // as a refresh now would show the glass
};

// Worth knowing and no fault.
enum class NoteKind {
  Panel,                  // the panel the run emulates
  ShortTemperatureWrite,  // value: the temperature register after it
  LinkModel,              // value: the Link the virtual clock charges
  ActivationCharge,       // value: its charge in nC, total: since power-on
  RunCharge,              // value: the charge since power-on in nC, total: the run's ns
  SleepWithAnalogOn,      // deep sleep entered with the analog power still on
};

struct NoteEvent {
  std::uint64_t atNs = 0;
  NoteKind kind = NoteKind::ShortTemperatureWrite;
  std::uint8_t code = 0;
  std::int64_t value = 0;
  std::int64_t total = 0;
  std::uint32_t batteryMilliAmpHours = 0;  // for a run's charge
};

using ProtocolEvent = std::variant<CommandEvent, HardwareResetEvent, BusyEvent, SpiOpenedEvent,
                                   WindowWrittenEvent, NoteEvent>;

inline std::uint64_t eventTime(const ProtocolEvent &event) {
  return std::visit([](const auto &e) { return e.atNs; }, event);
}

enum class WarningKind {
  // Per byte or per call; a run of the same kind and data is one warning.
  IgnoredInReset,
  IgnoredAsleep,
  IgnoredBusy,
  OutsideFrame,
  DataWithoutCommand,
  ExtraParameter,
  BeyondMemory,
  UnwiredWrite,
  BusyWrite,
  BusyAsOutput,
  WrongChannel,
  SpiNotOpen,
  BadTransfer,
  // Once each time.
  BadSpiClock,     // value: the clock asked for
  UnknownCommand,  // code
  ShortCommand,    // code, value: parameters given, expected
  BadAddressing,   // code, value: the AddressingFault
  ResetDuringRefresh,
  UnpoweredDisplay,          // value: 0x22's value
  NoWaveform,                // value: 0x22's value
  ShortHostWaveform,         // value: 0x22's value, expected: the bytes 0x32 was given
  UnbalancedWaveform,        // value: the row, expected: its net drive in mV x ms
  GreysLeft,                 // code: 0x22's value, value: pixels left grey, expected: greyest
  WaveformForOtherMode,      // value: 0x22's value, expected: the mode it was loaded for
  NoWaveformForTemperature,  // value: 0x22's value, expected: the temperature register
  UndocumentedSleep,         // value: 0x10's parameter
  // Panel care.
  AwakeTooLong,  // value: the limit in seconds
  ManyPartials,  // value: the limit
  FullTooSoon,   // value: ns since the last full-screen refresh, expected: the limit in seconds
};

// Whether a run of this kind with the same data is told as one warning.
constexpr bool coalesced(WarningKind kind) { return kind <= WarningKind::BadTransfer; }

struct WarningEvent {
  std::uint64_t atNs = 0;
  WarningKind kind = WarningKind::IgnoredBusy;
  std::uint8_t code = 0;
  std::int64_t value = 0;
  std::int64_t expected = 0;
  std::uint64_t count = 1;  // how many times in a row

  bool sameAs(const WarningEvent &other) const {
    return kind == other.kind && code == other.code && value == other.value &&
           expected == other.expected;
  }
};

}  // namespace emulator
