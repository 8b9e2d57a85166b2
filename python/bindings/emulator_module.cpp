#include "emulator_module.h"

#include <pybind11/stl.h>

#include <string>
#include <vector>

#include "emulator.h"
#include "glass_render.h"
#include "panel_emulator.h"
#include "panel_lock.h"
#include "pictured_columns.h"
#include "update_kind.h"

namespace py = pybind11;

namespace python {
namespace {

constexpr int kUnscaled = 1;

// The glass of the emulated panel in landscape, one byte a pixel (0 black,
// 255 white), without the memory columns that are not on it; its width (the
// panel's lines) and height (its visible columns) before the pixels.
py::tuple glassPixels() {
  std::string visible;
  int width = 0;
  int height = 0;
  withPanelLock([&] {
    const emulator::Glass &glass = emulator::panel().glass();
    const support::GrayPicture picture = emulator::renderGlass(glass, kUnscaled);
    const int firstRowOnGlass = glass.firstVisibleColumn - emulator::picturedColumns(glass).first;
    const auto firstRow =
        picture.pixels.begin() + static_cast<std::ptrdiff_t>(firstRowOnGlass) * picture.width;
    width = picture.width;
    height = glass.panel->visibleSources;
    visible.assign(firstRow, firstRow + static_cast<std::ptrdiff_t>(height) * width);
  });
  return py::make_tuple(width, height, py::bytes(visible));
}

// The emulated panel's EPD_EMU_MODEL name.
std::string model() {
  std::string name;
  withPanelLock([&name] { name = emulator::panel().settings().panel->name; });
  return name;
}

std::vector<std::string> refreshKinds() {
  std::vector<std::string> kinds;
  withPanelLock([&kinds] {
    for (const emulator::RefreshRecord &refresh : emulator::panel().refreshes()) {
      if (refresh.displayed) kinds.emplace_back(emulator::refreshKindName(refresh.kind));
    }
  });
  return kinds;
}

// The number of the run's latest activation, 0 before the first: it changes
// on every refresh, whether the run keeps the earlier records or not.
int refreshNumber() {
  int number = 0;
  withPanelLock([&number] {
    const std::vector<emulator::RefreshRecord> &refreshes = emulator::panel().refreshes();
    if (!refreshes.empty()) number = refreshes.back().number;
  });
  return number;
}

py::dict counters() {
  emulator::Counters counted;
  withPanelLock([&counted] { counted = emulator::panel().counters(); });
  py::dict result;
  result["command_bytes"] = counted.commandBytes;
  result["data_bytes"] = counted.dataBytes;
  result["ignored_bytes"] = counted.ignoredBytes;
  return result;
}

void powerOn() {
  withPanelLock([] {
    emulator::Settings settings = emulator::Settings::fromEnvironment();
    settings.keepRecords = true;
    emulator::panel().powerOn(settings, emulator::Faults::fromEnvironment());
  });
}

}  // namespace

void defineEmulatorModule(py::module_ &emulator) {
  emulator.attr("AVAILABLE") = true;
  emulator.def("glass_pixels", glassPixels);
  emulator.def("model", model);
  emulator.def("refresh_kinds", refreshKinds);
  emulator.def("counters", counters);
  emulator.def("refresh_number", refreshNumber);
  emulator.def("power_on", powerOn);
  // Python ends on Ctrl-C by raising SIGINT again after its exit functions,
  // past the emulator's own end of the run: its files are finished here.
  emulator.def("finish_outputs", [] { withPanelLock([] { emulator::theEmulator().finish(); }); });
}

}  // namespace python
