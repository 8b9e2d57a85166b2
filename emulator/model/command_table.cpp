/*
 * Describes the display controller's commands as rows of a table: how many parameters each takes,
 * what it sets off, how a parameter is stored in the registers and how the parameters read in
 * words. The apply functions get one byte at a time with its index, while the meaning functions
 * read the parameters as an array, so both sides of a row must agree on the layout. commandsOf
 * builds a CommandTable for each known controller at its first call, and asOn fits the shared rows
 * to that controller.
 */
#include "command_table.h"

#include <cstdio>

#include "controller_commands.h"
#include "update_kind.h"

namespace emulator {

namespace {

using namespace command;

// Replaces the low eight bits and keeps bit 8: 0x127 with 0x05 becomes 0x105. Bits above the ninth
// are cleared.
std::uint16_t withLowByte(std::uint16_t value, std::uint8_t low) {
  return static_cast<std::uint16_t>((value & 0x100) | low);
}

// Takes only the lowest bit of `high`, so 0x027 becomes 0x127 with 0x01 and with 0xFF alike.
std::uint16_t withHighBit(std::uint16_t value, std::uint8_t high) {
  return static_cast<std::uint16_t>((value & 0xFF) | (high & 1u) << 8);
}

// A 9-bit line number as two parameters: low byte, then the high bit.
void setLine(std::uint16_t &line, unsigned index, std::uint8_t value) {
  // The two bytes take effect one by one: after the first, the line has its new low byte and still
  // its old high bit.
  line = index == 0 ? withLowByte(line, value) : withHighBit(line, value);
}

unsigned line(const std::uint8_t *p) { return p[0] | (p[1] & 1u) << 8; }

template <typename... Args>
std::string formatted(const char *format, Args... args) {
  // snprintf cuts a longer text to 63 characters and ends it with a zero. The arguments pass
  // through C varargs, so each must suit its conversion in the format.
  char text[64];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

// The first two parameters are the line number, the third is the scan order; each is stored
// without disturbing the other.
void applyGateLines(Registers &r, const ControllerRow &, unsigned index, std::uint8_t value) {
  if (index < 2) setLine(r.gateLines, index, value);
  if (index == 2) r.scanOrder = value;
}

std::string gateLinesMeaning(const std::uint8_t *p) {
  // The register holds the last line's number, one less than the count: 0x27 0x01 is 295 and reads
  // as 296 gate lines.
  return formatted("%u gate lines", line(p) + 1);
}

void applySourceVoltages(Registers &r, const ControllerRow &, unsigned index, std::uint8_t value) {
  // Relies on an index below the 3 parameters of the command's row.
  r.sourceVoltages[index] = value;
}

void applySleep(Registers &r, const ControllerRow &, unsigned, std::uint8_t value) {
  // Stored whole; sleepMeaning masks the mode bits out for itself.
  r.deepSleepMode = value;
}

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

void applyEntryMode(Registers &r, const ControllerRow &, unsigned, std::uint8_t value) {
  // Bits outside the mask are dropped here, so readers of the register find only the entry mode's
  // own bits.
  r.dataEntryMode = value & entry::kValidBits;
}

std::string entryModeMeaning(const std::uint8_t *p) {
  std::string text = (p[0] & entry::kXIncrements) ? "X increases, " : "X decreases, ";
  text += (p[0] & entry::kYIncrements) ? "Y increases, " : "Y decreases, ";
  text += (p[0] & entry::kYFirst) ? "Y first" : "X first";
  return text;
}

void applySensor(Registers &r, const ControllerRow &, unsigned, std::uint8_t value) {
  r.temperatureSensor = value;
}

std::string sensorMeaning(const std::uint8_t *p) {
  // Only the exact internal value counts as internal; any other byte reads as external.
  return p[0] == kInternalTemperatureSensor ? "internal sensor" : "external sensor";
}

// Whole degrees, then the fraction in the high nibble: 12 bits in all.
void applyTemperature(Registers &r, const ControllerRow &, unsigned index, std::uint8_t value) {
  // Each byte replaces its own part and keeps the other. From 0, the bytes 0x19 0x80 give 0x190
  // and then 0x198, which is 408 sixteenths or 25.5 degrees. The low nibble of the second byte is
  // lost.
  r.temperature = index == 0 ? static_cast<std::uint16_t>(value << 4 | (r.temperature & 0xF))
                             : static_cast<std::uint16_t>((r.temperature & 0xFF0) | value >> 4);
}

std::string temperatureMeaning(const std::uint8_t *p) {
  // The first byte is signed and the fraction is added to it, so 0xE7 0x80 is -25 + 0.5, or -24.5
  // degrees.
  return formatted("%.4g degrees C", static_cast<std::int8_t>(p[0]) + (p[1] >> 4) / 16.0);
}

// An 8-bit register of whole degrees, kept in sixteenths as the 12-bit one.
void applyWholeDegrees(Registers &r, const ControllerRow &, unsigned, std::uint8_t value) {
  // Gives the same 12-bit two's complement as applyTemperature, so readers need not know which
  // register the controller has. For -5 degrees, 0xFB, it is -80 masked to 0xFB0.
  r.temperature = static_cast<std::uint16_t>((static_cast<std::int8_t>(value) * 16) & 0xFFF);
}

std::string wholeDegreesMeaning(const std::uint8_t *p) {
  return formatted("%d degrees C", static_cast<std::int8_t>(p[0]));
}

void applyUpdateControl1(Registers &r, const ControllerRow &, unsigned index, std::uint8_t value) {
  r.updateControl1[index] = value;
}

std::string updateControl1Meaning(const std::uint8_t *p) {
  // Only the second parameter is put into words. For a controller that cannot select the source
  // range, asOn takes this meaning away.
  return (p[1] & kSourceS8ToS167) ? "sources S8 to S167" : "sources S0 to S175";
}

void applyUpdateControl2(Registers &r, const ControllerRow &, unsigned, std::uint8_t value) {
  r.updateControl2 = value;
}

std::string updateControl2Meaning(const std::uint8_t *p) { return selectedSequenceName(p[0]); }

void applyBorder(Registers &r, const ControllerRow &, unsigned, std::uint8_t value) {
  r.border = value;
}

// Parameter 0 is the start and parameter 1 the end, in bytes of eight pixels. The controller's
// mask drops address bits it does not have, while xWindowMeaning shows the bytes as they were
// sent.
void applyXWindow(Registers &r, const ControllerRow &c, unsigned index, std::uint8_t value) {
  (index == 0 ? r.xStart : r.xEnd) = value & c.xAddressMask;
}

std::string xWindowMeaning(const std::uint8_t *p) {
  return formatted("bytes %u to %u", p[0], p[1]);
}

void applyYWindow(Registers &r, const ControllerRow &, unsigned index, std::uint8_t value) {
  // Parameters 0 and 1 are the start and 2 and 3 the end; index % 2 picks the low byte or the high
  // bit within each. Index 3 sets the high bit of yEnd.
  setLine(index < 2 ? r.yStart : r.yEnd, index % 2, value);
}

std::string yWindowMeaning(const std::uint8_t *p) {
  return formatted("lines %u to %u", line(p), line(p + 2));
}

void applyXCounter(Registers &r, const ControllerRow &c, unsigned, std::uint8_t value) {
  // Masked like the window's ends, so that the counter can be compared with them.
  r.xCounter = value & c.xAddressMask;
}

std::string xCounterMeaning(const std::uint8_t *p) { return formatted("byte %u", p[0]); }

void applyYCounter(Registers &r, const ControllerRow &, unsigned index, std::uint8_t value) {
  setLine(r.yCounter, index, value);
}

std::string yCounterMeaning(const std::uint8_t *p) { return formatted("line %u", line(p)); }

void applyDisplayOption(Registers &r, const ControllerRow &, unsigned index, std::uint8_t value) {
  // Of the ten parameters only this byte has an effect on the registers; the others are accepted
  // and leave no trace there.
  if (index == kDisplayOptionPingPongByte) r.pingPong = (value & kPingPong) != 0;
}

std::string displayOptionMeaning(const std::uint8_t *p) {
  return (p[kDisplayOptionPingPongByte] & kPingPong) ? "memory ping-pong on"
                                                     : "memory ping-pong off";
}

std::string autoFillMeaning(const std::uint8_t *p) {
  // Names only the bit the pattern begins with; the other bits of the parameter are not put into
  // words.
  return (p[0] & auto_fill::kFirstStepWhite) ? "pattern starting with a set bit"
                                             : "pattern starting with a clear bit";
}

// VCOM = -value / 40 volts.
std::string vcomMeaning(const std::uint8_t *p) { return formatted("VCOM -%.3f V", p[0] / 40.0); }

using E = CommandEffect;
// Goes through keepsEveryParameter with the real counts, so its value must not be above the
// longest of them.
constexpr int kReadBytes = kMemoryRun;

// clang-format off
constexpr CommandRow kCommands[] = {
  {kDriverOutputControl,      "driver output control",      3, E::None, applyGateLines, gateLinesMeaning},
  {kGateDrivingVoltage,       "gate driving voltage",       1, E::None, nullptr, nullptr},
  {kSourceDrivingVoltage,     "source driving voltage",     3, E::None, applySourceVoltages, nullptr},
  {kProgramInitialCode,       "program initial code OTP",   0, E::None, nullptr, nullptr},
  {kWriteInitialCodeRegister, "write initial code register", 4, E::None, nullptr, nullptr},
  {kReadInitialCodeRegister,  "read initial code register", 0, E::None, nullptr, nullptr},
  {kBoosterSoftStart,         "booster soft start",         4, E::None, nullptr, nullptr},
  {kGateScanStart,            "gate scan start position",   2, E::None, nullptr, nullptr},
  {kDeepSleepMode,            "deep sleep mode",            1, E::DeepSleep, applySleep, sleepMeaning},
  {kDataEntryMode,            "data entry mode",            1, E::None, applyEntryMode, entryModeMeaning},
  {kSoftwareReset,            "software reset",             0, E::SoftwareReset, nullptr, nullptr},
  {kHighVoltageReadyDetection, "HV ready detection",        1, E::None, nullptr, nullptr},
  {kSupplyVoltageDetection,   "VCI detection",              1, E::None, nullptr, nullptr},
  {kTemperatureSensorSelect,  "temperature sensor",         1, E::None, applySensor, sensorMeaning},
  {kWriteTemperatureRegister, "write temperature register", 2, E::None, applyTemperature, temperatureMeaning, 1},
  {kReadTemperatureRegister,  "read temperature register",  kReadBytes, E::None, nullptr, nullptr},
  {kWriteExternalSensor,      "write to external sensor",   3, E::None, nullptr, nullptr},
  {kMasterActivation,         "master activation",          0, E::MasterActivation, nullptr, nullptr},
  {kDisplayUpdateControl1,    "display update control 1",   2, E::None, applyUpdateControl1, updateControl1Meaning},
  {kDisplayUpdateControl2,    "display update control 2",   1, E::None, applyUpdateControl2, updateControl2Meaning},
  {kWriteShownMemory,         "write RAM (shown)",          kMemoryRun, E::MemoryWrite, nullptr, nullptr},
  {kWritePreviousMemory,      "write RAM (previous)",       kMemoryRun, E::MemoryWrite, nullptr, nullptr},
  {kReadMemory,               "read RAM",                   kReadBytes, E::None, nullptr, nullptr},
  {kVcomSense,                "VCOM sense",                 0, E::None, nullptr, nullptr},
  {kVcomSenseDuration,        "VCOM sense duration",        1, E::None, nullptr, nullptr},
  {kProgramVcom,              "program VCOM OTP",           0, E::None, nullptr, nullptr},
  {kVcomControl,              "VCOM control",               2, E::None, nullptr, nullptr},
  {kWriteVcom,                "write VCOM register",        1, E::None, nullptr, vcomMeaning},
  {kReadDisplayOption,        "read OTP display option",    kReadBytes, E::None, nullptr, nullptr},
  {kReadUserId,               "read user ID",               kReadBytes, E::None, nullptr, nullptr},
  {kReadStatus,               "read status bits",           kReadBytes, E::None, nullptr, nullptr},
  {kProgramWaveform,          "program waveform OTP",       0, E::None, nullptr, nullptr},
  {kLoadWaveformFromOtp,      "load waveform OTP",          0, E::None, nullptr, nullptr},
  {kWriteWaveform,            "write LUT register",         kController176x296.waveformBytes, E::WaveformWrite, nullptr, nullptr},
  {kCrcCalculation,           "CRC calculation",            0, E::None, nullptr, nullptr},
  {kReadCrcStatus,            "read CRC status",            kReadBytes, E::None, nullptr, nullptr},
  {kProgramOtpSelection,      "program OTP selection",      0, E::None, nullptr, nullptr},
  {kWriteDisplayOption,       "write display option",       10, E::None, applyDisplayOption, displayOptionMeaning},
  {kWriteUserId,              "write user ID",              10, E::None, nullptr, nullptr},
  {kOtpProgramMode,           "OTP program mode",           1, E::None, nullptr, nullptr},
  {kDummyLinePeriod,          "dummy line period",          1, E::None, nullptr, nullptr},
  {kGateLineWidth,            "gate line width",            1, E::None, nullptr, nullptr},
  {kBorderWaveformControl,    "border waveform",            1, E::None, applyBorder, nullptr},
  {kEndOption,                "end option",                 1, E::None, nullptr, nullptr},
  {kReadMemoryOption,         "read RAM option",            1, E::None, nullptr, nullptr},
  {kSetMemoryXWindow,         "RAM X window",               2, E::None, applyXWindow, xWindowMeaning},
  {kSetMemoryYWindow,         "RAM Y window",               4, E::None, applyYWindow, yWindowMeaning},
  {kAutoFillPreviousMemory,   "auto write RAM (previous)",  1, E::AutoFill, nullptr, autoFillMeaning},
  {kAutoFillShownMemory,      "auto write RAM (shown)",     1, E::AutoFill, nullptr, autoFillMeaning},
  {kSetMemoryXCounter,        "RAM X counter",              1, E::None, applyXCounter, xCounterMeaning},
  {kSetMemoryYCounter,        "RAM Y counter",              2, E::None, applyYCounter, yCounterMeaning},
  {kAnalogBlockControl,       "analog block control",       1, E::None, nullptr, nullptr},
  {kDigitalBlockControl,      "digital block control",      1, E::None, nullptr, nullptr},
  {kNop,                      "NOP",                        0, E::None, nullptr, nullptr},
};
// clang-format on

// The controller's own counts over the table's, and its temperature register.
CommandRow asOn(CommandRow row, const ControllerRow &controller) {
  // The row is a copy, so the shared table keeps its own count for the other controllers. If a
  // code is listed twice, the later entry holds.
  for (int i = 0; i < controller.otherCountsSize; ++i) {
    if (controller.otherCounts[i].code == row.code)
      row.parameters = controller.otherCounts[i].parameters;
  }
  // Comes after the loop, so the controller's waveform length wins over a count listed for the
  // same code.
  if (row.code == kWriteWaveform) row.parameters = controller.waveformBytes;
  // Only the words go: the parameters are still stored by applyUpdateControl1.
  if (row.code == kDisplayUpdateControl1 && !controller.sourceRangeSelect) row.meaning = nullptr;
  if (row.code == kWriteTemperatureRegister &&
      controller.temperature == TemperatureRegister::WholeDegrees) {
    // Replaces the count as well as both functions, whatever the loop above set. The table's last
    // value for this command, 1, is not carried over, so that member falls back to its default.
    row = {row.code, row.name, 1, row.effect, applyWholeDegrees, wholeDegreesMeaning};
  }
  return row;
}

// Finds the longest parameter count in the table and among the controllers' waveforms while
// compiling. It asks for equality, so kMostParameters has to follow when the longest command grows
// and also when it shrinks.
constexpr bool keepsEveryParameter() {
  int most = 0;
  for (const CommandRow &row : kCommands) most = row.parameters > most ? row.parameters : most;
  for (const ControllerRow *controller : kControllers) {
    most = controller->waveformBytes > most ? controller->waveformBytes : most;
  }
  return most == static_cast<int>(kMostParameters);
}
static_assert(keepsEveryParameter(), "kMostParameters is the longest command's count");

}  // namespace

CommandTable::CommandTable(const ControllerRow &controller) {
  for (const CommandRow &row : kCommands) {
    const CommandRow own = asOn(row, controller);
    // A controller removes a command from the shared table by listing kNotACommand as its count;
    // find then returns null for that code.
    if (own.parameters != kNotACommand) rows_.push_back(own);
  }
}

const CommandRow *CommandTable::find(std::uint8_t code) const {
  for (const CommandRow &row : rows_) {
    // The pointer leads into rows_, so it is good only as long as this table lives.
    if (row.code == code) return &row;
  }
  return nullptr;
}

const CommandTable &commandsOf(const ControllerRow &controller) {
  // Built once, at the first call, and kept until the program ends, so references to a table and
  // pointers to its rows stay valid between calls.
  static const std::vector<CommandTable> tables = [] {
    std::vector<CommandTable> made;
    for (const ControllerRow *known : kControllers) made.emplace_back(*known);
    return made;
  }();
  for (std::size_t i = 0; i < std::size(kControllers); ++i) {
    // The tables were made in the order of kControllers, so one index serves both. The match is by
    // address: a copy of a controller's row is not recognised and gets the first table, as an
    // unknown controller does.
    if (kControllers[i] == &controller) return tables[i];
  }
  return tables.front();
}

}  // namespace emulator
