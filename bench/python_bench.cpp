// The Python module against the C path, side by side in one run, on the
// emulator (instant pacing, no outputs): Panel.show of a 250 x 122 picture
// against the conversion and the frame write it stands for, and the
// conversion, in C and through the module, against Pillow's on the same
// pictures (VsPillow/, each with its target). The interpreter is embedded;
// the module it imports carries its own copy of the library and the emulator.
#include <benchmark/benchmark.h>
#include <pybind11/embed.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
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
# Red, green and blue each their own, so that the weights matter.
colour = Image.merge("RGB", (picture, picture.transpose(Image.Transpose.FLIP_LEFT_RIGHT),
                             Image.linear_gradient("L").resize((250, 122))))
large = Image.radial_gradient("L").resize((1000, 600))
# What --fit makes of it: 203 x 122 in the glass.
LARGE_FITTED = (203, 122)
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

support::GrayPicture pictureNamed(const char *name) {
  const std::string pixels =
      evaluated((std::string(name) + ".tobytes()").c_str()).cast<std::string>();
  const int width = evaluated((std::string(name) + ".width").c_str()).cast<int>();
  const int height = evaluated((std::string(name) + ".height").c_str()).cast<int>();
  return {width, height, {pixels.begin(), pixels.end()}};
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

// Ours and Pillow's in turns within one benchmark, so that both see the same
// load: vs_pillow (ours over Pillow's) reads straight off one run, its
// target in the name and as target_at_most. The reported time is ours.
using Clock = std::chrono::steady_clock;

double secondsOf(const std::function<void()> &work) {
  const Clock::time_point start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::function<void()> pythonCall(const char *expression) {
  const py::object code =
      evaluated(("compile('" + std::string(expression) + "', 'bench', 'eval')").c_str());
  const py::object names = mainModule().attr("__dict__");
  const py::object eval = py::module_::import("builtins").attr("eval");
  return [=] { benchmark::DoNotOptimize(eval(code, names).ptr()); };
}

constexpr double kAheadOfPillow = 0.9;

void BM_VsPillow(benchmark::State &state, const std::function<void()> &ours,
                 const std::function<void()> &pillow) {
  double oursSeconds = 0;
  double pillowSeconds = 0;
  for (auto _ : state) {
    const double turn = secondsOf(ours);
    pillowSeconds += secondsOf(pillow);
    oursSeconds += turn;
    state.SetIterationTime(turn);
  }
  state.counters["vs_pillow"] = oursSeconds / pillowSeconds;
  state.counters["target_at_most"] = kAheadOfPillow;
}

std::function<void()> convertInC(const char *name, bool fit) {
  imaging::FrameConversion how = floydSteinberg();
  how.fit = fit;
  const support::GrayPicture grey = pictureNamed(name);
  return [=] { benchmark::DoNotOptimize(imaging::convertToFrame(grey, how).bytes.data()); };
}

// An RGB picture's grey step through the module (the colour picture's
// conversion less the grey one's) against Pillow's convert("L") of it: the
// extra time, and by how much it exceeds Pillow's.
void BM_VsPillow_RgbToGrey_Module(benchmark::State &state) {
  const auto colourFrame = pythonCall("epaper.to_frame(colour, dither=\"threshold\")");
  const auto greyFrame = pythonCall("epaper.to_frame(picture, dither=\"threshold\")");
  const auto pillowGrey = pythonCall("colour.convert(\"L\")");
  double colourSeconds = 0, greySeconds = 0, pillowSeconds = 0;
  for (auto _ : state) {
    const double turn = secondsOf(colourFrame);
    greySeconds += secondsOf(greyFrame);
    pillowSeconds += secondsOf(pillowGrey);
    colourSeconds += turn;
    state.SetIterationTime(turn);
  }
  const double microseconds = 1e6 / static_cast<double>(state.iterations());
  const double rgbStep = (colourSeconds - greySeconds) * microseconds;
  state.counters["rgb_step_us"] = rgbStep;
  state.counters["pillow_convert_L_us"] = pillowSeconds * microseconds;
  state.counters["over_pillow_us"] = rgbStep - pillowSeconds * microseconds;
}

const bool kRegistered = [] {
  const auto compare = [](const char *name, std::function<void()> (*ours)(), const char *pillow) {
    benchmark::RegisterBenchmark(
        name, [=](benchmark::State &state) { BM_VsPillow(state, ours(), pythonCall(pillow)); })
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
  };
  constexpr const char *kPillowDither = "picture.convert(\"1\")";
  constexpr const char *kPillowFit =
      "large.resize(LARGE_FITTED, Image.Resampling.BOX).convert(\"1\")";
  compare(
      "VsPillow/FloydSteinberg/C/at_most_0.9x", [] { return convertInC("picture", false); },
      kPillowDither);
  compare(
      "VsPillow/FloydSteinberg/Module/at_most_0.9x",
      [] { return pythonCall("epaper.to_frame(picture)"); }, kPillowDither);
  compare(
      "VsPillow/FloydSteinbergRgb/Module/at_most_0.9x",
      [] { return pythonCall("epaper.to_frame(colour)"); }, "colour.convert(\"1\")");
  compare(
      "VsPillow/Fit1000x600/C/at_most_0.9x", [] { return convertInC("large", true); }, kPillowFit);
  compare(
      "VsPillow/Fit1000x600/Module/at_most_0.9x",
      [] { return pythonCall("epaper.to_frame(large, fit=True)"); }, kPillowFit);
  benchmark::RegisterBenchmark("VsPillow/RgbToGrey/Module/within_a_few_us_of_convert_L",
                               BM_VsPillow_RgbToGrey_Module)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
