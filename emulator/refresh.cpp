/*
 * Decides what an update sequence does, how long it takes and what it leaves on the glass.
 * planUpdate sorts the control value into a refresh kind; that kind then picks the duration in
 * updateDurationNs and the way driveGlass treats the pixels.
 */
#include "refresh.h"

#include <algorithm>

#include "controller_commands.h"
#include "timing.h"

namespace epdemu {

namespace {
constexpr std::uint8_t kFullRefresh = 0xF7;
constexpr std::uint8_t kFastRefresh = 0xC7;
constexpr std::uint8_t kPartialRefresh = 0xFF;
constexpr std::uint8_t kLoadWithTemperature = 0xB1;
constexpr std::uint8_t kLoadAsWritten = 0x91;

// How 0x21's nibble for one memory changes what the refresh reads from it.
std::uint8_t readThroughOption(std::uint8_t value, std::uint8_t option) {
  // Bypass is tested first, so it wins when both option bits are set.
  if (option & ram_option::kBypassAsZero) return 0x00;
  if (option & ram_option::kInverse) return static_cast<std::uint8_t>(~value);
  return value;
}
}  // namespace

// The order of the tests matters: without the display bit nothing else makes it a refresh, and
// mode 2 means partial even when the waveform or temperature is loaded too.
UpdatePlan planUpdate(std::uint8_t value) {
  UpdatePlan plan;
  plan.displays = value & update::kDisplay;
  plan.readsTemperature = value & update::kLoadTemperature;
  plan.loadsWaveform = value & update::kLoadWaveform;
  if (!plan.displays) {
    plan.kind = RefreshKind::LoadOnly;
  } else if (value & update::kDisplayMode2) {
    plan.kind = RefreshKind::Partial;
  } else if (plan.loadsWaveform || plan.readsTemperature) {
    plan.kind = RefreshKind::Full;
  } else {
    plan.kind = RefreshKind::Fast;
  }
  // Only a label: an undocumented value still gets a kind from its bits.
  plan.documented = value == kFullRefresh || value == kFastRefresh || value == kPartialRefresh ||
                    value == kLoadWithTemperature || value == kLoadAsWritten;
  return plan;
}

std::uint64_t updateDurationNs(const UpdatePlan &plan, const Settings &settings,
                               std::uint32_t slowdown) {
  std::uint32_t ms = settings.loadOnlyMs;
  switch (plan.kind) {
    case RefreshKind::Full:
      ms = settings.fullRefreshMs;
      break;
    case RefreshKind::Fast:
      ms = settings.fastRefreshMs;
      break;
    case RefreshKind::Partial:
      ms = settings.partialRefreshMs;
      break;
    case RefreshKind::LoadOnly:
      break;
  }
  // Widened before multiplying, as 600,000 ms in nanoseconds is far beyond 32 bits. A slowdown of
  // 0 counts as 1.
  return static_cast<std::uint64_t>(ms) * std::max<std::uint32_t>(slowdown, 1) * timing::kNsPerMs;
}

void driveGlass(Glass &glass, const ImageMemories &memories, RefreshKind kind,
                const Registers &registers, const Settings &settings) {
  if (kind == RefreshKind::LoadOnly) return;
  // One byte holds both options: 0x40 gives 0 for the shown memory and 4 for the previous one.
  const std::uint8_t shownOption = registers.updateControl1[0] & 0x0F;
  const std::uint8_t previousOption = registers.updateControl1[0] >> 4;
  // The register holds the gate count less one, so 249 scans 250 lines; larger values stop at the
  // panel's edge.
  const int scannedLines = std::min<int>(kPanelLines, registers.gateLines + 1);
  for (int line = 0; line < scannedLines; ++line) {
    for (int column = 0; column < kPanelLineBytes; ++column) {
      const auto x = static_cast<unsigned>(column);
      const auto y = static_cast<unsigned>(line);
      const std::uint8_t shown = readThroughOption(memories.at(Ram::Shown, x, y), shownOption);
      std::uint8_t &pixels = glass.pixels[line * kPanelLineBytes + column];
      if (kind == RefreshKind::Partial) {
        const std::uint8_t previous =
            readThroughOption(memories.at(Ram::Previous, x, y), previousOption);
        // Differing bits take the shown value, the others keep what the glass has. Shown 1100 and
        // previous 1010 give driven 0110, so pixels 0011 become 0101.
        const std::uint8_t driven = shown ^ previous;
        pixels = static_cast<std::uint8_t>((pixels & ~driven) | (shown & driven));
      } else {
        pixels = shown;
      }
    }
  }
  // Updated only by a sequence that displays; a load-only one has returned before this.
  glass.firstVisibleColumn =
      (registers.updateControl1[1] & kSourceS8ToS167) ? 0 : settings.firstVisibleColumnAllSources;
}

}  // namespace epdemu
