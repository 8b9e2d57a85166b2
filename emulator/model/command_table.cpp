/*
 * Maps a command code to a row that says how many parameters it takes, what it sets off and how to
 * describe it. The apply functions are called once per parameter byte, with its index, and store
 * it straight into the registers. The meaning functions work from the complete parameter bytes as
 * sent and never look at the registers. Values wider than a byte are therefore put together twice,
 * piecemeal in apply and at once in meaning, and the two must agree.
 */
#include "command_table.h"

#include <array>
#include <cstdio>

#include "controller_commands.h"
#include "ram.h"
#include "update_kind.h"

namespace epdemu {

namespace {

using namespace command;

std::uint16_t withLowByte(std::uint16_t value, std::uint8_t low) {
  return static_cast<std::uint16_t>((value & 0x100) | low);
}

std::uint16_t withHighBit(std::uint16_t value, std::uint8_t high) {
  return static_cast<std::uint16_t>((value & 0xFF) | (high & 1u) << 8);
}

// A 9-bit line number as two parameters: low byte, then the high bit.
void setLine(std::uint16_t &line, unsigned index, std::uint8_t value) {
  line = index == 0 ? withLowByte(line, value) : withHighBit(line, value);
}

// Reads the same two-byte form as setLine stores, ignoring all but the lowest bit of the second
// byte.
unsigned line(const std::uint8_t *p) { return p[0] | (p[1] & 1u) << 8; }

// Text beyond 63 characters is cut off by snprintf, so longer descriptions need a larger buffer.
template <typename... Args>
std::string formatted(const char *format, Args... args) {
  char text[64];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

void applyGateLines(Registers &r, unsigned index, std::uint8_t value) {
  if (index < 2) setLine(r.gateLines, index, value);
  if (index == 2) r.scanOrder = value;
}

// The register holds the number of the last line, hence the + 1: bytes 0xF9 0x00 mean 250 lines.
std::string gateLinesMeaning(const std::uint8_t *p) {
  return formatted("%u gate lines", line(p) + 1);
}

// The byte is stored whole; code that needs the mode masks it with sleep::kModeBits.
void applySleep(Registers &r, unsigned, std::uint8_t value) { r.deepSleepMode = value; }

std::string sleepMeaning(const std::uint8_t *p) {
  switch (p[0] & sleep::kModeBits) {
    case sleep::kNormal:
      return "normal mode";
    case sleep::kKeepMemory:
      return "mode 1, memories kept";
    case sleep::kLoseMemory:
      return "mode 2, memories lost";
    default:
      return "undocumented mode";
  }
}

void applyEntryMode(Registers &r, unsigned, std::uint8_t value) {
  r.dataEntryMode = value & entry::kValidBits;
}

std::string entryModeMeaning(const std::uint8_t *p) {
  std::string text = (p[0] & entry::kXIncrements) ? "X increases, " : "X decreases, ";
  text += (p[0] & entry::kYIncrements) ? "Y increases, " : "Y decreases, ";
  text += (p[0] & entry::kYFirst) ? "Y first" : "X first";
  return text;
}

void applySensor(Registers &r, unsigned, std::uint8_t value) { r.temperatureSensor = value; }

std::string sensorMeaning(const std::uint8_t *p) {
  return p[0] == kInternalTemperatureSensor ? "internal sensor" : "external sensor";
}

// Whole degrees, then the fraction in the high nibble: 12 bits in all.
void applyTemperature(Registers &r, unsigned index, std::uint8_t value) {
  // Each byte replaces only its own bits of the 12: 0x19 then 0x80 give 0x19 in the upper eight
  // bits and 8 in the lower four, 0x198.
  r.temperature = index == 0 ? static_cast<std::uint16_t>(value << 4 | (r.temperature & 0xF))
                             : static_cast<std::uint16_t>((r.temperature & 0xFF0) | value >> 4);
}

std::string temperatureMeaning(const std::uint8_t *p) {
  // The first byte is signed and the fraction always adds upwards: 0x19 0x80 is 25 + 8/16 = 25.5,
  // while 0xFF 0x80 is -1 + 0.5 = -0.5.
  return formatted("%.4g degrees C", static_cast<std::int8_t>(p[0]) + (p[1] >> 4) / 16.0);
}

// The index is not checked here: the row's parameter count of 2 keeps it at 0 or 1, because the
// controller drops further bytes before calling apply.
void applyUpdateControl1(Registers &r, unsigned index, std::uint8_t value) {
  r.updateControl1[index] = value;
}

std::string updateControl1Meaning(const std::uint8_t *p) {
  return (p[1] & kSourceS8ToS167) ? "sources S8 to S167" : "sources S0 to S175";
}

void applyUpdateControl2(Registers &r, unsigned, std::uint8_t value) { r.updateControl2 = value; }

std::string updateControl2Meaning(const std::uint8_t *p) { return selectedSequenceName(p[0]); }

void applyBorder(Registers &r, unsigned, std::uint8_t value) { r.border = value; }

void applyXWindow(Registers &r, unsigned index, std::uint8_t value) {
  (index == 0 ? r.xStart : r.xEnd) = value & kXAddressMask;
}

std::string xWindowMeaning(const std::uint8_t *p) {
  return formatted("bytes %u to %u", p[0], p[1]);
}

void applyYWindow(Registers &r, unsigned index, std::uint8_t value) {
  setLine(index < 2 ? r.yStart : r.yEnd, index % 2, value);
}

std::string yWindowMeaning(const std::uint8_t *p) {
  return formatted("lines %u to %u", line(p), line(p + 2));
}

void applyXCounter(Registers &r, unsigned, std::uint8_t value) {
  r.xCounter = value & kXAddressMask;
}

std::string xCounterMeaning(const std::uint8_t *p) { return formatted("byte %u", p[0]); }

void applyYCounter(Registers &r, unsigned index, std::uint8_t value) {
  setLine(r.yCounter, index, value);
}

std::string yCounterMeaning(const std::uint8_t *p) { return formatted("line %u", line(p)); }

using E = CommandEffect;

// clang-format off
constexpr std::array<CommandRow, 16> kCommands = {{
  {kDriverOutputControl,      "driver output control",      3, E::None, applyGateLines, gateLinesMeaning},
  {kDeepSleepMode,            "deep sleep mode",            1, E::DeepSleep, applySleep, sleepMeaning},
  {kDataEntryMode,            "data entry mode",            1, E::None, applyEntryMode, entryModeMeaning},
  {kSoftwareReset,            "software reset",             0, E::SoftwareReset, nullptr, nullptr},
  {kTemperatureSensorSelect,  "temperature sensor",         1, E::None, applySensor, sensorMeaning},
  {kWriteTemperatureRegister, "write temperature register", 2, E::None, applyTemperature, temperatureMeaning},
  {kMasterActivation,         "master activation",          0, E::MasterActivation, nullptr, nullptr},
  {kDisplayUpdateControl1,    "display update control 1",   2, E::None, applyUpdateControl1, updateControl1Meaning},
  {kDisplayUpdateControl2,    "display update control 2",   1, E::None, applyUpdateControl2, updateControl2Meaning},
  {kWriteShownMemory,         "write RAM (shown)",          kMemoryRun, E::MemoryWrite, nullptr, nullptr},
  {kWritePreviousMemory,      "write RAM (previous)",       kMemoryRun, E::MemoryWrite, nullptr, nullptr},
  {kBorderWaveformControl,    "border waveform",            1, E::None, applyBorder, nullptr},
  {kSetMemoryXWindow,         "RAM X window",               2, E::None, applyXWindow, xWindowMeaning},
  {kSetMemoryYWindow,         "RAM Y window",               4, E::None, applyYWindow, yWindowMeaning},
  {kSetMemoryXCounter,        "RAM X counter",              1, E::None, applyXCounter, xCounterMeaning},
  {kSetMemoryYCounter,        "RAM Y counter",              2, E::None, applyYCounter, yCounterMeaning},
}};
// clang-format on

}  // namespace

// The pointer refers to the constant table, so it stays valid for the whole run and the controller
// can keep it while a command collects its parameters. Callers must handle nullptr.
const CommandRow *findCommand(std::uint8_t code) {
  for (const CommandRow &row : kCommands) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

}  // namespace epdemu
