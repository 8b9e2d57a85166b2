// Text beside the pixels it sets: each font's line of text drawn by
// Gui_Draw_Str, by Gui_Draw_Utf8 on the same ASCII and on Latin-1 text, and
// the same cells set one Gui_SetPixel at a time. All report nanoseconds per
// cell pixel, so the ratios read straight off one run.
#include <benchmark/benchmark.h>

#include <string>

#include "demo_frame.h"
#include "epd_gui.h"
#include "epd_text.h"

namespace {

struct FontCase {
  const char *name;
  const GuiUtf8Font *font;
};

#define EPD_BENCH_FONT(name, width, height, baseline) {#name, &name##_Utf8},
const FontCase kFonts[] = {EPD_FONT_LIST(EPD_BENCH_FONT)};
#undef EPD_BENCH_FONT

// As many cells as fit on one line of the demo's frame, of each text.
std::string asciiLine(const GuiFont &font) {
  const std::string sample = "Sphinx of black quartz, judge my vow! 0123456789 ";
  std::string line;
  for (int i = 0; (i + 1) * font.width <= 250; ++i) line += sample[i % sample.size()];
  return line;
}

std::string latin1Line(const GuiFont &font) {
  const char *const sample[] = {
      "\xC3\xA9", "t",       "\xC3\xA9", " ", "\xC3\xA0", " ", "Z", "\xC3\xBC",     "r",
      "i",        "c",       "h",        " ", "\xC2\xB0", "C", " ", "\xE2\x82\xAC", " ",
      "\xC3\xB1", "\xC3\xB8"};
  std::string line;
  for (int i = 0; (i + 1) * font.width <= 250; ++i) line += sample[i % std::size(sample)];
  return line;
}

int cells(const GuiFont &font) { return 250 / font.width; }

void reportPerPixel(benchmark::State &state, const GuiFont &font) {
  const int64_t pixels = int64_t{cells(font)} * font.width * font.height;
  state.counters["ns_per_pixel"] =
      benchmark::Counter(static_cast<double>(pixels * state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Background 0 and foreground 255: every pixel of every cell is written.
void BM_Str(benchmark::State &state, const FontCase &f) {
  bench::setUpAsTheDemo();
  const std::string text = asciiLine(*f.font->ascii);
  for (auto _ : state) {
    Gui_Draw_Str(0, 40, text.c_str(), f.font->ascii, EPD_BLACK, EPD_WHITE);
    benchmark::ClobberMemory();
  }
  reportPerPixel(state, *f.font->ascii);
}

void BM_Utf8Ascii(benchmark::State &state, const FontCase &f) {
  bench::setUpAsTheDemo();
  const std::string text = asciiLine(*f.font->ascii);
  for (auto _ : state) {
    Gui_Draw_Utf8(0, 40, text.c_str(), f.font, 0, 255);
    benchmark::ClobberMemory();
  }
  reportPerPixel(state, *f.font->ascii);
}

void BM_Utf8Latin1(benchmark::State &state, const FontCase &f) {
  bench::setUpAsTheDemo();
  const std::string text = latin1Line(*f.font->ascii);
  for (auto _ : state) {
    Gui_Draw_Utf8(0, 40, text.c_str(), f.font, 0, 255);
    benchmark::ClobberMemory();
  }
  reportPerPixel(state, *f.font->ascii);
}

// The cells' pixels one Gui_SetPixel each, as a plain text loop writes them.
void BM_SetPixel(benchmark::State &state, const FontCase &f) {
  bench::setUpAsTheDemo();
  const GuiFont &font = *f.font->ascii;
  const uint16_t right = static_cast<uint16_t>(cells(font) * font.width);
  uint16_t color = 0;
  for (auto _ : state) {
    for (uint16_t y = 40; y < 40 + font.height; ++y) {
      for (uint16_t x = 0; x < right; ++x) Gui_SetPixel(x, y, color);
    }
    color ^= 1;
    benchmark::ClobberMemory();
  }
  reportPerPixel(state, font);
}

const bool kRegistered = [] {
  for (const FontCase &f : kFonts) {
    const std::string name = f.name;
    benchmark::RegisterBenchmark(("Text/" + name + "/SetPixel").c_str(), BM_SetPixel, f);
    benchmark::RegisterBenchmark(("Text/" + name + "/Gui_Draw_Str").c_str(), BM_Str, f);
    benchmark::RegisterBenchmark(("Text/" + name + "/Gui_Draw_Utf8/ascii").c_str(), BM_Utf8Ascii,
                                 f);
    benchmark::RegisterBenchmark(("Text/" + name + "/Gui_Draw_Utf8/latin1").c_str(), BM_Utf8Latin1,
                                 f);
  }
  return true;
}();

}  // namespace
