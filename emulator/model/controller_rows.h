// The controllers of the family, one row each: what a controller is whatever
// glass it drives. Written from the facts pages (../shared/panel-facts.md,
// Table 4, and controller-facts.md), apart from the driver, so that a driver
// that assumes the wrong controller is caught rather than agreed with. How
// sure each value is: DS the datasheet (as the facts pages quote it), DA
// independent drivers agree, SS a single source, INF our reading.
#pragma once

#include <cstdint>
#include <iterator>

#include "controller_commands.h"
#include "emulator_types.h"

namespace emulator {

// How 0x1A's parameters fill the temperature register. The model keeps the
// register in sixteenths of a degree (12 bits, two's complement) either way.
enum class TemperatureRegister {
  Sixteenths,    // two parameters: whole degrees, then the sixteenths in the high nibble
  WholeDegrees,  // one parameter: 8 bits of whole degrees
};

// A command whose parameter count differs from the command table's, or that
// the controller does not have.
struct CommandCount {
  std::uint8_t code;
  int parameters;  // kNotACommand: warned as an unknown command
};
constexpr int kNotACommand = -2;

struct ControllerRow {
  const char *name;  // "176x296": its memory, sources x gates
  int sources;       // source outputs, one memory column each
  int gates;         // gate outputs, one memory line each
  // Bits kept by the window (0x44, 0x45) and counter (0x4E, 0x4F)
  // registers: values past the memory are representable, and dropped on write.
  std::uint8_t xAddressMask;
  std::uint16_t yAddressMask;
  Registers powerOn;       // what power-on and a hardware reset load
  bool sourceRangeSelect;  // 0x21's second byte, bit 7: sources S8 to S167 only
  TemperatureRegister temperature;
  int waveformBytes;                // 0x32's parameters
  const CommandCount *otherCounts;  // where the command table differs
  int otherCountsSize;
  const char *provenance;  // where the values come from, and how sure they are

  constexpr int lineBytes() const { return sources / kColumnsPerByte; }
};

namespace detail {
// The family's power-on values (DS: every variant of Table 4 the same) with a
// variant's gate count, windows and temperature register.
constexpr Registers powerOnRegisters(std::uint16_t gateLines, std::uint8_t xEnd, std::uint16_t yEnd,
                                     std::uint16_t temperature) {
  Registers r{};
  r.gateLines = gateLines;
  r.dataEntryMode = entry::kXIncrements | entry::kYIncrements;
  r.xEnd = xEnd;
  r.yEnd = yEnd;
  r.border = 0xC0;             // high impedance
  r.sourceVoltages[0] = 0x41;  // VSH1 15 V
  r.sourceVoltages[1] = 0xA8;  // VSH2 5 V
  r.sourceVoltages[2] = 0x32;  // VSL -15 V
  r.updateControl2 = 0xFF;
  r.temperatureSensor = 0x48;  // the external sensor
  r.temperature = temperature;
  return r;
}
constexpr std::uint16_t sixteenthsOf(int wholeDegrees) {
  return static_cast<std::uint16_t>(wholeDegrees * 16);
}
}  // namespace detail

// The X registers of every variant are modelled 6 bits wide, as they have
// been since the model's first version (the facts page gives the 176x296's
// XSA/XEA as 5 bits; no byte a driver sends below 32 tells them apart).
// 0x0F is kept on the 400x300: it shares the 176x296's cascade, which the
// 200x200 lacks with it (the facts page leaves it open).
inline constexpr CommandCount kController200x200Counts[] = {
    {command::kDisplayUpdateControl1, 1},
    {command::kGateScanStart, kNotACommand},
};

// clang-format off
inline constexpr ControllerRow kController176x296 = {
    "176x296", 176, 296, 0x3F, 0x1FF,
    detail::powerOnRegisters(0x127, 0x15, 0x127, 0x7FF),
    true, TemperatureRegister::Sixteenths, 153, nullptr, 0,
    "DS: memory, power-on values, 0x21's source range, 0x1A, 0x32, commands"};

inline constexpr ControllerRow kController200x200 = {
    "200x200", 200, 200, 0x3F, 0x1FF,
    detail::powerOnRegisters(0x0C7, 0x18, 0x0C7, 0x7FF),
    false, TemperatureRegister::Sixteenths, 153,
    kController200x200Counts, static_cast<int>(std::size(kController200x200Counts)),
    "DS: memory, 0x01, a one-byte 0x21, no 0x0F, 0x1A, 0x32; SS: the windows' power-on "
    "values (the facts page's correction of a datasheet that prints the 176x296's); INF: the "
    "address widths, as the 176x296's"};

inline constexpr ControllerRow kController400x300 = {
    "400x300", 400, 300, 0x3F, 0x1FF,
    detail::powerOnRegisters(0x12B, 0x31, 0x12B, detail::sixteenthsOf(0x7F)),
    false, TemperatureRegister::WholeDegrees, 227, nullptr, 0,
    "DS: memory, X 6 bits, power-on values, an 8-bit temperature register, 0x32; 0x21's "
    "second byte is undecoded (kept, no source range); INF: 0x1A takes one byte, 0x0F is "
    "there"};
// clang-format on

inline constexpr const ControllerRow *kControllers[] = {&kController176x296, &kController200x200,
                                                        &kController400x300};

}  // namespace emulator
