#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <vector>

#include "epd_gui.h"

namespace {

constexpr int kFrameBytes = 4000;
constexpr int kDrawingWidth = 250;
constexpr int kDrawingHeight = 128;

std::array<uint8_t, kFrameBytes> frame;

void setUpAsTheDemo() {
  Image_Init(frame.data(), 128, 250, 90, 255);
  Gui_Clear(255);
}

// Stand-in fonts with the cell sizes of the demo's fonts; their glyphs are a
// fixed pseudo-random pattern of about a third ink, so drawing them costs what
// real glyphs cost.
struct BenchFont {
  std::vector<uint8_t> table;
  GuiFont font;
};

BenchFont makeFont(uint16_t width, uint16_t height) {
  const int rowBytes = (width + 7) / 8;
  BenchFont f{std::vector<uint8_t>(95u * rowBytes * height), {}};
  uint32_t state = 12345;
  for (size_t i = 0; i < f.table.size(); ++i) {
    const int column = static_cast<int>(i % rowBytes) * 8;
    uint8_t byte = 0;
    for (int bit = 0; bit < 8 && column + bit < width; ++bit) {
      state = state * 1103515245u + 12345u;
      if ((state >> 16) % 3 == 0) byte |= static_cast<uint8_t>(0x80 >> bit);
    }
    f.table[i] = byte;
  }
  f.font = GuiFont{f.table.data(), width, height};
  return f;
}

const BenchFont kFont12 = makeFont(7, 12);
const BenchFont kFont16 = makeFont(11, 16);
const BenchFont kFont20 = makeFont(14, 20);
const BenchFont kFont24 = makeFont(17, 24);

// The demonstration screen's drawing calls.
void drawTestScreen() {
  Gui_Draw_Point(3, 1, 0, 1, 1);
  Gui_Draw_Point(3, 15, 0, 2, 1);
  Gui_Draw_Point(5, 40, 0, 3, 1);
  Gui_Draw_Point(5, 55, 0, 4, 1);
  Gui_Draw_Line(5, 5, 30, 110, 0, 1, 0);
  Gui_Draw_Line(5, 30, 45, 30, 0, 1, 0);
  Gui_Draw_Rectangle(15, 5, 55, 45, 0, 0, 1);
  Gui_Draw_Rectangle(75, 5, 110, 30, 0, 1, 1);
  Gui_Draw_Circle(150, 25, 18, 0, 0, 1);
  Gui_Draw_Circle(216, 25, 18, 0, 1, 1);
  Gui_Draw_Str(20, 50, "abcdefg", &kFont12.font, 255, 0);
  Gui_Draw_Str(100, 50, "ABCabc012345", &kFont16.font, 255, 0);
  Gui_Draw_Str(40, 70, "2.13\" E-Paper", &kFont20.font, 255, 0);
  Gui_Draw_Str(60, 95, "KORVALINE", &kFont24.font, 255, 0);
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
    Gui_Draw_Str(0, 0, text.data(), &kFont12.font, 0, 255);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 350);
}
BENCHMARK(BM_FullScreenOfText);

void BM_DemoTestScreen(benchmark::State &state) {
  for (auto _ : state) {
    setUpAsTheDemo();
    drawTestScreen();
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
