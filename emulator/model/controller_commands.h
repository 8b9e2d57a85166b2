// The controller's command bytes and the bit fields of their parameters, as
// the panel receives them.
#ifndef EPDEMU_CONTROLLER_COMMANDS_H
#define EPDEMU_CONTROLLER_COMMANDS_H

#include <cstdint>

namespace epdemu {

namespace command {
// The names the driver gives the same bytes.
constexpr std::uint8_t kDriverOutputControl = 0x01;
constexpr std::uint8_t kDeepSleepMode = 0x10;
constexpr std::uint8_t kDataEntryMode = 0x11;
constexpr std::uint8_t kSoftwareReset = 0x12;
constexpr std::uint8_t kTemperatureSensorSelect = 0x18;
constexpr std::uint8_t kWriteTemperatureRegister = 0x1A;
constexpr std::uint8_t kMasterActivation = 0x20;
constexpr std::uint8_t kDisplayUpdateControl1 = 0x21;
constexpr std::uint8_t kDisplayUpdateControl2 = 0x22;
constexpr std::uint8_t kWriteShownMemory = 0x24;
constexpr std::uint8_t kWritePreviousMemory = 0x26;
constexpr std::uint8_t kBorderWaveformControl = 0x3C;
constexpr std::uint8_t kSetMemoryXWindow = 0x44;
constexpr std::uint8_t kSetMemoryYWindow = 0x45;
constexpr std::uint8_t kSetMemoryXCounter = 0x4E;
constexpr std::uint8_t kSetMemoryYCounter = 0x4F;
}  // namespace command

// 0x11: bit 0 X increments, bit 1 Y increments, bit 2 Y steps first.
namespace entry {
constexpr std::uint8_t kXIncrements = 0x01;
constexpr std::uint8_t kYIncrements = 0x02;
constexpr std::uint8_t kYFirst = 0x04;
constexpr std::uint8_t kValidBits = 0x07;
}  // namespace entry

// 0x22: the steps 0x20 runs, in this order from the top bit down.
namespace update {
constexpr std::uint8_t kEnableClock = 0x80;
constexpr std::uint8_t kEnableAnalog = 0x40;
constexpr std::uint8_t kLoadTemperature = 0x20;
constexpr std::uint8_t kLoadWaveform = 0x10;
constexpr std::uint8_t kDisplayMode2 = 0x08;  // for the load and the display
constexpr std::uint8_t kDisplay = 0x04;
constexpr std::uint8_t kDisableAnalog = 0x02;
constexpr std::uint8_t kDisableClock = 0x01;
}  // namespace update

// 0x21, first parameter: one nibble per memory (high: 0x26, low: 0x24).
namespace ram_option {
constexpr std::uint8_t kBypassAsZero = 0x04;
constexpr std::uint8_t kInverse = 0x08;
}  // namespace ram_option

// 0x21, second parameter: source outputs S8 to S167 instead of S0 to S175.
constexpr std::uint8_t kSourceS8ToS167 = 0x80;

// 0x10: the low two bits.
namespace sleep {
constexpr std::uint8_t kNormal = 0x00;
constexpr std::uint8_t kKeepMemory = 0x01;
constexpr std::uint8_t kLoseMemory = 0x03;
constexpr std::uint8_t kModeBits = 0x03;
}  // namespace sleep

constexpr std::uint8_t kInternalTemperatureSensor = 0x80;

}  // namespace epdemu

#endif
