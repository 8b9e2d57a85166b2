/*
 * Binds the grey layer to Python: levels go out as tuples, frames come in as buffers, and a panel
 * row says which panel is meant. The two level queries call the C function directly, while
 * initialising, displaying and leaving grey mode go through onPanel, which takes the panel lock
 * and raises the driver's faults. Grey mode is entered before frames are shown and left before
 * black and white work goes on.
 */
#include "grey_module.h"

#include <pybind11/stl.h>

#include <string>

#include "buffer_args.h"
#include "epd_grey.h"
#include "panel_lock.h"

namespace py = pybind11;

namespace python {
namespace {

py::object levelsOf(const EPD_GreyLevels &levels) {
  return py::make_tuple(levels.lightMs, levels.darkMs, levels.blackMs);
}

}  // namespace

void defineGreyModule(py::module_ &m) {
  m.attr("EPD_GREY_FRAME_MS") = static_cast<int>(EPD_GREY_FRAME_MS);
  m.def(
      "EPD_Grey_Default_Levels", [] { return levelsOf(EPD_Grey_Default_Levels()); },
      "Our design's (light, dark, black) drive times in ms.");
  m.def(
      "EPD_Grey_Stored_Levels",
      [](const EPD_PanelRow &row) -> py::object {
        EPD_GreyLevels levels{};
        if (!EPD_Grey_Stored_Levels(&row, &levels)) return py::none();
        return levelsOf(levels);
      },
      py::arg("panel"),
      "The (light, dark, black) drive times stored for this board's panel as this row, or None.");
  m.def(
      "EPD_Grey_Init",
      [](const EPD_PanelRow &row) {
        // Set inside the call but judged after it: onPanel runs the lambda without the GIL, and a
        // Python exception may only be built once the GIL is back. A driver fault is raised by
        // onPanel itself, so it comes before this check.
        EPD_GreyResult result = EPD_GREY_DONE;
        onPanel([&row, &result] { result = EPD_Grey_Init(&row, nullptr); });
        if (result == EPD_GREY_PANEL_WITHOUT_TABLE) {
          throw py::value_error(std::string("the ") + row.name +
                                "-inch panel's controller takes no grey waveform");
        }
      },
      py::arg("panel"),
      "Grey mode: the panel initialised and our waveform loaded, for the levels stored for it "
      "or our design's.");
  m.def(
      "EPD_Grey_Display",
      [](const EPD_PanelRow &row, const py::object &frame) {
        // Held until onPanel returns, because other Python threads can run during the refresh and
        // could otherwise free or resize the frame.
        const HeldBuffer held(frame, false);
        const std::uint8_t *bytes = sizedBytes(held, EPD_Grey_FrameBytes(&row), "grey frame");
        onPanel([&row, bytes] { EPD_Grey_Display(&row, bytes); });
      },
      py::arg("panel"), py::arg("frame"),
      "Both planes of a grey frame (twice EPD_Panel_FrameBytes: the high bits, then the low) "
      "and one refresh.");
  m.def(
      "EPD_Grey_Exit", [](const EPD_PanelRow &row) { onPanel([&row] { EPD_Grey_Exit(&row); }); },
      py::arg("panel"), "Back to black and white; the next operation must be a full refresh.");
}

}  // namespace python
