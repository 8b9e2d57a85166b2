// Small shapes beside the same pixels set one by one with Gui_SetPixel and
// written plainly, timed in turns within one benchmark so that all see the
// same load: the ratios (vs_one_by_one, vs_plain) read straight off one run,
// however busy the machine. A case with a target over the pixels set one by
// one names it, and reports it as target_at_most. A case held to its cost
// before the drawing engine was cut to one placement rule reports what its
// vs_plain was then, on this machine, as before_cut_vs_plain: the plain
// writing is the benchmark's own code, the same in both builds, so the ratio
// carries from one build to the other. Where a case has a target, met is 1
// when it meets it, 0 when not.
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

// Under the demo's rotation 90 and mirror 1, drawing column x is buffer line
// x and drawing row y its bit y.
uint8_t &demoByte(Pixel p) { return bench::demoFrame[p.x * EPD_WIDTH_BYTES + p.y / 8]; }
uint8_t demoBit(Pixel p) { return static_cast<uint8_t>(0x80 >> (p.y % 8)); }

// The black pixels in drawing coordinates.
std::vector<Pixel> blackPixels() {
  std::vector<Pixel> pixels;
  for (uint16_t x = 0; x < kDrawingWidth; ++x) {
    for (uint16_t y = 0; y < kDrawingHeight; ++y) {
      if (!(demoByte({x, y}) & demoBit({x, y}))) pixels.push_back({x, y});
    }
  }
  return pixels;
}

// The plain reference: the pixels written black one at a time, the demo's
// placement fixed in the code. Out of line, as a drawing call is.
[[gnu::noinline]] void writePlainly(const std::vector<Pixel> &pixels) {
  for (const Pixel &p : pixels) demoByte(p) &= static_cast<uint8_t>(~demoBit(p));
}

// No target of that kind.
constexpr double kNone = 0;

struct SmallShape {
  const char *name;
  double targetRatio;       // over the pixels set one by one
  double beforeCutVsPlain;  // vs_plain before the engine cut
  void (*draw)();
};

constexpr double kOutlineTarget = 0.4;

// The before-cut figures: each the median of three interleaved runs of this
// benchmark built on the commit before the cut (2f9ba65, with this file and
// demo_frame.h copied in) and on the work tree.
const SmallShape kSmallShapes[] = {
    {"PerCall/SetPixel", kNone, 2.11, [] { Gui_SetPixel(5, 55, EPD_BLACK); }},
    {"PerCall/Dot/size1", kNone, 6.28,
     [] { Gui_Draw_Point(5, 55, EPD_BLACK, 1, EPD_DOT_CENTRED); }},
    {"PerCall/Dot/size2", kNone, 1.31,
     [] { Gui_Draw_Point(5, 55, EPD_BLACK, 2, EPD_DOT_CENTRED); }},
    {"PerCall/Dot/size3", kNone, 0.532,
     [] { Gui_Draw_Point(5, 55, EPD_BLACK, 3, EPD_DOT_CENTRED); }},
    {"PerCall/Dot/size4", kNone, 0.285,
     [] { Gui_Draw_Point(5, 55, EPD_BLACK, 4, EPD_DOT_CENTRED); }},
    {"PerCall/Dot/size2_corner", kNone, 2.17,
     [] { Gui_Draw_Point(5, 55, EPD_BLACK, 2, EPD_DOT_CORNER); }},
    {"PerCall/Line/across_41", kNone, 0.854,
     [] { Gui_Draw_Line(5, 30, 45, 30, EPD_BLACK, 1, EPD_LINE_SOLID); }},
    {"PerCall/Line/down_41", kNone, 0.299,
     [] { Gui_Draw_Line(30, 5, 30, 45, EPD_BLACK, 1, EPD_LINE_SOLID); }},
    {"PerCall/Line/slanted_41", kNone, 3.55,
     [] { Gui_Draw_Line(5, 5, 45, 25, EPD_BLACK, 1, EPD_LINE_SOLID); }},
    {"PerCall/Line/steep_41", kNone, 3.3,
     [] { Gui_Draw_Line(60, 5, 75, 45, EPD_BLACK, 1, EPD_LINE_SOLID); }},
    {"PerCall/Line/diagonal_41", kNone, 3.6,
     [] { Gui_Draw_Line(80, 5, 120, 45, EPD_BLACK, 1, EPD_LINE_SOLID); }},
    {"PerCall/Line/dotted_41", kNone, 6.33,
     [] { Gui_Draw_Line(5, 5, 45, 25, EPD_BLACK, 1, EPD_LINE_DOTTED); }},
    {"PerCall/Line/dotted_across_41", kNone, 6.16,
     [] { Gui_Draw_Line(5, 30, 45, 30, EPD_BLACK, 1, EPD_LINE_DOTTED); }},
    {"PerCall/Line/dotted_down_41", kNone, 6.38,
     [] { Gui_Draw_Line(30, 5, 30, 45, EPD_BLACK, 1, EPD_LINE_DOTTED); }},
    {"PerCall/Line/dotted_steep_back_41", kNone, 6.32,
     [] { Gui_Draw_Line(75, 45, 60, 5, EPD_BLACK, 1, EPD_LINE_DOTTED); }},
    {"PerCall/Line/dotted_thick2_41", kNone, 4.36,
     [] { Gui_Draw_Line(5, 5, 45, 25, EPD_BLACK, 2, EPD_LINE_DOTTED); }},
    {"PerCall/OutlinedRectangle/10x10/at_most_0.4x", kOutlineTarget, kNone,
     [] { Gui_Draw_Rectangle(20, 20, 29, 29, EPD_BLACK, EPD_OUTLINE, 1); }},
    {"PerCall/OutlinedRectangle/demo/at_most_0.4x", kOutlineTarget, kNone,
     [] { Gui_Draw_Rectangle(15, 5, 55, 45, EPD_BLACK, EPD_OUTLINE, 1); }},
    {"PerCall/OutlinedRectangle/whole_glass/at_most_0.4x", kOutlineTarget, kNone,
     [] { Gui_Draw_Rectangle(1, 1, 250, 122, EPD_BLACK, EPD_OUTLINE, 1); }},
    {"PerCall/CircleOutline/r5/at_most_0.4x", kOutlineTarget, kNone,
     [] { Gui_Draw_Circle(40, 40, 5, EPD_BLACK, EPD_OUTLINE, 1); }},
    {"PerCall/CircleOutline/demo_r18/at_most_0.4x", kOutlineTarget, kNone,
     [] { Gui_Draw_Circle(150, 25, 18, EPD_BLACK, EPD_OUTLINE, 1); }},
    {"PerCall/CircleOutline/r40/at_most_0.4x", kOutlineTarget, kNone,
     [] { Gui_Draw_Circle(125, 64, 40, EPD_BLACK, EPD_OUTLINE, 1); }},
    {"PerCall/CircleOutline/r60/at_most_0.4x", kOutlineTarget, kNone,
     [] { Gui_Draw_Circle(125, 64, 60, EPD_BLACK, EPD_OUTLINE, 1); }},
};

using Clock = std::chrono::steady_clock;

// Runs a turn of kCallsPerTurn calls of `turn` and returns its nanoseconds.
template <typename Turn>
double timedTurn(Turn turn) {
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < kCallsPerTurn; ++i) {
    turn();
    benchmark::ClobberMemory();
  }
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
  double plainNs = 0;
  for (auto _ : state) {
    const double shapeTurn = timedTurn(shape.draw);
    oneByOneNs += timedTurn([&] {
      for (const Pixel &p : pixels) Gui_SetPixel(p.x, p.y, EPD_BLACK);
    });
    plainNs += timedTurn([&] { writePlainly(pixels); });
    shapeNs += shapeTurn;
    state.SetIterationTime(shapeTurn * 1e-9);
  }
  const double calls = static_cast<double>(state.iterations()) * kCallsPerTurn;
  const double vsOneByOne = shapeNs / oneByOneNs;
  const double vsPlain = shapeNs / plainNs;
  state.counters["ns_per_call"] = shapeNs / calls;
  state.counters["pixels"] = static_cast<double>(pixels.size());
  state.counters["vs_one_by_one"] = vsOneByOne;
  state.counters["vs_plain"] = vsPlain;
  if (shape.targetRatio > kNone) {
    state.counters["target_at_most"] = shape.targetRatio;
    state.counters["met"] = vsOneByOne <= shape.targetRatio;
  }
  if (shape.beforeCutVsPlain > kNone) {
    state.counters["before_cut_vs_plain"] = shape.beforeCutVsPlain;
    state.counters["met"] = vsPlain <= shape.beforeCutVsPlain;
  }
}

const bool kRegistered = [] {
  for (const SmallShape &shape : kSmallShapes) {
    benchmark::RegisterBenchmark(shape.name, BM_PerCall, shape)->UseManualTime();
  }
  return true;
}();

}  // namespace
