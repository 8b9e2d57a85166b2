#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <vector>

#include "demo.h"
#include "epd_gui.h"
#include "fonts.h"

namespace {

constexpr int kFrameBytes = 4000;
constexpr int kDrawingWidth = 250;
constexpr int kDrawingHeight = 128;

std::array<uint8_t, kFrameBytes> frame;

void setUpAsTheDemo() {
  Image_Init(frame.data(), 128, 250, 90, 255);
  Gui_Clear(255);
}

void BM_SetPixel(benchmark::State &state) {
  setUpAsTheDemo();
  uint16_t color = 0;
  for (auto _ : state) {
    for (uint16_t y = 0; y < kDrawingHeight; ++y) {
      for (uint16_t x = 0; x < kDrawingWidth; ++x) Gui_SetPixel(x, y, color);
    }
    color ^= 1;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kDrawingWidth * kDrawingHeight);
}
BENCHMARK(BM_SetPixel);

// 10 rows of 35 cells of the 7 x 12 font, each cell painted in full.
void BM_FullScreenOfText(benchmark::State &state) {
  setUpAsTheDemo();
  std::vector<char> text(350, 'M');
  text.push_back('\0');
  for (auto _ : state) {
    Gui_Draw_Str(0, 0, text.data(), &Font12, 0, 255);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 350);
}
BENCHMARK(BM_FullScreenOfText);

void BM_DemoTestScreen(benchmark::State &state) {
  for (auto _ : state) {
    setUpAsTheDemo();
    Demo_DrawTestScreen();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DemoTestScreen);

void BM_HugeFilledCircle(benchmark::State &state) {
  setUpAsTheDemo();
  for (auto _ : state) {
    Gui_Draw_Circle(125, 64, 65535, 0, 1, 1);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HugeFilledCircle)->Unit(benchmark::kMillisecond);

void BM_Clear(benchmark::State &state) {
  setUpAsTheDemo();
  uint16_t color = 0;
  for (auto _ : state) {
    Gui_Clear(color);
    color ^= 0xFF;
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_Clear);

void BM_MemsetOfAFrame(benchmark::State &state) {
  int value = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(frame.data());
    memset(frame.data(), value, kFrameBytes);
    value ^= 0xFF;
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_MemsetOfAFrame);

}  // namespace
