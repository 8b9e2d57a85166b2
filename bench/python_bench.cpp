// The Python module against the C path, side by side in one run, on the
// emulator (instant pacing, no outputs): Panel.show of a 250 x 122 picture
// against the conversion and the frame write it stands for, and the
// module's threshold conversion against Pillow's. The interpreter is embedded;
// the module it imports carries its own copy of the library and the emulator.
#include <benchmark/benchmark.h>
#include <pybind11/embed.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "2in13_epd.h"
#include "console_silenced.h"
#include "frame_conversion.h"
#include "panel_emulator.h"

namespace py = pybind11;

namespace {

constexpr int kWidth = 250;
constexpr int kHeight = 122;

// Smooth shades everywhere, so that every pixel's error is diffused.
constexpr const char *kSetUp = R"(
import sys
sys.path.insert(0, PYTHON_PATH)
from PIL import Image
import epaper

picture = Image.radial_gradient("L").resize((250, 122))
epaper.emulator.power_on()
panel = epaper.Panel()


def pillow_frame(image):
    """The same frame bytes through Pillow alone: black and white, turned so
    that a landscape column is a memory line, below it the hidden rows."""
    frame = Image.new("1", (128, 250), 1)
    frame.paste(image.convert("1", dither=Image.Dither.NONE).transpose(Image.Transpose.TRANSPOSE))
    return frame.tobytes()
)";

py::module_ &mainModule() {
  static py::scoped_interpreter interpreter;
  static py::module_ main = [] {
    setenv("EPD_EMU_PACING", "instant", 1);
    setenv("EPD_EMU_OUTPUT", "none", 1);
    // A refresh after another at once is the point here, not a mistake.
    setenv("EPD_EMU_CARE_FULL_GAP_S", "0", 1);
    py::module_ module = py::module_::import("__main__");
    module.attr("PYTHON_PATH") = EPD_PYTHON_PATH;
    bench::ConsoleSilenced silenced;
    py::exec(kSetUp, module.attr("__dict__"));
    return module;
  }();
  return main;
}

py::object evaluated(const char *expression) {
  return py::eval(expression, mainModule().attr("__dict__"));
}

// The Python side's picture, for the C side.
support::GrayPicture picture() {
  const std::string pixels = evaluated("picture.tobytes()").cast<std::string>();
  return {kWidth, kHeight, {pixels.begin(), pixels.end()}};
}

imaging::FrameConversion floydSteinberg() {
  imaging::FrameConversion how;
  how.quantise.dither = imaging::Dither::FloydSteinberg;
  how.withPlacedPicture = false;  // as the module converts
  return how;
}

void startEmulator() {
  emulator::panel().powerOn(emulator::Settings{});
  bench::ConsoleSilenced silenced;
  EPD_GPIO_Init();
  EPD_HW_Init();
}

void BM_Show_C_ConvertAndWhiteScreenAll(benchmark::State &state) {
  const support::GrayPicture grey = picture();
  startEmulator();
  for (auto _ : state) {
    const imaging::ConvertedFrame frame = imaging::convertToFrame(grey, floydSteinberg());
    EPD_WhiteScreen_ALL(frame.bytes.data());
  }
}
BENCHMARK(BM_Show_C_ConvertAndWhiteScreenAll)->Unit(benchmark::kMicrosecond);

void runPython(benchmark::State &state, const char *expression) {
  const py::object code =
      evaluated(("compile('" + std::string(expression) + "', 'bench', 'eval')").c_str());
  const py::object names = mainModule().attr("__dict__");
  const py::object eval = py::module_::import("builtins").attr("eval");
  for (auto _ : state) benchmark::DoNotOptimize(eval(code, names).ptr());
}

void BM_Show_Python_Panel(benchmark::State &state) { runPython(state, "panel.show(picture)"); }
BENCHMARK(BM_Show_Python_Panel)->Unit(benchmark::kMicrosecond);

void BM_Threshold_Python_Epaper(benchmark::State &state) {
  runPython(state, "epaper.to_frame(picture, dither=\"threshold\")");
}
BENCHMARK(BM_Threshold_Python_Epaper)->Unit(benchmark::kMicrosecond);

void BM_Threshold_Python_PillowConvert(benchmark::State &state) {
  runPython(state, "picture.convert(\"1\", dither=Image.Dither.NONE)");
}
BENCHMARK(BM_Threshold_Python_PillowConvert)->Unit(benchmark::kMicrosecond);

void BM_Threshold_Python_PillowToFrameBytes(benchmark::State &state) {
  runPython(state, "pillow_frame(picture)");
}
BENCHMARK(BM_Threshold_Python_PillowToFrameBytes)->Unit(benchmark::kMicrosecond);

void BM_FloydSteinberg_Python_Epaper(benchmark::State &state) {
  runPython(state, "epaper.to_frame(picture)");
}
BENCHMARK(BM_FloydSteinberg_Python_Epaper)->Unit(benchmark::kMicrosecond);

void BM_FloydSteinberg_Python_PillowConvert(benchmark::State &state) {
  runPython(state, "picture.convert(\"1\")");
}
BENCHMARK(BM_FloydSteinberg_Python_PillowConvert)->Unit(benchmark::kMicrosecond);

}  // namespace
