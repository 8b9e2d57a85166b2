// The controller's command bytes and the bit fields of their parameters, as
// the panel receives them.
#pragma once

#include <cstdint>

namespace emulator {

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

// The rest of the controller's command table, which other drivers send.
constexpr std::uint8_t kGateDrivingVoltage = 0x03;
constexpr std::uint8_t kSourceDrivingVoltage = 0x04;
constexpr std::uint8_t kProgramInitialCode = 0x08;
constexpr std::uint8_t kWriteInitialCodeRegister = 0x09;
constexpr std::uint8_t kReadInitialCodeRegister = 0x0A;
constexpr std::uint8_t kBoosterSoftStart = 0x0C;
constexpr std::uint8_t kGateScanStart = 0x0F;
constexpr std::uint8_t kHighVoltageReadyDetection = 0x14;
constexpr std::uint8_t kSupplyVoltageDetection = 0x15;
constexpr std::uint8_t kReadTemperatureRegister = 0x1B;
constexpr std::uint8_t kWriteExternalSensor = 0x1C;
constexpr std::uint8_t kReadMemory = 0x27;
constexpr std::uint8_t kVcomSense = 0x28;
constexpr std::uint8_t kVcomSenseDuration = 0x29;
constexpr std::uint8_t kProgramVcom = 0x2A;
constexpr std::uint8_t kVcomControl = 0x2B;
constexpr std::uint8_t kWriteVcom = 0x2C;
constexpr std::uint8_t kReadDisplayOption = 0x2D;
constexpr std::uint8_t kReadUserId = 0x2E;
constexpr std::uint8_t kReadStatus = 0x2F;
constexpr std::uint8_t kProgramWaveform = 0x30;
constexpr std::uint8_t kLoadWaveformFromOtp = 0x31;
constexpr std::uint8_t kWriteWaveform = 0x32;
constexpr std::uint8_t kCrcCalculation = 0x34;
constexpr std::uint8_t kReadCrcStatus = 0x35;
constexpr std::uint8_t kProgramOtpSelection = 0x36;
constexpr std::uint8_t kWriteDisplayOption = 0x37;
constexpr std::uint8_t kWriteUserId = 0x38;
constexpr std::uint8_t kOtpProgramMode = 0x39;
constexpr std::uint8_t kEndOption = 0x3F;
constexpr std::uint8_t kReadMemoryOption = 0x41;
constexpr std::uint8_t kAutoFillPreviousMemory = 0x46;
constexpr std::uint8_t kAutoFillShownMemory = 0x47;
constexpr std::uint8_t kNop = 0x7F;
// Not in the datasheet's table, sent by drivers written for earlier
// controllers of the class.
constexpr std::uint8_t kDummyLinePeriod = 0x3A;
constexpr std::uint8_t kGateLineWidth = 0x3B;
constexpr std::uint8_t kAnalogBlockControl = 0x74;
constexpr std::uint8_t kDigitalBlockControl = 0x7E;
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

// 0x37, sixth parameter: the memories swap roles after each mode-2 display.
constexpr unsigned kDisplayOptionPingPongByte = 5;
constexpr std::uint8_t kPingPong = 0x40;

// 0x46 and 0x47: the value of the first step, then the step height and width
// as codes (8, 16, 32, ... gates or sources; the largest code the whole memory).
namespace auto_fill {
constexpr std::uint8_t kFirstStepWhite = 0x80;
constexpr unsigned kHeightShift = 4;
constexpr std::uint8_t kCodeBits = 0x07;
constexpr unsigned kSmallestStep = 8;
}  // namespace auto_fill

}  // namespace emulator
