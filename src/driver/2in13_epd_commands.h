// The controller's command bytes and the parameters the driver's sequences and
// its panel rows give them. Private to the driver's sources.
#pragma once

#include <stdint.h>

namespace driver {

// Commands.
constexpr uint8_t kDriverOutputControl = 0x01;
constexpr uint8_t kDeepSleepMode = 0x10;
constexpr uint8_t kDataEntryMode = 0x11;
constexpr uint8_t kSoftwareReset = 0x12;
constexpr uint8_t kTemperatureSensorSelect = 0x18;
constexpr uint8_t kWriteTemperatureRegister = 0x1A;
constexpr uint8_t kMasterActivation = 0x20;
constexpr uint8_t kDisplayUpdateControl1 = 0x21;
constexpr uint8_t kDisplayUpdateControl2 = 0x22;
constexpr uint8_t kWriteShownMemory = 0x24;
constexpr uint8_t kWritePreviousMemory = 0x26;
constexpr uint8_t kBorderWaveformControl = 0x3C;
constexpr uint8_t kSetMemoryXWindow = 0x44;
constexpr uint8_t kSetMemoryYWindow = 0x45;
constexpr uint8_t kSetMemoryXCounter = 0x4E;
constexpr uint8_t kSetMemoryYCounter = 0x4F;

// The two bytes of a line number or other 16-bit parameter.
constexpr uint8_t lowByte(uint16_t value) { return static_cast<uint8_t>(value & 0xFF); }
constexpr uint8_t highByte(uint16_t value) { return static_cast<uint8_t>(value >> 8); }

// Parameters.
constexpr uint8_t kEntryXIncYDec = 0x01;
constexpr uint8_t kEntryXIncYInc = 0x03;
constexpr uint8_t kDeepSleepKeepMemory = 0x01;
constexpr uint8_t kInternalTemperatureSensor = 0x80;
constexpr uint8_t kBorderFollowsWhite = 0x05;
constexpr uint8_t kBorderHeldAtVcom = 0x80;
constexpr uint8_t kBothMemoriesNormal = 0x00;
constexpr uint8_t kRedMemoryBypassedAsZero = 0x40;  // black-and-white memory normal
constexpr uint8_t kSourceOutputsS8ToS167 = 0x80;
constexpr uint8_t kSecondOptionsAsAtPowerOn = 0x00;  // 0x21's second byte as a reset leaves it
// Temperature register: whole degrees, then (on a 12-bit register) the
// fraction's byte.
constexpr uint8_t kHottestWaveformDegrees = 100;
constexpr uint8_t kNoFraction = 0x00;

// Update sequences that kMasterActivation runs, chosen by kDisplayUpdateControl2.
constexpr uint8_t kUpdateFull = 0xF7;
constexpr uint8_t kUpdateFast = 0xC7;
constexpr uint8_t kUpdatePartial = 0xFF;
constexpr uint8_t kLoadMeasuredWaveform = 0xB1;
constexpr uint8_t kLoadWaveformForWrittenTemperature = 0x91;
// The stage bit of a sequence that drives the glass.
constexpr uint8_t kDisplayStage = 0x04;

// A memory byte of eight white pixels.
constexpr uint8_t kWhiteByte = 0xFF;

}  // namespace driver
