// Small shapes beside the same pixels set one by one with Gui_SetPixel, timed
// in turns within one benchmark so that both see the same load: the ratio
// (vs_one_by_one) reads straight off one run, however busy the machine. A case
// with a target names it, and reports it as target_at_most.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "demo_frame.h"
#include "epd_gui.h"

namespace {

constexpr int kDrawingWidth = 250;
constexpr int kDrawingHeight = 128;
// Calls between two clock readings, so that reading the clock is lost in them.
constexpr int kCallsPerTurn = 64;

struct Pixel {
  uint16_t x;
  uint16_t y;
};

// The black pixels in drawing coordinates: under the demo's rotation 90 and
// mirror 1, drawing column x is buffer line x and drawing row y its bit y.
std::vector<Pixel> blackPixels() {
  std::vector<Pixel> pixels;
  for (uint16_t x = 0; x < kDrawingWidth; ++x) {
    for (uint16_t y = 0; y < kDrawingHeight; ++y) {
      if (!(bench::demoFrame[x * EPD_WIDTH_BYTES + y / 8] & (0x80 >> (y % 8))))
        pixels.push_back({x, y});
    }
  }
  return pixels;
}

struct SmallShape {
  const char *name;
  double targetRatio;  // 0 where there is none
  void (*draw)();
};

constexpr double kOutlineTarget = 0.4;

const SmallShape kSmallShapes[] = {
    {"PerCall/Dot/size1", 0, [] { Gui_Draw_Point(5, 55, EPD_BLACK, 1, EPD_DOT_CENTRED); }},
    {"PerCall/Dot/size2", 0, [] { Gui_Draw_Point(5, 55, EPD_BLACK, 2, EPD_DOT_CENTRED); }},
    {"PerCall/Dot/size3", 0, [] { Gui_Draw_Point(5, 55, EPD_BLACK, 3, EPD_DOT_CENTRED); }},
    {"PerCall/Dot/size4", 0, [] { Gui_Draw_Point(5, 55, EPD_BLACK, 4, EPD_DOT_CENTRED); }},
    {"PerCall/Dot/size2_corner", 0, [] { Gui_Draw_Point(5, 55, EPD_BLACK, 2, EPD_DOT_CORNER); }},
    {"PerCall/Line/across_41", 0,
     [] { Gui_Draw_Line(5, 30, 45, 30, EPD_BLACK, 1, EPD_LINE_SOLID); }},
    {"PerCall/Line/down_41", 0, [] { Gui_Draw_Line(30, 5, 30, 45, EPD_BLACK, 1, EPD_LINE_SOLID); }},
    {"PerCall/Line/slanted_41", 0,
     [] { Gui_Draw_Line(5, 5, 45, 25, EPD_BLACK, 1, EPD_LINE_SOLID); }},
    {"PerCall/Line/steep_41", 0,
     [] { Gui_Draw_Line(60, 5, 75, 45, EPD_BLACK, 1, EPD_LINE_SOLID); }},
    {"PerCall/Line/diagonal_41", 0,
     [] { Gui_Draw_Line(80, 5, 120, 45, EPD_BLACK, 1, EPD_LINE_SOLID); }},
    {"PerCall/Line/dotted_41", 0,
     [] { Gui_Draw_Line(5, 5, 45, 25, EPD_BLACK, 1, EPD_LINE_DOTTED); }},
    {"PerCall/OutlinedRectangle/10x10/at_most_0.4x", kOutlineTarget,
     [] { Gui_Draw_Rectangle(20, 20, 29, 29, EPD_BLACK, EPD_OUTLINE, 1); }},
    {"PerCall/OutlinedRectangle/demo/at_most_0.4x", kOutlineTarget,
     [] { Gui_Draw_Rectangle(15, 5, 55, 45, EPD_BLACK, EPD_OUTLINE, 1); }},
    {"PerCall/OutlinedRectangle/whole_glass/at_most_0.4x", kOutlineTarget,
     [] { Gui_Draw_Rectangle(1, 1, 250, 122, EPD_BLACK, EPD_OUTLINE, 1); }},
    {"PerCall/CircleOutline/r5/at_most_0.4x", kOutlineTarget,
     [] { Gui_Draw_Circle(40, 40, 5, EPD_BLACK, EPD_OUTLINE, 1); }},
    {"PerCall/CircleOutline/demo_r18/at_most_0.4x", kOutlineTarget,
     [] { Gui_Draw_Circle(150, 25, 18, EPD_BLACK, EPD_OUTLINE, 1); }},
    {"PerCall/CircleOutline/r40/at_most_0.4x", kOutlineTarget,
     [] { Gui_Draw_Circle(125, 64, 40, EPD_BLACK, EPD_OUTLINE, 1); }},
    {"PerCall/CircleOutline/r60/at_most_0.4x", kOutlineTarget,
     [] { Gui_Draw_Circle(125, 64, 60, EPD_BLACK, EPD_OUTLINE, 1); }},
};

using Clock = std::chrono::steady_clock;

double nanosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// The reported time is the shape's for a turn of kCallsPerTurn calls;
// ns_per_call is one call's.
void BM_PerCall(benchmark::State &state, const SmallShape &shape) {
  bench::setUpAsTheDemo();
  shape.draw();
  const std::vector<Pixel> pixels = blackPixels();
  double shapeNs = 0;
  double oneByOneNs = 0;
  for (auto _ : state) {
    const Clock::time_point shapeStart = Clock::now();
    for (int i = 0; i < kCallsPerTurn; ++i) {
      shape.draw();
      benchmark::ClobberMemory();
    }
    const double shapeTurn = nanosecondsSince(shapeStart);
    const Clock::time_point pixelsStart = Clock::now();
    for (int i = 0; i < kCallsPerTurn; ++i) {
      for (const Pixel &p : pixels) Gui_SetPixel(p.x, p.y, EPD_BLACK);
      benchmark::ClobberMemory();
    }
    oneByOneNs += nanosecondsSince(pixelsStart);
    shapeNs += shapeTurn;
    state.SetIterationTime(shapeTurn * 1e-9);
  }
  const double calls = static_cast<double>(state.iterations()) * kCallsPerTurn;
  state.counters["ns_per_call"] = shapeNs / calls;
  state.counters["pixels"] = static_cast<double>(pixels.size());
  state.counters["vs_one_by_one"] = shapeNs / oneByOneNs;
  if (shape.targetRatio > 0) state.counters["target_at_most"] = shape.targetRatio;
}

const bool kRegistered = [] {
  for (const SmallShape &shape : kSmallShapes) {
    benchmark::RegisterBenchmark(shape.name, BM_PerCall, shape)->UseManualTime();
  }
  return true;
}();

}  // namespace
