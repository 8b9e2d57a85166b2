/*
 * Measures the drawing library's speed on memory buffers: single pixels, shapes, text, the demo's
 * test screen and whole-frame clears. The benchmarks use the shared demo frame or, for the shape
 * table, targetBuffer, which setUp() sizes for each case. The library keeps its target between
 * calls, so a benchmark that draws through it sets one first. reportPerPixel() puts pixels and
 * shapes on one scale, and a plain memset is the yardstick for the clear.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "demo/demo.h"
#include "demo_frame.h"
#include "epd_gui.h"
#include "fonts.h"

namespace {

constexpr int kDrawingWidth = 250;
constexpr int kDrawingHeight = 128;
constexpr uint32_t kWidestPen = 0xFFFFFFFF;

// Seconds per pixel set (shown as n for nanoseconds), the figure shapes are
// compared by.
void reportPerPixel(benchmark::State &state, int64_t pixelsPerIteration) {
  // The rate is pixels per second and kInvert turns it over: 32,000,000 pixels in 0.064 s are
  // 500,000,000 per second, reported as 2n.
  state.counters["ns_per_pixel"] =
      benchmark::Counter(static_cast<double>(pixelsPerIteration * state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["pixels"] = static_cast<double>(pixelsPerIteration);
}

void BM_SetPixel(benchmark::State &state) {
  bench::setUpAsTheDemo();
  uint16_t color = 0;
  for (auto _ : state) {
    for (uint16_t y = 0; y < kDrawingHeight; ++y) {
      for (uint16_t x = 0; x < kDrawingWidth; ++x) Gui_SetPixel(x, y, color);
    }
    // Alternates between 0 and 1, so a sweep does not just repeat the colour of the one before.
    color ^= 1;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kDrawingWidth * kDrawingHeight);
  reportPerPixel(state, kDrawingWidth * kDrawingHeight);
}
BENCHMARK(BM_SetPixel);

// The buffers shapes are drawn into: the demo's frame, and one as wide as
// coordinates go.
struct Target {
  // Memory size before rotation: 128 x 250 turned by 90 is the 250 x 128 landscape that the
  // shapes' coordinates refer to.
  uint16_t memWidth;
  uint16_t memHeight;
  uint16_t rotate;
};
constexpr Target kDemoFrame{128, 250, 90};
constexpr Target kWidest{65535, 3, 0};

std::vector<uint8_t> targetBuffer;

void setUp(Target target) {
  // Rows are rounded up to whole bytes: 128 pixels take 16, making 4000 bytes for the demo frame;
  // 65535 take 8192, making 24576 for the wide one.
  const size_t bytes = static_cast<size_t>((target.memWidth + 7) / 8) * target.memHeight;
  targetBuffer.assign(bytes, 0xFF);
  // Must follow assign(), which may move the buffer and leave the library with a stale address.
  Image_Init(targetBuffer.data(), target.memWidth, target.memHeight, target.rotate, EPD_WHITE);
}

int64_t blackPixels() {
  int64_t count = 0;
  // A black pixel is a 0 bit. The ~ works on an int, so the cast drops the upper bits: 0xFE counts
  // as 1 black pixel, where uncut it would count as 25.
  for (uint8_t byte : targetBuffer) count += __builtin_popcount(static_cast<uint8_t>(~byte));
  return count;
}

struct ShapeCase {
  const char *name;
  Target target;
  void (*draw)();
};

// The name's first part groups the cases: ordinary sizes, coordinates or radii far beyond the
// drawing, thick pens, and the 65535-pixel-wide buffer. A shape that misses the drawing, such as
// the far-off line, sets no pixels, so read its time rather than its cost per pixel.
const ShapeCase kShapes[] = {
    {"Shape/FilledRectangle/demo", kDemoFrame,
     [] { Gui_Draw_Rectangle(75, 5, 110, 30, EPD_BLACK, EPD_FILLED, 1); }},
    {"Shape/FilledRectangle/large", kDemoFrame,
     [] { Gui_Draw_Rectangle(10, 10, 240, 120, EPD_BLACK, EPD_FILLED, 1); }},
    {"Shape/OutlinedRectangle/demo", kDemoFrame,
     [] { Gui_Draw_Rectangle(15, 5, 55, 45, EPD_BLACK, EPD_OUTLINE, 1); }},
    {"Shape/OutlinedRectangle/large", kDemoFrame,
     [] { Gui_Draw_Rectangle(1, 1, 250, 128, EPD_BLACK, EPD_OUTLINE, 1); }},
    {"Shape/FilledCircle/demo", kDemoFrame,
     [] { Gui_Draw_Circle(216, 25, 18, EPD_BLACK, EPD_FILLED, 1); }},
    {"Shape/FilledCircle/large", kDemoFrame,
     [] { Gui_Draw_Circle(125, 64, 60, EPD_BLACK, EPD_FILLED, 1); }},
    {"Shape/Dot/size2", kDemoFrame, [] { Gui_Draw_Point(3, 15, EPD_BLACK, 2, EPD_DOT_CENTRED); }},
    {"Shape/Dot/size3", kDemoFrame, [] { Gui_Draw_Point(5, 40, EPD_BLACK, 3, EPD_DOT_CENTRED); }},
    {"Shape/Dot/size4", kDemoFrame, [] { Gui_Draw_Point(5, 55, EPD_BLACK, 4, EPD_DOT_CENTRED); }},
    {"Shape/Dot/size16", kDemoFrame,
     [] { Gui_Draw_Point(100, 60, EPD_BLACK, 16, EPD_DOT_CENTRED); }},
    {"Shape/ClearWindows/small", kDemoFrame, [] { Gui_ClearWindows(75, 5, 110, 30, EPD_BLACK); }},
    {"Shape/ClearWindows/large", kDemoFrame, [] { Gui_ClearWindows(10, 10, 240, 120, EPD_BLACK); }},
    {"Shape/StraightLine/demo", kDemoFrame,
     [] { Gui_Draw_Line(5, 30, 45, 30, EPD_BLACK, 1, EPD_LINE_SOLID); }},
    {"Shape/StraightLine/across", kDemoFrame,
     [] { Gui_Draw_Line(0, 64, 250, 64, EPD_BLACK, 1, EPD_LINE_SOLID); }},
    {"Shape/StraightLine/down", kDemoFrame,
     [] { Gui_Draw_Line(100, 0, 100, 128, EPD_BLACK, 1, EPD_LINE_SOLID); }},
    {"Shape/SlantedLine/demo", kDemoFrame,
     [] { Gui_Draw_Line(5, 5, 30, 110, EPD_BLACK, 1, EPD_LINE_SOLID); }},
    {"Shape/SlantedLine/diagonal", kDemoFrame,
     [] { Gui_Draw_Line(1, 1, 250, 128, EPD_BLACK, 1, EPD_LINE_SOLID); }},
    {"Shape/CircleOutline/demo", kDemoFrame,
     [] { Gui_Draw_Circle(150, 25, 18, EPD_BLACK, EPD_OUTLINE, 1); }},
    {"Shape/CircleOutline/large", kDemoFrame,
     [] { Gui_Draw_Circle(125, 64, 60, EPD_BLACK, EPD_OUTLINE, 1); }},
    {"Huge/CircleOutline/65535", kDemoFrame,
     [] { Gui_Draw_Circle(125, 64, 65535, EPD_BLACK, EPD_OUTLINE, 1); }},
    {"Huge/CircleOutline/65535_thick", kDemoFrame,
     [] { Gui_Draw_Circle(125, 64, 65535, EPD_BLACK, EPD_OUTLINE, 5); }},
    {"Huge/SlantedLine/far_off", kDemoFrame,
     [] { Gui_Draw_Line(0, 60000, 65535, 0, EPD_BLACK, 1, EPD_LINE_SOLID); }},
    {"Thick/OutlinedRectangle/10", kDemoFrame,
     [] { Gui_Draw_Rectangle(0, 0, 250, 128, EPD_BLACK, EPD_OUTLINE, 10); }},
    {"Thick/OutlinedRectangle/64", kDemoFrame,
     [] { Gui_Draw_Rectangle(0, 0, 250, 128, EPD_BLACK, EPD_OUTLINE, 64); }},
    {"Thick/OutlinedRectangle/250", kDemoFrame,
     [] { Gui_Draw_Rectangle(0, 0, 250, 128, EPD_BLACK, EPD_OUTLINE, 250); }},
    {"Thick/OutlinedRectangle/widest", kDemoFrame,
     [] { Gui_Draw_Rectangle(0, 0, 250, 128, EPD_BLACK, EPD_OUTLINE, kWidestPen); }},
    {"Thick/FilledRectangle/64", kDemoFrame,
     [] { Gui_Draw_Rectangle(0, 0, 250, 128, EPD_BLACK, EPD_FILLED, 64); }},
    {"Thick/SlantedLine/10", kDemoFrame,
     [] { Gui_Draw_Line(5, 5, 200, 110, EPD_BLACK, 10, EPD_LINE_SOLID); }},
    {"Thick/SlantedLine/64", kDemoFrame,
     [] { Gui_Draw_Line(5, 5, 200, 110, EPD_BLACK, 64, EPD_LINE_SOLID); }},
    {"Thick/SlantedLine/widest", kDemoFrame,
     [] { Gui_Draw_Line(5, 5, 200, 110, EPD_BLACK, kWidestPen, EPD_LINE_SOLID); }},
    {"Thick/DottedLine/10", kDemoFrame,
     [] { Gui_Draw_Line(5, 5, 200, 110, EPD_BLACK, 10, EPD_LINE_DOTTED); }},
    {"Thick/CircleOutline/10", kDemoFrame,
     [] { Gui_Draw_Circle(125, 64, 40, EPD_BLACK, EPD_OUTLINE, 10); }},
    {"Thick/CircleOutline/64", kDemoFrame,
     [] { Gui_Draw_Circle(125, 64, 40, EPD_BLACK, EPD_OUTLINE, 64); }},
    {"Thick/FilledCircle/10", kDemoFrame,
     [] { Gui_Draw_Circle(125, 64, 40, EPD_BLACK, EPD_FILLED, 10); }},
    {"Thick/FilledCircle/64", kDemoFrame,
     [] { Gui_Draw_Circle(125, 64, 40, EPD_BLACK, EPD_FILLED, 64); }},
    {"Widest/SlantedLine/65535", kWidest,
     [] { Gui_Draw_Line(0, 0, 65535, 3, EPD_BLACK, 65535, EPD_LINE_SOLID); }},
    {"Widest/SlantedLine/64", kWidest,
     [] { Gui_Draw_Line(0, 0, 65535, 3, EPD_BLACK, 64, EPD_LINE_SOLID); }},
    {"Widest/OutlinedRectangle/widest", kWidest,
     [] { Gui_Draw_Rectangle(0, 0, 65535, 3, EPD_BLACK, EPD_OUTLINE, kWidestPen); }},
    {"Widest/FilledRectangle/widest", kWidest,
     [] { Gui_Draw_Rectangle(0, 0, 65535, 3, EPD_BLACK, EPD_FILLED, kWidestPen); }},
};

void BM_Shape(benchmark::State &state, const ShapeCase &shape) {
  setUp(shape.target);
  // One untimed draw on the white buffer finds how many pixels the shape sets. The timed draws
  // repeat it without clearing, so they cover the same pixels and the count holds for each pass.
  shape.draw();
  const int64_t pixels = blackPixels();
  for (auto _ : state) {
    shape.draw();
    benchmark::ClobberMemory();
  }
  reportPerPixel(state, pixels);
}

// Initialising this constant runs the registration before main(), so the rows are known when the
// benchmarks start. It has to stay below kShapes, since initialisation within a file follows the
// order of definition. A new row in the table needs no other change.
const bool kShapesRegistered = [] {
  for (const ShapeCase &shape : kShapes) benchmark::RegisterBenchmark(shape.name, BM_Shape, shape);
  return true;
}();

// 10 rows of 35 cells of the 7 x 12 font, each cell painted in full.
void BM_FullScreenOfText(benchmark::State &state) {
  bench::setUpAsTheDemo();
  // 35 cells of 7 pixels are 245 of the 250 across, and 10 rows of 12 are 120 of the 128 down. The
  // item count below repeats the 350.
  std::vector<char> text(350, 'M');
  text.push_back('\0');
  for (auto _ : state) {
    Gui_Draw_Str(0, 0, text.data(), &Font12, EPD_BLACK, EPD_WHITE);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 350);
}
BENCHMARK(BM_FullScreenOfText);

void BM_DemoTestScreen(benchmark::State &state) {
  for (auto _ : state) {
    // Inside the loop so that each pass starts from a white frame; the time therefore includes the
    // clear.
    bench::setUpAsTheDemo();
    Demo_DrawTestScreen();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DemoTestScreen);

// Covers the whole area; compared with one BM_SetPixel sweep of it.
void BM_HugeFilledCircle(benchmark::State &state) {
  bench::setUpAsTheDemo();
  for (auto _ : state) {
    Gui_Draw_Circle(125, 64, 65535, EPD_BLACK, EPD_FILLED, 1);
    benchmark::ClobberMemory();
  }
  // With this radius the circle contains the whole drawing, so the count is known without calling
  // blackPixels().
  reportPerPixel(state, kDrawingWidth * kDrawingHeight);
}
BENCHMARK(BM_HugeFilledCircle)->Unit(benchmark::kMicrosecond);

void BM_Clear(benchmark::State &state) {
  bench::setUpAsTheDemo();
  uint16_t color = 0;
  for (auto _ : state) {
    Gui_Clear(color);
    color ^= 0xFF;
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * EPD_FRAME_BYTES);
}
BENCHMARK(BM_Clear);

// The lower bound for BM_Clear: the same number of bytes with the same alternation between 0 and
// 0xFF, but no library call and hence no target to set.
void BM_MemsetOfAFrame(benchmark::State &state) {
  int value = 0;
  for (auto _ : state) {
    // Exposes the buffer's address to the optimiser; together with ClobberMemory() this keeps the
    // memset from being dropped as unread.
    benchmark::DoNotOptimize(bench::demoFrame.data());
    memset(bench::demoFrame.data(), value, EPD_FRAME_BYTES);
    value ^= 0xFF;
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * EPD_FRAME_BYTES);
}
BENCHMARK(BM_MemsetOfAFrame);

}  // namespace
