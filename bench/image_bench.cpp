// epd-image's conversion of a full frame, as programs call it: grey to black
// and white with each dithering mode, then into the frame's memory order; and
// to the grey mode's two planes, by the nearest grey or by diffusion.
#include <benchmark/benchmark.h>

#include "frame_conversion.h"
#include "grey_dither.h"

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

// A full frame through convert (convertToFrame or convertToGreyFrame) with
// the dither the row's argument names.
template <imaging::ConvertedFrame (*convert)(const support::GrayPicture &,
                                             const imaging::FrameConversion &)>
void BM_Convert(benchmark::State &state) {
  const support::GrayPicture picture = greyRamp();
  imaging::FrameConversion how;
  how.quantise.dither = static_cast<imaging::Dither>(state.range(0));
  for (auto _ : state) {
    imaging::ConvertedFrame frame = convert(picture, how);
    benchmark::DoNotOptimize(frame.bytes.data());
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void BM_ConvertFrame(benchmark::State &state) { BM_Convert<imaging::convertToFrame>(state); }
BENCHMARK(BM_ConvertFrame)
    ->ArgName("dither")
    ->Arg(static_cast<int>(imaging::Dither::Threshold))
    ->Arg(static_cast<int>(imaging::Dither::FloydSteinberg))
    ->Arg(static_cast<int>(imaging::Dither::Atkinson));

void BM_ConvertGreyFrame(benchmark::State &state) {
  BM_Convert<imaging::convertToGreyFrame>(state);
}
BENCHMARK(BM_ConvertGreyFrame)
    ->ArgName("dither")
    ->Arg(static_cast<int>(imaging::Dither::Threshold))
    ->Arg(static_cast<int>(imaging::Dither::FloydSteinberg));

}  // namespace
