// epd-image's conversion of a full frame, as programs call it: grey to black
// and white with each dithering mode, then into the frame's memory order.
#include <benchmark/benchmark.h>

#include "frame_conversion.h"

namespace {

constexpr int kWidth = 250;
constexpr int kHeight = 122;  // the glass

// A diagonal grey ramp, so every mode has errors to diffuse everywhere.
support::GrayPicture greyRamp() {
  support::GrayPicture picture{kWidth, kHeight, {}};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      picture.pixels.push_back(static_cast<std::uint8_t>((x + y) * 255 / (kWidth + kHeight - 2)));
    }
  }
  return picture;
}

void BM_ConvertFrame(benchmark::State &state) {
  const support::GrayPicture picture = greyRamp();
  imaging::FrameConversion how;
  how.quantise.dither = static_cast<imaging::Dither>(state.range(0));
  for (auto _ : state) {
    imaging::ConvertedFrame frame = imaging::convertToFrame(picture, how);
    benchmark::DoNotOptimize(frame.bytes.data());
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_ConvertFrame)
    ->ArgName("dither")
    ->Arg(static_cast<int>(imaging::Dither::Threshold))
    ->Arg(static_cast<int>(imaging::Dither::FloydSteinberg))
    ->Arg(static_cast<int>(imaging::Dither::Atkinson));

}  // namespace
