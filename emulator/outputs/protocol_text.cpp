/*
 * Puts a run's protocol events and warnings into English. protocolLine() visits an event with
 * LineOf, whose overloads pass the longer cases to describeCommand(), busyReasonText() and
 * chargeText(). warningText() takes the sentence for one occurrence from once() and adds the
 * number of repeats. cutShort() and interruptedText() belong together: the first decides whether
 * the run ended inside a refresh, the second words it. This code keeps no state between calls.
 */
#include "protocol_text.h"

#include <algorithm>
#include <cstdio>

#include "command_table.h"
#include "controller_commands.h"
#include "link_model.h"
#include "output_text.h"
#include "ram.h"
#include "refresh.h"
#include "update_kind.h"
#include "written_window.h"

namespace emulator {

// Microseconds below one millisecond, milliseconds from there on: 1500 ns gives "1.500 us" and
// 2500000 ns gives "2.500 ms". The choice is made on the whole nanoseconds, so 999999 is still
// "999.999 us".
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
// A line shows the first parameters of a command, the rest as a count.
constexpr unsigned kListedParameters = 8;
}  // namespace

std::string describeCommand(const CommandEvent &command, const ControllerRow &controller) {
  const CommandRow *row = commandsOf(controller).find(command.code);
  const std::uint64_t count = command.count;
  std::string text = "0x" + hexByte(command.code) + " " + (row ? row->name : "unknown command");
  // The minimum is taken in 64 bits and only then narrowed, so a huge count can't wrap to a small
  // one. It also keeps the loop below within the first eight parameters.
  const auto listed = static_cast<unsigned>(std::min<std::uint64_t>(count, kListedParameters));
  // A memory run states its byte count even when it is short or zero; other commands do so only
  // when the list is cut. Ten parameters read as ": 10 bytes: ", eight hex bytes and " ...".
  if ((row && row->parameters == kMemoryRun) || count > kListedParameters) {
    text += ": " + std::to_string(count) + (count == 1 ? " byte" : " bytes");
  }
  if (count == 0) return text;
  text += ":";
  for (unsigned i = 0; i < listed; ++i) text += " " + hexByte(command.parameters[i]);
  if (count > listed) text += " ...";
  // An activation's own description goes before the table's meaning. The meaning is asked for only
  // when exactly the expected number of parameters came, so a command cut short is never
  // interpreted from bytes that were not sent.
  if (command.selects) {
    text += " (" + activationName(*command.selects) + ")";
  } else if (row && row->meaning && count == static_cast<std::uint64_t>(row->parameters)) {
    text += " (" + row->meaning(command.parameters) + ")";
  }
  return text;
}

namespace {

// The fixed reasons return from the switch; only an update leaves it, to be named from the facts
// recorded with the event and followed by its 0x22 value.
std::string busyReasonText(const BusyEvent &busy) {
  switch (busy.reason) {
    case BusyReason::LeavingReset:
      return "leaving hardware reset";
    case BusyReason::SoftwareReset:
      return "software reset";
    case BusyReason::AutoFill:
      return "auto write RAM";
    case BusyReason::Update:
      break;
  }
  const ActivationFacts facts{busy.kind, busy.updateControl2, busy.analogWasOn, busy.powerStaysOn,
                              busy.noWaveformForTemperature};
  return activationName(facts) + " (0x22 " + hexByte(busy.updateControl2) + ")";
}

// nC as mC with three decimals, and as uAh.
std::string charge(std::int64_t nanoCoulombs) {
  // One uAh is 3.6 mC, or 3.6e6 nC, so 7200000 nC reads "7.200 mC (2.00 uAh)".
  char text[64];
  std::snprintf(text, sizeof text, "%.3f mC (%.2f uAh)", static_cast<double>(nanoCoulombs) / 1e6,
                static_cast<double>(nanoCoulombs) / 3.6e6);
  return text;
}

// The unit of e.total depends on the kind: for one activation it is the charge since power-on in
// nC, for the whole run it is the elapsed time in ns.
std::string chargeText(const NoteEvent &e) {
  if (e.kind == NoteKind::ActivationCharge) {
    return "energy estimate: this activation draws " + charge(e.value) + "; " + charge(e.total) +
           " since power-on";
  }
  const double seconds = static_cast<double>(e.total) / 1e9;
  std::string text = "energy estimate: " + charge(e.value) + " in " +
                     secondsText(static_cast<std::uint64_t>(e.total), 1) + " s";
  // Without time or charge there is no average, and the divisions below would have a zero divisor;
  // the text then ends after the totals.
  if (seconds <= 0 || e.value <= 0) return text;
  // mC per second is mA: 36000000 nC in 10 s is 36 / 10 = 3.6 mA, and a 2000 mAh battery then
  // lasts 2000 / 3.6 / 24, about 23 days.
  const double averageMilliAmps = static_cast<double>(e.value) / 1e6 / seconds;
  const double days = e.batteryMilliAmpHours / averageMilliAmps / 24;
  char tail[200];
  std::snprintf(tail, sizeof tail,
                ", on average %.3f mA: repeated at this pace a %u mAh battery lasts %.0f days "
                "(the panel alone; the Pi's own consumption is left out)",
                averageMilliAmps, e.batteryMilliAmpHours, days);
  return text + tail;
}

// One overload for each kind of event, picked by std::visit; an event type that no overload
// accepts fails to compile. The panel is held by reference, so it must outlive the visit.
struct LineOf {
  const PanelRow &panel;

  std::string operator()(const CommandEvent &e) const {
    return describeCommand(e, *panel.controller);
  }
  std::string operator()(const HardwareResetEvent &e) const {
    return "hardware reset (reset low for " + durationText(e.lowForNs) + ")";
  }
  std::string operator()(const BusyEvent &e) const {
    return "busy for " + durationText(e.durationNs) + ": " + busyReasonText(e);
  }
  std::string operator()(const SpiOpenedEvent &e) const {
    return "SPI channel 0 opened at " + std::to_string(e.clockHz) + " Hz";
  }
  std::string operator()(const WindowWrittenEvent &e) const {
    return "window written: " +
           writtenWindowText(e.window, picturedColumns(e.firstVisibleColumn, panel));
  }
  std::string operator()(const NoteEvent &e) const {
    if (e.kind == NoteKind::ActivationCharge || e.kind == NoteKind::RunCharge) {
      return chargeText(e);
    }
    if (e.kind == NoteKind::Panel) {
      return std::string("panel ") + panel.name + ": the " + panelDescription(panel) +
             " (EPD_EMU_MODEL)";
    }
    if (e.kind == NoteKind::SleepWithAnalogOn) {
      return "note: deep sleep entered with the analog power on, as drivers do straight after "
             "F4; no known fact asks for a power off first";
    }
    if (e.kind == NoteKind::LinkModel) {
      const LinkCosts &link = linkCosts(static_cast<Link>(e.value));
      return std::string("link ") + link.name + ": " + link.description;
    }
    // Reached by any note kind not handled above. The value is a 12-bit two's complement number of
    // sixteenths of a degree: 0x190 is 400 / 16 = 25 degrees, and 0xFF0 has its sign bit set, so
    // it is (4080 - 4096) / 16 = -1.
    const auto value = static_cast<std::uint16_t>(e.value);
    char text[160];
    std::snprintf(text, sizeof text,
                  "note: 0x%s with its first parameter only: the temperature register holds "
                  "0x%03X (%.4g degrees C), its low four bits as they were",
                  hexByte(e.code).c_str(), value,
                  ((value & 0x800) ? int{value} - 0x1000 : int{value}) / 16.0);
    return text;
  }
};

// The four window directions have their own sentence; every other value gets the one about the
// counter.
std::string addressingText(std::int64_t fault) {
  switch (static_cast<AddressingFault>(fault)) {
    case AddressingFault::XWindowHighToLow:
      return "X increases but the X window runs from high to low";
    case AddressingFault::XWindowLowToHigh:
      return "X decreases but the X window runs from low to high";
    case AddressingFault::YWindowHighToLow:
      return "Y increases but the Y window runs from high to low";
    case AddressingFault::YWindowLowToHigh:
      return "Y decreases but the Y window runs from low to high";
    case AddressingFault::CounterOutsideWindow:
    case AddressingFault::None:
      break;
  }
  return "the address counter lies outside the window";
}

// The sentence for a single occurrence. What w.value and w.expected hold differs by kind (a
// register value, a count, seconds, a size), so each case must read them as the place that raised
// the warning filled them in.
std::string once(const WarningEvent &w) {
  const std::string code = "0x" + hexByte(w.code);
  // Meant for the kinds whose value is one register byte; those that hold a count or a clock rate
  // use w.value itself, as this cast would cut it to eight bits.
  const auto byte = static_cast<std::uint8_t>(w.value);
  switch (w.kind) {
    case WarningKind::IgnoredInReset:
      return "byte ignored: reset is held low";
    case WarningKind::IgnoredAsleep:
      return "byte ignored: the controller is in deep sleep";
    case WarningKind::IgnoredBusy:
      return "byte ignored: the controller is busy";
    case WarningKind::OutsideFrame:
      return "byte ignored: chip select is high (no frame)";
    case WarningKind::DataWithoutCommand:
      return "data byte ignored: no command before it";
    case WarningKind::ExtraParameter:
      return "parameter ignored: more than the command takes";
    case WarningKind::BeyondMemory:
      return "memory write dropped: the address counter lies beyond the " +
             std::to_string(w.value) + " x " + std::to_string(w.expected) + " memory";
    case WarningKind::UnwiredWrite:
      return "digitalWrite to a pin the panel is not wired to";
    case WarningKind::BusyWrite:
      return "digitalWrite to the busy pin, which the panel drives";
    case WarningKind::BusyAsOutput:
      return "pinMode sets the busy pin as an output; the panel drives it";
    case WarningKind::WrongChannel:
      return "SPI call on a channel other than 0, where the panel is wired";
    case WarningKind::SpiNotOpen:
      return "SPI transfer before wiringPiSPISetup; nothing sent";
    case WarningKind::BadTransfer:
      return "SPI transfer with a negative length or no buffer";
    case WarningKind::BadSpiClock:
      return "wiringPiSPISetup with clock " + std::to_string(w.value) + " Hz";
    case WarningKind::UnknownCommand:
      return "unknown command " + code + ": its parameters are ignored";
    case WarningKind::ShortCommand:
      return code + " ended after " + std::to_string(w.value) + " of its " +
             std::to_string(w.expected) + " parameters";
    case WarningKind::BadAddressing:
      return code + ": " + addressingText(w.value);
    case WarningKind::ResetDuringRefresh:
      return "hardware reset during a refresh: the refresh is abandoned";
    case WarningKind::UnpoweredDisplay:
      return "0x22 value 0x" + hexByte(byte) +
             " displays while the analog power is off and does not switch it on (0x40): nothing "
             "drives the glass";
    case WarningKind::NoWaveform:
      return "0x22 value 0x" + hexByte(byte) +
             " displays with no waveform loaded since reset (0x10 loads one); shown as if one "
             "were";
    case WarningKind::ShortHostWaveform:
      return "0x22 value 0x" + hexByte(byte) + " displays with a host waveform of " +
             std::to_string(w.expected) +
             " bytes (0x32), short of its table's: the bytes not written read as 0";
    case WarningKind::UnbalancedWaveform: {
      char text[200];
      // The drive comes in millionths of a V x s, so 1500000 prints as +1.500; the sign is always
      // shown because it tells the direction of the imbalance.
      std::snprintf(text, sizeof text,
                    "the host waveform's row LUT%lld leaves a net drive of %+.3f V x s on its "
                    "pixels: unbalanced drive leaves charge on the glass, which ages it",
                    static_cast<long long>(w.value), static_cast<double>(w.expected) / 1e6);
      return text;
    }
    case WarningKind::GreysLeft:
      // Here w.value is the number of pixels, so the 0x22 value comes in w.code instead.
      return "0x22 value 0x" + hexByte(w.code) + " asked for black and white and left " +
             std::to_string(w.value) + " pixels of the glass between levels (more than " +
             std::to_string(kBetweenLevels) + " greys from black and from white; the greyest " +
             std::to_string(w.expected) +
             " of 255): the host waveform is too short to carry them from where they started";
    case WarningKind::WaveformForOtherMode:
      return "0x22 value 0x" + hexByte(byte) + " displays in mode " +
             ((byte & update::kDisplayMode2) ? "2" : "1") + " with the waveform loaded for mode " +
             std::to_string(w.expected) + ": the wrong drive for these pixels";
    case WarningKind::NoWaveformForTemperature: {
      const auto sixteenths = static_cast<int>(w.expected);
      // The same sixteenths as in the temperature note, but in whole degrees, with the fraction
      // dropped towards zero: 0x197 is 407 / 16 = 25, and 0xFF8 is -8 / 16 = 0.
      const int degrees = ((sixteenths & 0x800) ? sixteenths - 0x1000 : sixteenths) / 16;
      return "0x22 value 0x" + hexByte(byte) + " displays with the waveform loaded for " +
             std::to_string(degrees) +
             " degrees C, which no waveform range holds: the display is not updated (write "
             "0x1A, or read the sensor with 0x22 bit 0x20, before the load)";
    }
    case WarningKind::UndocumentedSleep:
      return "deep sleep mode 0x" + hexByte(byte) + " is undocumented; sleeping as mode 1";
    case WarningKind::AwakeTooLong:
      return "panel care: awake for more than " + std::to_string(w.value) +
             " s after an update without deep sleep; the panel makers advise deep sleep "
             "(or power off) once an update is done";
    case WarningKind::ManyPartials:
      return "panel care: more than " + std::to_string(w.value) +
             " partial refreshes in a row without a full refresh; ghosts build up until one";
    case WarningKind::FullTooSoon:
      return "panel care: full-screen refresh " +
             secondsText(static_cast<std::uint64_t>(w.value), 1) +
             " s after the one before; the panel makers advise at least " +
             std::to_string(w.expected) + " s between them";
  }
  // The switch has no default, which lets a compiler point out a kind without a case; this line
  // serves values outside the enumeration.
  return "unknown warning";
}

}  // namespace

// Resets and memory fills don't count, only updates. An update from 100 ns lasting 50 ns is cut
// short by an end at 149 but not at 150, when it has just finished.
bool cutShort(const BusyEvent &busy, std::uint64_t endNs) {
  return busy.reason == BusyReason::Update && endNs < busy.atNs + busy.durationNs;
}

std::string interruptedText(const BusyEvent &busy, std::uint64_t endNs) {
  // The minimum keeps the unsigned subtraction from wrapping when the end lies before the start;
  // the text then says 0.000 us.
  return "interrupted: the run ended " + durationText(endNs - std::min(endNs, busy.atNs)) +
         " into the " + durationText(busy.durationNs) + " " + busyReasonText(busy) +
         ", which never finished";
}

std::string protocolLine(const ProtocolEvent &event, const PanelRow &panel) {
  return std::visit(LineOf{panel}, event);
}

std::string demoScriptNote(WarningKind kind) {
  // Other kinds have no note, which the empty string stands for.
  if (kind != WarningKind::FullTooSoon) return "";
  return "expected for the demo: its script is fixed and shows its screens a few seconds apart, "
         "each with a full refresh; a program of your own would space its full refreshes out";
}

std::string warningText(const WarningEvent &warning) {
  std::string text = once(warning);
  // A single occurrence stays without a count; three of them add " (3 times)".
  if (warning.count > 1) text += " (" + std::to_string(warning.count) + " times)";
  return text;
}

}  // namespace emulator
