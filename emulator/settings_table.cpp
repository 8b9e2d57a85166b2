/*
 * Holds the settings and the faults as constant tables, with the templates that build the
 * accessors of word and number rows. The accessors are plain function pointers, so other code can
 * read and write a member through a long long without knowing its type or where it sits. For a
 * word that number is its place in a list of choices, for a number setting the value itself. The
 * row that chooses the panel assigns the whole Settings object, so it has to stay first. Ranges
 * are stated here but checked by the code that reads the values.
 */
#include "settings_table.h"

#include <iterator>
#include <type_traits>

#include "glass_render.h"

namespace emulator {
namespace {

// The longest busy time a setting takes, beyond any panel's; slow enough to
// stand for a stuck panel.
constexpr long long kLongestMs = 600'000;
constexpr long long kMostFrameHz = 10'000;
// One day (24 x 3600 s), the limit for both care times that are given in seconds.
constexpr long long kLongestCareSeconds = 86400;
constexpr long long kMostCarePartials = 1000;
constexpr long long kLargestCurrentMicroAmps = 1'000'000;
constexpr long long kLargestBatteryMilliAmpHours = 1'000'000;
// Below 2^31, so a boot number within the limit fits in a signed 32-bit integer.
constexpr long long kMostBootNumber = 1'000'000'000;
// Past the year 3000: far enough for a simulated day at any date.
constexpr long long kLatestClockStartSeconds = 32'503'680'000;
// slow-refresh: slow enough to show up, short of the driver's 10 s time-out
// (twice the longest full refresh of the panels' rows).
constexpr std::uint32_t kSlowRefreshFactor = 2;

// A member of Settings, reached through the members named.
template <auto First, auto... Rest, typename Object>
constexpr auto &follow(Object &object) {
  // Takes one member pointer a step until the last: follow<&Settings::care,
  // &PanelCareLimits::awakeSeconds>(settings) is settings.care.awakeSeconds. `if constexpr` is
  // needed because the recursive call would not compile with an empty Rest. A const object yields
  // a const reference, so one template serves both getters and setters.
  if constexpr (sizeof...(Rest) == 0) {
    return object.*First;
  } else {
    return follow<Rest...>(object.*First);
  }
}

// One word of a setting and the member value it stands for. The index of the entry, not the value,
// is what passes through `get` and `set`.
template <typename T>
struct Choice {
  const char *word;
  T value;
};

// The list is a template argument because the lambdas must capture nothing to become function
// pointers; `Choices` therefore has to name an array with static storage. `Member` is the path
// that follow() takes.
template <auto &Choices, auto... Member>
constexpr SettingValues word() {
  return {SettingKind::Word,
          static_cast<int>(std::size(Choices)),
          [](int index) { return Choices[index].word; },
          0,
          0,
          nullptr,
          [](const Settings &settings) -> long long {
            for (std::size_t i = 0; i < std::size(Choices); ++i) {
              if (Choices[i].value == follow<Member...>(settings)) return static_cast<long long>(i);
            }
            // A value that has no word is given as index 0, so the result can still be used as an
            // index into the list.
            return 0;
          },
          [](Settings &settings, long long index) {
            // The caller keeps `index` from 0 to words - 1, as the loop in readValue does.
            follow<Member...>(settings) = Choices[index].value;
          },
          nullptr};
}

// Where panelHighest is given it takes the place of `highest`, which is then not read; see
// highestOn().
template <auto... Member>
constexpr SettingValues number(long long lowest, long long highest,
                               long long (*panelHighest)(const PanelRow &) = nullptr) {
  return {SettingKind::Number,
          0,
          nullptr,
          lowest,
          highest,
          panelHighest,
          [](const Settings &settings) -> long long {
            return static_cast<long long>(follow<Member...>(settings));
          },
          [](Settings &settings, long long value) {
            auto &member = follow<Member...>(settings);
            // Converts to the member's own type without a range check, so the row's lowest and
            // highest must fit that type. The reference has to be removed because decltype of an
            // `auto &` variable is a reference type.
            member = static_cast<std::remove_reference_t<decltype(member)>>(value);
          },
          nullptr};
}

// Choosing a panel starts the settings afresh from its row.
constexpr SettingValues panelChoice() {
  // `get` finds the index by pointer subtraction, so settings.panel must point into kPanels. `set`
  // overwrites everything set before, not just the panel.
  return {SettingKind::Panel,
          static_cast<int>(std::size(kPanels)),
          [](int index) { return kPanels[index].name; },
          0,
          0,
          nullptr,
          [](const Settings &settings) -> long long { return settings.panel - kPanels; },
          [](Settings &settings, long long index) { settings = Settings(kPanels[index]); },
          nullptr};
}

// A path is no number, so `get` and `set` are null and the member pointer takes their place. Code
// that handles a row has to look at its kind before it calls either.
constexpr SettingValues folder() {
  return {SettingKind::Folder, 0, nullptr, 0, 0, nullptr, nullptr, nullptr, &Settings::outputDir};
}

// Faults are kept in an object of their own, outside Settings, so this row has no accessors; its
// words come from faultRows().
constexpr SettingValues faultList() {
  return {SettingKind::FaultList, 0, nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr};
}

// A free function, since panelHighest is a plain function pointer, which a member function cannot
// convert to.
long long lastFirstColumn(const PanelRow &panel) { return panel.lastFirstColumn(); }

// The order of such a list is the order of its words in messages and docs. Entries are matched by
// value, so it need not follow the enum's.
constexpr Choice<Pacing> kPacings[] = {{"instant", Pacing::Instant},
                                       {"realtime", Pacing::RealTime}};
// The starting word of a program run stands in kSettings, here "kernel-cs". Renaming an entry
// means changing that default too, as a default that matches no word is passed over without a
// message.
constexpr Choice<Link> kLinks[] = {{"kernel-cs", Link::KernelChipSelect},
                                   {"gpio-cs", Link::BackendChipSelect},
                                   {"ideal", Link::Ideal}};
constexpr Choice<bool> kTraces[] = {{"0", false}, {"1", true}};
constexpr Choice<SecondMemoryAfterRefresh> kSecondMemories[] = {
    {"shown", SecondMemoryAfterRefresh::TakesShownImage},
    {"untouched", SecondMemoryAfterRefresh::Untouched},
    {"swap", SecondMemoryAfterRefresh::Swapped},
    {"ping-pong", SecondMemoryAfterRefresh::PingPongOption}};
constexpr Choice<PowerOnMemory> kPowerOnMemories[] = {{"black", PowerOnMemory::Black},
                                                      {"white", PowerOnMemory::White},
                                                      {"noise", PowerOnMemory::Noise}};
constexpr Choice<View> kViews[] = {{"landscape", View::Landscape}, {"portrait", View::Portrait}};
// Index and value run opposite ways here: "kept" is index 0 but stores true, so the index must not
// be taken for the bool.
constexpr Choice<bool> kPanelStarts[] = {{"kept", true}, {"new", false}};

using S = Settings;
// The panel-care defaults are the panel makers' advice, as their application
// notes give it: deep sleep once an update is done (a minute leaves room for a
// program's own pause), a full refresh after every few partial ones, and at
// least three minutes between full-screen refreshes. A program run's memories
// power up as noise: what a real panel shows of memory never written.
using Care = PanelCareLimits;
using Currents = PanelCurrents;

// clang-format off
const SettingRow kSettings[] = {
  {"EPD_EMU_MODEL", panelChoice(), kDefaultPanel.name,
   "the panel emulated: its glass, its controller and the defaults marked the panel's (see the panels in docs/emulator-model.md)"},
  {"EPD_EMU_OUTPUT", folder(), "emulator-output",
   "where pictures, index page, log and trace go; `none` or empty writes no files"},
  {"EPD_EMU_PACING", word<kPacings, &S::pacing>(), "realtime",
   "`realtime` runs at the pace of a real board (refreshes take seconds), the program's own time between board calls counted too; `instant` as fast as it can, on virtual time alone"},
  {"EPD_EMU_LINK", word<kLinks, &S::link>(), "kernel-cs",
   "what the board calls cost on the virtual clock: the Linux backend with the kernel's chip select (as the Pi instructions set it up) or its own, or only the bytes' bit times"},
  {"EPD_EMU_TRACE", word<kTraces, &S::trace>(), "0",
   "also write `trace.vcd`, the six lines at bit level (opens in PulseView or GTKWave)"},
  {"EPD_EMU_SCALE", number<&S::scale>(1, kMaxScale), "3",
   "picture pixels per panel pixel"},
  {"EPD_EMU_FULL_MS", number<&S::fullRefreshMs>(0, kLongestMs), nullptr,
   "how long a full refresh with its power on and off (0x22 F7) keeps busy high, as measured on the panel"},
  {"EPD_EMU_FAST_MS", number<&S::fastRefreshMs>(0, kLongestMs), nullptr,
   "the same for a fast full refresh (a mode-1 display with the hot waveform)"},
  {"EPD_EMU_PARTIAL_MS", number<&S::partialRefreshMs>(0, kLongestMs), nullptr,
   "the same for a partial refresh (FF); with the power already on it is this less both power steps"},
  {"EPD_EMU_LOAD_MS", number<&S::loadOnlyMs>(0, kLongestMs), nullptr,
   "the same for a sequence that loads a waveform but displays nothing (B1, 91)"},
  {"EPD_EMU_POWER_ON_MS", number<&S::powerOnMs>(0, kLongestMs), nullptr,
   "switching the panel's analog power on (0x22 bit 0x40), in an update sequence of its own or in a refresh"},
  {"EPD_EMU_POWER_OFF_MS", number<&S::powerOffMs>(0, kLongestMs), nullptr,
   "switching it off (0x22 bit 0x02)"},
  {"EPD_EMU_FRAME_HZ_SLOWEST", number<&S::slowestFrameHz>(1, kMostFrameHz), "25",
   "the frame rate of a host waveform's code 0 (0x32), the codes between evenly up to code 15's; the codes' rates are not public: the datasheet's range is the guess"},
  {"EPD_EMU_FRAME_HZ_FASTEST", number<&S::fastestFrameHz>(1, kMostFrameHz), "200",
   "the frame rate of a host waveform's code 15"},
  {"EPD_EMU_GLASS_TAU_MS", number<&S::glassTimeConstantMs>(0, kLongestMs), nullptr,
   "how fast a host waveform (0x32) moves a pixel's grey: the time constant at 15 V, from the panel's full refresh (its display step is taken as 5.5 of them); 0 moves it at once"},
  {"EPD_EMU_SOFTWARE_RESET_MS", number<&S::softwareResetMs>(0, kLongestMs), nullptr,
   "busy after a software reset (0x12)"},
  {"EPD_EMU_HARDWARE_RESET_MS", number<&S::hardwareResetMs>(0, kLongestMs), nullptr,
   "busy after the reset line is released, and at power-on"},
  {"EPD_EMU_FIRST_COLUMN", number<&S::firstVisibleColumnAllSources>(0, 0, lastFirstColumn), nullptr,
   "first memory column on the glass while 0x21 selects all source outputs; at the highest the glass ends on the controller's last source"},
  {"EPD_EMU_SECOND_MEMORY", word<kSecondMemories, &S::secondMemory>(), nullptr,
   "what memory 0x26 holds after a partial refresh (see Second memory in docs/emulator-model.md)"},
  {"EPD_EMU_POWER_ON_MEMORY", word<kPowerOnMemories, &S::powerOnMemory>(), "noise",
   "what both memories hold at power-on and after deep sleep mode 2, which the datasheet leaves open"},
  {"EPD_EMU_FAULT", faultList(), "",
   "inject faults: `slow-refresh` makes every refresh twice as long, inside the driver's 10 s bound"},
  {"EPD_EMU_VIEW", word<kViews, &S::view>(), "landscape",
   "how the pictures and the page hold the glass; `portrait` for a screen drawn with rotation 0"},
  {"EPD_EMU_CARE_AWAKE_S", number<&S::care, &Care::awakeSeconds>(0, kLongestCareSeconds), "60",
   "panel care: warn when the panel is left out of deep sleep this many seconds after an update (0: no check)"},
  {"EPD_EMU_CARE_PARTIALS", number<&S::care, &Care::partialsInARow>(0, kMostCarePartials), "5",
   "panel care: warn when more partial refreshes than this come without a full one, as ghosts build up (0: no check)"},
  {"EPD_EMU_CARE_FULL_GAP_S", number<&S::care, &Care::fullGapSeconds>(0, kLongestCareSeconds), "180",
   "panel care: warn when full refreshes come closer together than this many seconds, as panel makers advise (0: no check)"},
  {"EPD_EMU_SLEEP_UA", number<&S::currents, &Currents::deepSleepMicroAmps>(0, kLargestCurrentMicroAmps), nullptr,
   "the panel's typical current in deep sleep, in uA, for the energy estimate in the log"},
  {"EPD_EMU_IDLE_UA", number<&S::currents, &Currents::idleMicroAmps>(0, kLargestCurrentMicroAmps), nullptr,
   "the same awake, with the clock and the analog power off"},
  {"EPD_EMU_CLOCK_UA", number<&S::currents, &Currents::clockOnMicroAmps>(0, kLargestCurrentMicroAmps), nullptr,
   "the same with the clock on"},
  {"EPD_EMU_ANALOG_UA", number<&S::currents, &Currents::analogOnMicroAmps>(0, kLargestCurrentMicroAmps), nullptr,
   "the same with the analog power on"},
  {"EPD_EMU_DRIVE_UA", number<&S::currents, &Currents::drivingMicroAmps>(0, kLargestCurrentMicroAmps), nullptr,
   "the same while the glass is driven"},
  {"EPD_EMU_BATTERY_MAH", number<&S::batteryMilliAmpHours>(1, kLargestBatteryMilliAmpHours), "2000",
   "the battery, in mAh, that the log's battery life is given for (the panel alone, the Pi left out)"},
  {"EPD_EMU_PANEL", word<kPanelStarts, &S::panelFromLastRun>(), "kept",
   "`kept` starts from the panel as the last run into the same folder left it (`panel-state.bin`), as a powered panel is between programs; `new` from a panel just powered on"},
  {"EPD_EMU_BOOT", number<&S::bootNumber>(0, kMostBootNumber), "0",
   "the boot the board says the machine is in, for the host's record of the panel (`epd status`): `0` the machine's own; another number a boot of its own, a new one standing for a reboot"},
  {"EPD_EMU_CLOCK_START", number<&S::clockStartSeconds>(0, kLatestClockStartSeconds), "0",
   "the wall time, in seconds since 1970, at which the virtual clock starts, as the board tells it to the host's record: runs started a minute apart stand for a minute between them (`0`: the wall clock's at the start)"},
};

// Each setter writes one field of its own, so faults can be combined, and naming one twice changes
// nothing more. The names are also the words shown in messages and in the settings table.
const FaultRow kFaults[] = {
  {"setup-fails", [](Faults &faults) { faults.setupFails = true; }},
  {"no-panel", [](Faults &faults) { faults.noPanel = true; }},
  {"busy-stuck", [](Faults &faults) { faults.busyStuckHigh = true; }},
  {"slow-refresh", [](Faults &faults) { faults.refreshSlowdown = kSlowRefreshFactor; }},
};
// clang-format on

}  // namespace

// Gives a view of the static table, not a copy, so the rows stay valid for the whole run.
RowList<SettingRow> settingRows() { return {kSettings, std::size(kSettings)}; }

RowList<FaultRow> faultRows() { return {kFaults, std::size(kFaults)}; }

// Meant for Number rows, as the other kinds hold 0 in `highest`. For EPD_EMU_FIRST_COLUMN the
// row's own 0 gives way to the panel's lastFirstColumn(), so the limit changes with the model
// chosen.
long long highestOn(const SettingValues &values, const PanelRow &panel) {
  return values.panelHighest ? values.panelHighest(panel) : values.highest;
}

}  // namespace emulator
