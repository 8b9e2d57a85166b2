/*
 * Puts controller commands into words for the log. describeCommand looks up the name and expected
 * parameter count in commandInfo, lists the bytes, and asks meaning() for an explanation only when
 * the count is exactly the expected one. That check is what keeps meaning() and its helpers inside
 * the parameter array.
 */
#include "protocol_text.h"

#include <algorithm>
#include <cstdio>

#include "controller_commands.h"
#include "output_text.h"
#include "update_kind.h"

namespace epdemu {

// The counts here must cover each index that meaning() reads for the same code: the Y window, for
// instance, reads p[3] and so needs its 4. An unknown code returns a null name, which callers must
// test before use.
CommandInfo commandInfo(std::uint8_t code) {
  switch (code) {
    case command::kDriverOutputControl:
      return {"driver output control", 3};
    case command::kDeepSleepMode:
      return {"deep sleep mode", 1};
    case command::kDataEntryMode:
      return {"data entry mode", 1};
    case command::kSoftwareReset:
      return {"software reset", 0};
    case command::kTemperatureSensor:
      return {"temperature sensor", 1};
    case command::kWriteTemperature:
      return {"write temperature register", 2};
    case command::kMasterActivation:
      return {"master activation", 0};
    case command::kUpdateControl1:
      return {"display update control 1", 2};
    case command::kUpdateControl2:
      return {"display update control 2", 1};
    case command::kWriteShownRam:
      return {"write RAM (shown)", kRamRun};
    case command::kWritePreviousRam:
      return {"write RAM (previous)", kRamRun};
    case command::kBorderWaveform:
      return {"border waveform", 1};
    case command::kRamXWindow:
      return {"RAM X window", 2};
    case command::kRamYWindow:
      return {"RAM Y window", 4};
    case command::kRamXCounter:
      return {"RAM X counter", 1};
    case command::kRamYCounter:
      return {"RAM Y counter", 2};
    default:
      return {nullptr, 0};
  }
}

std::string durationText(std::uint64_t ns) {
  char text[32];
  if (ns < 1'000'000) {
    std::snprintf(text, sizeof text, "%.3f us", static_cast<double>(ns) / 1e3);
  } else {
    std::snprintf(text, sizeof text, "%.3f ms", static_cast<double>(ns) / 1e6);
  }
  return text;
}

namespace {

// A nine-bit line number, low byte first; the other bits of the second byte are ignored. Bytes 2C
// 01 give 0x2C + 256 = 300.
unsigned line(const std::uint8_t *p) { return p[0] | (p[1] & 1u) << 8; }

std::string entryModeMeaning(std::uint8_t mode) {
  std::string text = (mode & entry::kXIncrements) ? "X increases, " : "X decreases, ";
  text += (mode & entry::kYIncrements) ? "Y increases, " : "Y decreases, ";
  text += (mode & entry::kYFirst) ? "Y first" : "X first";
  return text;
}

std::string sleepMeaning(std::uint8_t value) {
  // Masked first, so bits outside the mode field do not change the answer.
  switch (value & sleep::kModeBits) {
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

// What the complete parameters mean, where that is more than their bytes.
std::string meaning(std::uint8_t code, const std::uint8_t *p) {
  char text[64];
  switch (code) {
    case command::kDriverOutputControl:
      // The register holds the count less one: F9 00 reads as 249 and is reported as 250 gate
      // lines.
      std::snprintf(text, sizeof text, "%u gate lines", line(p) + 1);
      return text;
    case command::kDeepSleepMode:
      return sleepMeaning(p[0]);
    case command::kDataEntryMode:
      return entryModeMeaning(p[0]);
    case command::kTemperatureSensor:
      return p[0] == kInternalTemperatureSensor ? "internal sensor" : "external sensor";
    case command::kWriteTemperature:
      // The first byte is signed whole degrees, the high nibble of the second adds sixteenths. 19
      // 80 gives 25 + 8/16 = 25.5; FF 80 gives -1 + 0.5 = -0.5.
      std::snprintf(text, sizeof text, "%.4g degrees C",
                    static_cast<std::int8_t>(p[0]) + (p[1] >> 4) / 16.0);
      return text;
    case command::kUpdateControl1:
      return (p[1] & kSourceS8ToS167) ? "sources S8 to S167" : "sources S0 to S175";
    case command::kUpdateControl2:
      return selectedSequenceName(p[0]);
    case command::kRamXWindow:
      std::snprintf(text, sizeof text, "bytes %u to %u", p[0], p[1]);
      return text;
    case command::kRamYWindow:
      std::snprintf(text, sizeof text, "lines %u to %u", line(p), line(p + 2));
      return text;
    case command::kRamXCounter:
      std::snprintf(text, sizeof text, "byte %u", p[0]);
      return text;
    case command::kRamYCounter:
      std::snprintf(text, sizeof text, "line %u", line(p));
      return text;
    default:
      return {};
  }
}

}  // namespace

std::string describeCommand(std::uint8_t code, const std::uint8_t *parameters,
                            std::uint64_t count) {
  const CommandInfo info = commandInfo(code);
  std::string text = "0x" + hexByte(code) + " " + (info.name ? info.name : "unknown command");
  // Capped while still 64 bits wide, so a huge count cannot wrap when narrowed. The caller's array
  // needs to hold only the first eight bytes of a longer run.
  const auto listed = static_cast<unsigned>(std::min<std::uint64_t>(count, kListedParameters));
  // A memory run states its length even when it is 0 or short; other commands do so only when some
  // bytes go unlisted.
  if (info.parameters == kRamRun || count > kListedParameters) {
    text += ": " + std::to_string(count) + (count == 1 ? " byte" : " bytes");
  }
  if (count == 0) return text;
  text += ":";
  for (unsigned i = 0; i < listed; ++i) text += " " + hexByte(parameters[i]);
  if (count > listed) text += " ...";
  // Too few or too many parameters are listed without an explanation. The test for more than 0
  // also rules out kRamRun, which is -1.
  if (info.name && info.parameters > 0 && count == static_cast<std::uint64_t>(info.parameters)) {
    const std::string said = meaning(code, parameters);
    if (!said.empty()) text += " (" + said + ")";
  }
  return text;
}

}  // namespace epdemu
