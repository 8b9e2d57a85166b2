// Hand-made host waveforms in the 153-byte layout the facts give: voltage
// selections at row x 12 + group (phase A in the top bits), each group's
// seven timing bytes from byte 60, its frame-rate code in a nibble from byte
// 144 (the even group's high).
#pragma once

#include <cstdint>
#include <vector>

#include "waveform_table.h"

namespace tests {

struct GroupTiming {
  std::uint8_t tpA, tpB, srAB, tpC, tpD, srCD, rp;
};

class WaveformBytes {
 public:
  WaveformBytes() : bytes_(emulator::kLaidOutWaveformBytes, 0) {}

  WaveformBytes &level(int row, int group, int phase, emulator::SourceLevel level) {
    std::uint8_t &selections = bytes_[static_cast<std::size_t>(row * 12 + group)];
    const int shift = (3 - phase) * 2;
    selections =
        static_cast<std::uint8_t>((selections & ~(3 << shift)) | static_cast<int>(level) << shift);
    return *this;
  }
  WaveformBytes &timing(int group, GroupTiming t) {
    const std::uint8_t laid[] = {t.tpA, t.tpB, t.srAB, t.tpC, t.tpD, t.srCD, t.rp};
    for (int i = 0; i < 7; ++i) bytes_[static_cast<std::size_t>(60 + group * 7 + i)] = laid[i];
    return *this;
  }
  WaveformBytes &frameRate(int group, std::uint8_t code) {
    std::uint8_t &pair = bytes_[static_cast<std::size_t>(144 + group / 2)];
    pair = group % 2 == 0 ? static_cast<std::uint8_t>((pair & 0x0F) | code << 4)
                          : static_cast<std::uint8_t>((pair & 0xF0) | code);
    return *this;
  }
  const std::vector<std::uint8_t> &bytes() const { return bytes_; }
  std::vector<std::uint8_t> first(std::size_t count) const {
    return {bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(count)};
  }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace tests
