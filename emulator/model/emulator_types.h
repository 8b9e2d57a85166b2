// Plain records shared by the emulator's model, its outputs and its users.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "board_call.h"

namespace emulator {

constexpr int kColumnsPerByte = 8;

// The panel a record is for (panel_rows.h): its sizes come from its row.
struct PanelRow;

// Bytes of a panel's lines, as many as its row makes them; filled as an
// array is.
class PanelBytes : public std::vector<std::uint8_t> {
 public:
  using std::vector<std::uint8_t>::vector;
  void fill(std::uint8_t value) { std::fill(begin(), end(), value); }
};

// The panel's part of a memory: its lines of the bytes that hold the glass's
// columns, line after line (4000 bytes on the 2.13-inch panel).
struct Frame : PanelBytes {
  Frame();  // the default panel's, all 0
  explicit Frame(const PanelRow &panel);
};

enum class Pacing { Instant, RealTime };

// The link whose costs the virtual clock charges (see link_model.h).
enum class Link { KernelChipSelect, BackendChipSelect, Ideal };

// How the pictures hold the glass (see glass_render.h).
enum class View { Landscape, Portrait };

// What a mode-2 (differential) refresh leaves in the second memory: the image
// just shown; what it held; the two memories exchanged; exchanged only while
// the display option (0x37) turns the controller's ping-pong on.
enum class SecondMemoryAfterRefresh { TakesShownImage, Untouched, Swapped, PingPongOption };

// What both memories hold at power-on and after deep sleep mode 2, which the
// datasheet leaves undefined.
enum class PowerOnMemory { Black, White, Noise };

// The panel-care checks (see panel_care.h); 0 turns a check off.
struct PanelCareLimits {
  std::uint32_t awakeSeconds = 0;    // awake after an update without deep sleep
  std::uint32_t partialsInARow = 0;  // partial refreshes without a full one
  std::uint32_t fullGapSeconds = 0;  // between the starts of full-screen refreshes
};

// Typical currents of the panel in each state, in uA (the panel's row gives
// them; see docs/emulator-model.md for their sources).
struct PanelCurrents {
  std::uint32_t deepSleepMicroAmps = 0;  // deep sleep mode 1
  std::uint32_t idleMicroAmps = 0;       // awake, clocks and analog power off
  std::uint32_t clockOnMicroAmps = 0;    // the controller running, analog power off
  std::uint32_t analogOnMicroAmps = 0;   // the analog power on, the glass not driven
  std::uint32_t drivingMicroAmps = 0;    // the glass being driven
};

// How long an activation spent in each of its kinds of step, in ms.
struct StepTimes {
  std::uint64_t clockMs = 0;    // loads and temperature reads
  std::uint64_t analogMs = 0;   // switching the analog power on or off
  std::uint64_t drivingMs = 0;  // the display step
};

struct Settings {
  // The default panel's defaults: its times, currents, first column and second memory.
  Settings();
  // Another panel's: a panel's defaults come with it, so choose it here.
  explicit Settings(const PanelRow &row);

  const PanelRow *panel;
  std::string outputDir;  // empty: no files written
  Pacing pacing = Pacing::Instant;
  Link link = Link::KernelChipSelect;  // as the Pi instructions set the board up
  bool trace = false;                  // VCD trace of the lines, bit level
  int scale = 1;                       // PNG pixels per panel pixel
  View view = View::Landscape;
  // Whole sequences of power on, refresh and power off (F7, a fast C7, FF),
  // as drivers' authors measured them on the panel (see its row); the display
  // step alone is the rest.
  std::uint32_t fullRefreshMs;
  std::uint32_t fastRefreshMs;
  std::uint32_t partialRefreshMs;
  SecondMemoryAfterRefresh secondMemory;
  PowerOnMemory powerOnMemory = PowerOnMemory::Black;
  std::uint32_t loadOnlyMs;  // 0x22 sequences that load but display nothing (B1, 91)
  std::uint32_t powerOnMs;
  std::uint32_t powerOffMs;
  // The frame rates of a host waveform's codes 0 and 15, the others evenly
  // between: the code's table is not public (INF; the datasheet's range).
  std::uint32_t slowestFrameHz = 25;
  std::uint32_t fastestFrameHz = 200;
  // How fast a host waveform moves a pixel's grey: the time constant at 15 V
  // (see glass_optics.h), from the panel's measured full refresh (INF).
  std::uint32_t glassTimeConstantMs;
  // Busy after a software reset (0x12) and after the reset line is released:
  // the waits the datasheet's flow and drivers give, as none is measured.
  std::uint32_t softwareResetMs;
  std::uint32_t hardwareResetMs;
  // First memory column on the glass while 0x21 selects all source outputs
  // (its power-on value); with the S8 to S167 selection it is the panel's
  // first source byte's.
  int firstVisibleColumnAllSources;
  // Start from the panel as the last run into the output folder left it (a
  // program run's default; EPD_EMU_PANEL=new starts from a new one). A run
  // that writes files always leaves the panel for the next.
  bool panelFromLastRun = false;
  bool echoWarnings = false;  // also print protocol warnings on stderr
  // Keep every event, warning and refresh for the in-process API; a program
  // run keeps only the latest, so that a long run's memory stays flat.
  bool keepRecords = true;
  PanelCareLimits care;  // all off here; a program run takes the makers' advice
  // The program is the demo (epd-demo), whose script is fixed: the outputs
  // say beside the warnings it gives on every run why they are expected.
  bool demoScript = false;
  PanelCurrents currents;
  std::uint32_t batteryMilliAmpHours = 2000;  // for the battery life a run implies
  // What the board says of the machine the panel hangs on, for a host's
  // record of the panel: 0 the machine's own boot, another number a boot of
  // its own (a new one stands for a reboot); and the wall time the virtual
  // clock starts at, in seconds since 1970 (0: the wall clock's at power-on).
  std::uint32_t bootNumber = 0;
  long long clockStartSeconds = 0;

  // EPD_EMU_* environment variables over the defaults above (see README).
  static Settings fromEnvironment();
  // The names fromEnvironment reads, EPD_EMU_FAULT included.
  static std::vector<std::string> variableNames();
};

struct Faults {
  bool setupFails = false;            // wiringPiSetup returns -1
  bool noPanel = false;               // busy pulled low, nothing answers
  bool busyStuckHigh = false;         // busy never drops
  std::uint32_t refreshSlowdown = 1;  // refreshes last this many times longer

  // EPD_EMU_FAULT, a comma list: setup-fails, no-panel, busy-stuck, slow-refresh.
  static Faults fromEnvironment();
};

enum class Ram { Shown, Previous };  // commands 0x24 and 0x26

enum class ControllerState { NoPower, InReset, Busy, Idle, DeepSleep };

enum class Line { ChipSelect, Clock, DataOut, DataCommand, Reset, Busy };

using BoardCall = board::BoardCall;

struct Registers {
  std::uint16_t gateLines = 0;  // 0x01, lines minus one
  std::uint8_t scanOrder = 0;
  std::uint8_t dataEntryMode = 0;              // 0x11
  std::uint8_t xStart = 0, xEnd = 0;           // 0x44, bytes
  std::uint16_t yStart = 0, yEnd = 0;          // 0x45
  std::uint8_t xCounter = 0;                   // 0x4E
  std::uint16_t yCounter = 0;                  // 0x4F
  std::uint8_t border = 0;                     // 0x3C
  std::uint8_t sourceVoltages[3] = {0, 0, 0};  // 0x04: VSH1, VSH2, VSL as coded
  std::uint8_t updateControl1[2] = {0, 0};     // 0x21
  std::uint8_t updateControl2 = 0;             // 0x22
  std::uint8_t temperatureSensor = 0;          // 0x18
  std::uint16_t temperature = 0;               // 0x1A, in 1/16 degree (12 bits)
  std::uint8_t deepSleepMode = 0;              // 0x10
  bool pingPong = false;                       // 0x37: memories swap after a mode-2 display
};

// What the refreshes drove on every source column of the panel's lines, in a
// memory's layout; only the panel's visible columns of each line are on the
// glass, from firstVisibleColumn on, which the panel's wiring decides.
struct Glass {
  Glass();  // the default panel's, all 0
  explicit Glass(const PanelRow &row);

  const PanelRow *panel;
  PanelBytes sources;  // the panel's lines of all its controller's sources
  int firstVisibleColumn;
  // Each source pixel's grey, line after line, 0 black to 255 white, once a
  // host waveform has driven the glass (its bit in `sources` is its nearer
  // extreme); empty while every pixel is at its bit's extreme, as the
  // one-time memory's waveforms leave it.
  std::vector<std::uint8_t> levels;

  bool isWhite(int line, int column) const;
  std::uint8_t grey(int line, int column) const;
};

// What an activation (0x20) did, derived from the bits of 0x22: a display in
// mode 1 with or without its own waveform load, a display in mode 2, or, with
// nothing displayed, switching the analog power on or off or only loading.
enum class RefreshKind { Full, Fast, Partial, PowerOn, PowerOff, LoadOnly };

// What an activation did, all its name is made of (update_kind.h).
struct ActivationFacts {
  RefreshKind kind = RefreshKind::LoadOnly;
  std::uint8_t updateControl2 = 0;
  bool analogOnBefore = false;
  bool analogOnAfter = false;
  bool noWaveformForTemperature = false;  // displayed nothing for it
};

// What persists in the controller between activations.
struct UpdatePower {
  bool clock = false;
  bool analog = false;
};
struct LoadedWaveform {
  bool loaded = false;
  bool mode2 = false;             // loaded for a mode-2 (differential) display
  std::uint16_t temperature = 0;  // the temperature register it was loaded for
  bool hostWritten = false;       // written by the host (0x32), for any mode
  std::size_t hostBytes = 0;      // of a host waveform: the bytes 0x32 was given
};

// What one memory write (0x24 or 0x26 and its bytes) stored: the smallest box
// of memory, in byte columns and lines, that holds every byte it stored.
struct WrittenWindow {
  Ram memory = Ram::Shown;
  std::uint8_t firstByte = 0;
  std::uint8_t lastByte = 0;
  std::uint16_t firstLine = 0;
  std::uint16_t lastLine = 0;
  std::uint64_t bytes = 0;  // stored; bytes beyond the memory are not
};

struct RefreshRecord {
  RefreshKind kind;
  std::uint8_t updateControl2;
  std::uint64_t startNs;
  std::uint64_t endNs;
  Glass glass;  // after the activation
  // What it did, for people: "power on", "full refresh, power stays on", ...
  std::string name;
  bool displayed = false;  // the glass was driven
  UpdatePower powerAfter;
  LoadedWaveform waveformAfter;
  // Written since the previous activation that displayed, in order; empty for
  // one that displays nothing, which leaves them to the next display.
  std::vector<WrittenWindow> windows{};
  int number = 0;  // 1 for the run's first activation; the event log numbers them
};

// What the controller has seen so far, for tests.
struct Counters {
  std::uint64_t commandBytes = 0;  // accepted inside a frame
  std::uint64_t dataBytes = 0;
  std::uint64_t ignoredBytes = 0;  // outside a frame, in reset, busy or asleep
  std::uint64_t busyReads = 0;     // digitalRead of the busy pin
};

struct LogLine {
  std::uint64_t atNs;
  std::string text;
};

struct Warning {
  std::uint64_t atNs;
  std::string text;
};

}  // namespace emulator
