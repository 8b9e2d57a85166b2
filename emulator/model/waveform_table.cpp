/*
 * Decodes the waveform bytes into groups of levels, frame counts and repeats, then works out how
 * long the table drives the glass and what net drive it gives each pixel row. parseWaveformTable
 * does the decoding; waveformDurationNs and netDrive read only its result. Both take repeats from
 * phaseRuns and rates from frameRateHz, so a change to either rule moves time and drive together.
 * The functions keep no state between calls.
 */
#include "waveform_table.h"

namespace emulator {

namespace {

constexpr std::size_t kVoltageBytes = std::size_t{kWaveformRows} * kWaveformGroups;
constexpr std::size_t kTimingBytesPerGroup = 7;
// Voltages fill bytes 0 to 59 and timing bytes 60 to 143, so the frame-rate codes begin at byte
// 144.
constexpr std::size_t kFrameRateStart = kVoltageBytes + kTimingBytesPerGroup * kWaveformGroups;
constexpr int kBitsPerLevel = 2;
constexpr std::uint8_t kLevelMask = 0x03;
constexpr std::uint64_t kNsPerSecond = 1'000'000'000;
constexpr std::int64_t kUsPerSecond = 1'000'000;
constexpr std::int64_t kUsPerMs = 1000;
constexpr int kHighestFrameRateCode = 15;

// The timing bytes of a group, in the order the layout gives them.
enum TimingByte { kTpA, kTpB, kSrAB, kTpC, kTpD, kSrCD, kRp };

// Two codes a byte: the even group's in the high nibble (INF).
std::uint8_t frameRateCodeOf(const std::uint8_t *frameRates, int group) {
  // Groups 4 and 5 share byte 2: group 4 takes the high nibble, group 5 the low one.
  const std::uint8_t pair = frameRates[group / 2];
  return static_cast<std::uint8_t>(group % 2 == 0 ? pair >> 4 : pair & 0x0F);
}

// Phase A in the top two bits, D in the lowest (INF: the datasheet's order).
SourceLevel levelOf(std::uint8_t selections, int phase) {
  // The shifts are 6, 4, 2, 0 for A to D: 0x48 is 01 00 10 00, so Vsh1, Vss, Vsl, Vss.
  const int shift = (kPhasesPerGroup - 1 - phase) * kBitsPerLevel;
  return static_cast<SourceLevel>((selections >> shift) & kLevelMask);
}

}  // namespace

std::uint64_t WaveformGroup::phaseRuns(int phase) const {
  // The stored counts leave out the first run: RP 1 with SRAB 2 runs phase A 2 x 3 = 6 times.
  const std::uint64_t subRepeats = phase < 2 ? repeatAB + 1u : repeatCD + 1u;
  return (repeatGroup + 1u) * subRepeats;
}

std::uint64_t WaveformGroup::frames() const {
  std::uint64_t total = 0;
  for (int phase = 0; phase < kPhasesPerGroup; ++phase) {
    total += phaseRuns(phase) * phaseFrames[phase];
  }
  return total;
}

WaveformTable parseWaveformTable(const std::uint8_t *bytes, std::size_t size) {
  // Zero-filled at the full length, so the reads below stay in range for a short table; bytes past
  // the layout are dropped.
  std::array<std::uint8_t, kLaidOutWaveformBytes> laid{};
  const std::size_t kept = size < laid.size() ? size : laid.size();
  for (std::size_t i = 0; i < kept; ++i) laid[i] = bytes[i];

  WaveformTable table;
  table.bytesWritten = kept;
  for (int g = 0; g < kWaveformGroups; ++g) {
    WaveformGroup &group = table.groups[static_cast<std::size_t>(g)];
    for (int row = 0; row < kWaveformRows; ++row) {
      const std::uint8_t selections = laid[static_cast<std::size_t>(row * kWaveformGroups + g)];
      for (int phase = 0; phase < kPhasesPerGroup; ++phase) {
        group.levels[row][phase] = levelOf(selections, phase);
      }
    }
    // Group 2 starts at 60 + 7 x 2 = byte 74. SRAB lies between TPB and TPC, so the four frame
    // counts cannot be copied as one block.
    const std::uint8_t *timing = &laid[kVoltageBytes + kTimingBytesPerGroup * g];
    group.phaseFrames[0] = timing[kTpA];
    group.phaseFrames[1] = timing[kTpB];
    group.phaseFrames[2] = timing[kTpC];
    group.phaseFrames[3] = timing[kTpD];
    group.repeatAB = timing[kSrAB];
    group.repeatCD = timing[kSrCD];
    group.repeatGroup = timing[kRp];
    group.frameRateCode = frameRateCodeOf(&laid[kFrameRateStart], g);
  }
  return table;
}

std::uint32_t frameRateHz(std::uint8_t code, const FrameRates &rates) {
  // Codes above 15 count as 15. From 25 to 200 Hz, code 7 gives 25 + 175 x 7 / 15 = 106, the
  // fraction cut off.
  const std::uint32_t step = code > kHighestFrameRateCode ? kHighestFrameRateCode : code;
  // Signed, so that a fastest rate below the slowest gives a negative span instead of wrapping.
  const std::int64_t span = std::int64_t{rates.fastestHz} - rates.slowestHz;
  const std::int64_t hz = rates.slowestHz + span * step / kHighestFrameRateCode;
  // At least 1, because the callers divide by this rate.
  return hz > 0 ? static_cast<std::uint32_t>(hz) : 1u;
}

std::uint64_t waveformDurationNs(const WaveformTable &table, const FrameRates &rates) {
  std::uint64_t total = 0;
  for (const WaveformGroup &group : table.groups) {
    const std::uint64_t hz = frameRateHz(group.frameRateCode, rates);
    // Adding hz / 2 rounds to the nearest nanosecond: 10 frames at 106 Hz last 94339623 ns, not
    // 94339622.
    total += (group.frames() * kNsPerSecond + hz / 2) / hz;
  }
  return total;
}

SourceVoltages sourceVoltagesOf(const std::uint8_t parameters[3]) {
  // VSH: 2.4 V at 8Eh in 0.1 V steps with bit 7 set, 9 V at 23h in 0.2 V
  // steps without; VSL: -5 V at 0Ah in 0.25 V steps down to -17 V.
  const auto high = [](std::uint8_t code) {
    return (code & 0x80) ? 2400 + (int{code} - 0x8E) * 100 : 9000 + (int{code} - 0x23) * 200;
  };
  // 0x41, 0xA8 and 0x32 give 15000, 5000 and -15000 mV, the defaults of SourceVoltages.
  return {high(parameters[0]), high(parameters[1]), -(5000 + (int{parameters[2]} - 0x0A) * 250)};
}

std::int32_t levelMilliVolts(SourceLevel level, const SourceVoltages &voltages) {
  switch (level) {
    case SourceLevel::Vsh1:
      return voltages.vsh1mV;
    case SourceLevel::Vsh2:
      return voltages.vsh2mV;
    case SourceLevel::Vsl:
      return voltages.vslmV;
    case SourceLevel::Vss:
      break;
  }
  return 0;
}

std::array<std::int64_t, kPixelRows> netDrive(const WaveformTable &table,
                                              const SourceVoltages &voltages,
                                              const FrameRates &rates) {
  std::array<std::int64_t, kPixelRows> microVoltSeconds{};  // mV x ms
  for (int row = 0; row < kPixelRows; ++row) {
    std::int64_t milliVoltMicroseconds = 0;
    for (const WaveformGroup &group : table.groups) {
      std::int64_t milliVoltFrames = 0;
      for (int phase = 0; phase < kPhasesPerGroup; ++phase) {
        // The run count is cast to signed first; left unsigned, it would turn a negative voltage's
        // product into a huge positive one.
        milliVoltFrames += std::int64_t{levelMilliVolts(group.levels[row][phase], voltages)} *
                           static_cast<std::int64_t>(group.phaseRuns(phase)) *
                           group.phaseFrames[phase];
      }
      // Multiplied before dividing to keep precision: 15000 mV for 10 frames at 100 Hz is
      // 1500000000 mV x us, which ends as 1500000 mV x ms.
      milliVoltMicroseconds +=
          milliVoltFrames * kUsPerSecond / frameRateHz(group.frameRateCode, rates);
    }
    microVoltSeconds[static_cast<std::size_t>(row)] = milliVoltMicroseconds / kUsPerMs;
  }
  return microVoltSeconds;
}

}  // namespace emulator
