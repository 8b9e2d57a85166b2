#include "grey/grey_waveform.h"

#include <utility>

namespace grey {
namespace {

constexpr int kGroups = 12;
constexpr int kPhases = 4;
constexpr int kTimingBytes = 7;
constexpr int kVoltageBytes = 5 * kGroups;
constexpr int kFrameRateStart = kVoltageBytes + kTimingBytes * kGroups;
constexpr int kFrameRateCodes = 16;
constexpr int kBitsPerLevel = 2;
enum TimingByte { kTpA, kTpB, kSrAB, kTpC, kTpD, kSrCD, kRp };
constexpr int kPhaseTiming[kPhases] = {kTpA, kTpB, kTpC, kTpD};

// The voltage selections' codes, in the order 0x3C's fixed levels name them.
enum Source : uint8_t { kHold = 0, kTowardBlack = 1, kTowardWhite = 2, kWeakBlack = 3 };
// Their voltages in units of 100 mV, with grey mode's 0x04 (15, 5 and -15 V).
constexpr int kDeciVolts[4] = {0, 150, -150, 50};

// The three groups of a driving row, as lists of phases.
enum Group { kPreCharge, kClear, kDrive };

void setSource(Table &table, int row, int group, int phase, Source source) {
  const int shift = (kPhases - 1 - phase) * kBitsPerLevel;
  table[row * kGroups + group] =
      static_cast<uint8_t>(table[row * kGroups + group] | source << shift);
}

void setFrames(Table &table, int group, int phase, uint8_t frames) {
  table[kVoltageBytes + kTimingBytes * group + kPhaseTiming[phase]] = frames;
}

}  // namespace

int framesOf(uint16_t ms) {
  if (ms % EPD_GREY_FRAME_MS != 0) return -1;
  return ms / EPD_GREY_FRAME_MS;
}

Table buildTable(const std::array<RowDrive, kPixelRows> &rows, uint8_t clearFrames) {
  // The driving rows' times, shortest first.
  std::array<uint8_t, kPixelRows + 1> times{};
  int driving = 0;
  for (const RowDrive &row : rows) {
    if (!row.holds) times[driving++] = row.frames;
  }
  for (int i = 1; i < driving; ++i) {
    for (int j = i; j > 0 && times[j] < times[j - 1]; --j) std::swap(times[j], times[j - 1]);
  }
  times[driving] = clearFrames;
  Table table{};
  // Pre-charge: phase p runs from the p-th time to the next (the last to the
  // clear's length); a row of time t drives toward black in those from t on,
  // clear - t in all.
  for (int p = 0; p < driving; ++p) {
    setFrames(table, kPreCharge, p, static_cast<uint8_t>(times[p + 1] - times[p]));
  }
  setFrames(table, kClear, 0, clearFrames);
  // Drive: the same cuts from the longest time down, so that every row's
  // drive ends with the table; phase p starts where only rows of at least
  // the time `reach(p)` still drive, and lasts to the next shorter time.
  const auto reach = [&](int p) { return times[driving - 1 - p]; };
  for (int p = 0; p < driving; ++p) {
    const uint8_t shorter = p + 1 < driving ? reach(p + 1) : 0;
    setFrames(table, kDrive, p, static_cast<uint8_t>(reach(p) - shorter));
  }
  for (int row = 0; row < kPixelRows; ++row) {
    if (rows[row].holds) continue;
    const uint8_t t = rows[row].frames;
    for (int p = 0; p < driving; ++p) {
      if (times[p] >= t) setSource(table, row, kPreCharge, p, kTowardBlack);
      if (reach(p) <= t) setSource(table, row, kDrive, p, kTowardBlack);
    }
    setSource(table, row, kClear, 0, kTowardWhite);
  }
  return table;
}

bool balanced(const Table &table) {
  for (int row = 0; row < kPixelRows; ++row) {
    long long byCode[kFrameRateCodes] = {};
    for (int group = 0; group < kGroups; ++group) {
      const uint8_t *timing = &table[kVoltageBytes + kTimingBytes * group];
      const uint8_t rates = table[kFrameRateStart + group / 2];
      const int code = group % 2 == 0 ? rates >> 4 : rates & 0x0F;
      const uint8_t selections = table[row * kGroups + group];
      for (int phase = 0; phase < kPhases; ++phase) {
        const int source = (selections >> ((kPhases - 1 - phase) * kBitsPerLevel)) & 0x03;
        const long long runs =
            (timing[kRp] + 1LL) * ((phase < 2 ? timing[kSrAB] : timing[kSrCD]) + 1LL);
        byCode[code] += kDeciVolts[source] * runs * timing[kPhaseTiming[phase]];
      }
    }
    for (const long long drive : byCode) {
      if (drive != 0) return false;
    }
  }
  return true;
}

}  // namespace grey
