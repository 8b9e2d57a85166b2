// epd-image's conversion of a full frame: grey to black and white with each
// dithering mode, then into the frame's memory order.
#include <benchmark/benchmark.h>

#include "dither.h"
#include "memory_order.h"

namespace {

constexpr int kWidth = 250;
constexpr int kHeight = 128;

// A diagonal grey ramp, so every mode has errors to diffuse everywhere.
epd::GrayPicture greyRamp() {
  epd::GrayPicture picture{kWidth, kHeight, {}};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      picture.pixels.push_back(static_cast<std::uint8_t>((x + y) * 255 / (kWidth + kHeight - 2)));
    }
  }
  return picture;
}

void BM_ConvertFrame(benchmark::State &state) {
  const epd::GrayPicture picture = greyRamp();
  const epd_image::Quantise quantise{static_cast<epd_image::Dither>(state.range(0)), 128, false};
  const epd_image::Layout frame = epd_image::Layout::frame();
  for (auto _ : state) {
    std::vector<std::uint8_t> bytes =
        epd_image::toMemoryOrder(epd_image::toBits(picture, quantise), frame);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_ConvertFrame)
    ->ArgName("dither")
    ->Arg(static_cast<int>(epd_image::Dither::Threshold))
    ->Arg(static_cast<int>(epd_image::Dither::FloydSteinberg))
    ->Arg(static_cast<int>(epd_image::Dither::Atkinson));

}  // namespace
