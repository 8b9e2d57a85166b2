/*
 * Gives Python a table of panel rows and the operations that work on a row. Rows go out by
 * reference and come back as the first argument of the row calls. The small define helpers each
 * take a C function pointer of one signature and wrap it in the same order of steps: hold the
 * Python buffer, check its size, plan the window if there is one, then run the C call through
 * onPanel. Bad input therefore ends as a Python exception before the panel is touched, and the
 * closure given to onPanel works on plain pointers and numbers, not on Python objects.
 */
#include "panel_rows_module.h"

#include <cstddef>
#include <string>
#include <vector>

#include "buffer_args.h"
#include "driver/epd_panel_window.h"
#include "epd_panel.h"
#include "panel_lock.h"

namespace py = pybind11;

namespace python {
namespace {

// Python gets a pointer to the table's own row and neither copies nor frees it, so a row has to
// outlive the Python objects that refer to it.
constexpr auto kTableRow = py::return_value_policy::reference;

// Bytes of a window at one bit per pixel: 40 lines of 24 pixels are 960 / 8 = 120. The cast comes
// before the product, so where size_t is wider than unsigned int the product cannot wrap. The
// division comes last and rounds down.
std::size_t windowBytes(unsigned int lines, unsigned int pixels) {
  return static_cast<std::size_t>(lines) * pixels / 8;
}

// The frame, checked to be the row's size.
const std::uint8_t *rowFrame(const EPD_PanelRow &row, const HeldBuffer &held) {
  // The row decides the size: 250 lines of 16 bytes make 4000 for the 2.13 row. Callers keep held
  // in scope for as long as they use the returned pointer.
  return sizedBytes(held, EPD_Panel_FrameBytes(&row), "frame");
}

// The driver refuses such a window with a console line only; here it is an
// exception, before anything is sent. name is "" or the window's letter.
void checkWindow(const EPD_PanelRow &row, const char *name, unsigned int x, unsigned int y,
                 const std::uint8_t *data, unsigned int lines, unsigned int pixels,
                 driver::WindowStart start = driver::WindowStart::AtY) {
  // Planning needs the same row, position, size, data and start as the later send; only the
  // problem found is used here. A caller whose windows open one line early has to pass that start,
  // or the wrong first line would be judged.
  const driver::PlannedWindow plan = driver::planWindow(row, x, y, lines, pixels, data, start);
  if (plan.problem == driver::WindowProblem::None) return;
  // With the name "C" the text begins "the partial window C cannot be sent: ", with "" the extra
  // space is dropped too. The first character of name is read, so it must not be null.
  throw py::value_error(std::string("the partial window") + (*name ? " " : "") + name +
                        " cannot be sent: " + driver::problemWords(*row.controller, plan.problem));
}

void defineRows(py::module_ &m) {
  // None of the three types here gets an init, so Python can receive these objects but not build
  // them, and the fields are read-only because the rows are shared.
  py::class_<EPD_ControllerRow>(m, "EPD_ControllerRow",
                                "A controller variant of the driver's table: its memory.")
      .def_readonly("name", &EPD_ControllerRow::name)
      .def_readonly("memorySources", &EPD_ControllerRow::memorySources)
      .def_readonly("memoryGates", &EPD_ControllerRow::memoryGates);
  py::class_<EPD_PanelTimes>(m, "EPD_PanelTimes",
                             "Busy times in ms as measured on such a panel; 0 where nobody did.")
      .def_readonly("powerOn", &EPD_PanelTimes::powerOn)
      .def_readonly("powerOff", &EPD_PanelTimes::powerOff)
      .def_readonly("full", &EPD_PanelTimes::full)
      .def_readonly("fast", &EPD_PanelTimes::fast)
      .def_readonly("partial", &EPD_PanelTimes::partial);
  py::class_<EPD_PanelRow>(m, "EPD_PanelRow",
                           "One panel of the driver's table (EPD_Panel_Find, EPD_Panel_At): a "
                           "frame is visibleHeight lines of bytesPerLine bytes.")
      .def_readonly("name", &EPD_PanelRow::name)
      .def_readonly("variant", &EPD_PanelRow::variant)
      .def_property_readonly(
          "controller", [](const EPD_PanelRow &row) { return row.controller; }, kTableRow)
      .def_readonly("visibleWidth", &EPD_PanelRow::visibleWidth)
      .def_readonly("visibleHeight", &EPD_PanelRow::visibleHeight)
      .def_readonly("bytesPerLine", &EPD_PanelRow::bytesPerLine)
      .def_readonly("gateLines", &EPD_PanelRow::gateLines)
      .def_readonly("firstSourceByte", &EPD_PanelRow::firstSourceByte)
      .def_readonly("fullRefresh", &EPD_PanelRow::fullRefresh)
      .def_readonly("fastRefresh", &EPD_PanelRow::fastRefresh)
      .def_readonly("partialRefresh", &EPD_PanelRow::partialRefresh)
      .def_readonly("fastDegrees", &EPD_PanelRow::fastDegrees)
      .def_readonly("measuredMs", &EPD_PanelRow::measuredMs)
      .def("__repr__", [](const EPD_PanelRow &row) {
        // Starting from a std::string makes every + join text. The row "2.13" prints as
        // <EPD_PanelRow "2.13": followed by its variant and the closing bracket.
        return std::string("<EPD_PanelRow \"") + row.name + "\": " + row.variant + ">";
      });
  // Exported as plain ints, since pybind11 cannot convert a value of an enum type that has not
  // been registered with it.
  m.attr("EPD_REFRESH_NONE") = static_cast<int>(EPD_REFRESH_NONE);
  m.attr("EPD_NOT_MEASURED") = static_cast<int>(EPD_NOT_MEASURED);
  // The policy matters here: for a returned pointer pybind11 would otherwise take ownership and
  // later delete a row of the table. A null pointer arrives in Python as None.
  m.def("EPD_Panel_Find", EPD_Panel_Find, py::arg("name"), kTableRow,
        "The table's row of that name (\"2.13\", \"2.9\", ...), or None.");
  m.def("EPD_Panel_At", EPD_Panel_At, py::arg("index"), kTableRow,
        "The table's rows in order from 0 (the fixed interface's \"2.13\"); None past the last.");
  // The row is taken by reference, as in the calls below, so None from a failed EPD_Panel_Find is
  // refused with a TypeError and the C function does not see a null pointer.
  m.def(
      "EPD_Panel_FrameBytes", [](const EPD_PanelRow &row) { return EPD_Panel_FrameBytes(&row); },
      py::arg("panel"), "Bytes in one of the panel's frames: visibleHeight x bytesPerLine.");
}

using RowCall = void (*)(const EPD_PanelRow *);

// The function pointer is captured by value because the binding lives on after this helper
// returns. The inner closure borrows row from the argument, so onPanel has to finish it before
// returning.
void defineRowCall(py::module_ &m, const char *name, RowCall call, const char *doc) {
  m.def(
      name, [call](const EPD_PanelRow &row) { onPanel([call, &row] { call(&row); }); },
      py::arg("panel"), doc);
}

using RowFrameWrite = void (*)(const EPD_PanelRow *, const uint8_t *);

// For C calls that take one whole frame. The size check stands in for the length that the C
// signature lacks: the callee gets a bare pointer and relies on the row for how much to read.
void defineRowFrameWrite(py::module_ &m, const char *name, RowFrameWrite write, const char *doc) {
  m.def(
      name,
      [write](const EPD_PanelRow &row, const py::object &frame) {
        // Declared outside the closure, so the buffer stays held until the panel call has ended.
        const HeldBuffer held(frame, false);
        const std::uint8_t *bytes = rowFrame(row, held);
        onPanel([write, &row, bytes] { write(&row, bytes); });
      },
      py::arg("panel"), py::arg("frame"), doc);
}

using RowWindow = void (*)(const EPD_PanelRow *, unsigned int, unsigned int, const uint8_t *,
                           unsigned int, unsigned int);

// For C calls that send one window. Size and position are checked separately: first that the data
// holds lines x pixels / 8 bytes, then that the window can be sent to this row's controller.
void defineRowWindow(py::module_ &m, const char *name, RowWindow send, const char *doc) {
  m.def(
      name,
      [send](const EPD_PanelRow &row, unsigned int x, unsigned int y, const py::object &data,
             unsigned int lines, unsigned int pixels) {
        const HeldBuffer held(data, false);
        const std::uint8_t *bytes = sizedBytes(held, windowBytes(lines, pixels), "window data");
        checkWindow(row, "", x, y, bytes, lines, pixels);
        // Numbers and the data pointer are copied, but row is captured by reference; a plain [=]
        // would copy the row and hand the C call the address of that copy instead of the table's
        // row.
        onPanel([=, &row] { send(&row, x, y, bytes, lines, pixels); });
      },
      py::arg("panel"), py::arg("x"), py::arg("y"), py::arg("data"), py::arg("lines"),
      py::arg("pixels"), doc);
}

using RowFiveWindows = void (*)(const EPD_PanelRow *, unsigned int, unsigned int, const uint8_t *,
                                unsigned int, unsigned int, const uint8_t *, unsigned int,
                                unsigned int, const uint8_t *, unsigned int, unsigned int,
                                const uint8_t *, unsigned int, unsigned int, const uint8_t *,
                                unsigned int, unsigned int);

// For C calls that send five windows of one size, flattened into seventeen values after the row
// because the C signature takes no array. The arrays inside serve the checks, and their order A to
// E must match the argument order of the send.
void defineRowFiveWindows(py::module_ &m, const char *name, RowFiveWindows send, const char *doc) {
  m.def(
      name,
      [send](const EPD_PanelRow &row, unsigned int xA, unsigned int yA, const py::object &dataA,
             unsigned int xB, unsigned int yB, const py::object &dataB, unsigned int xC,
             unsigned int yC, const py::object &dataC, unsigned int xD, unsigned int yD,
             const py::object &dataD, unsigned int xE, unsigned int yE, const py::object &dataE,
             unsigned int lines, unsigned int pixels) {
        const std::size_t expected = windowBytes(lines, pixels);
        const HeldBuffer a(dataA, false), b(dataB, false), c(dataC, false), d(dataD, false),
            e(dataE, false);
        // A braced list is evaluated from left to right, so the buffers are checked in the order A
        // to E, each under its own argument name.
        const std::uint8_t *bytes[] = {
            sizedBytes(a, expected, "dataA"), sizedBytes(b, expected, "dataB"),
            sizedBytes(c, expected, "dataC"), sizedBytes(d, expected, "dataD"),
            sizedBytes(e, expected, "dataE")};
        const unsigned int x[] = {xA, xB, xC, xD, xE};
        const unsigned int y[] = {yA, yB, yC, yD, yE};
        const char *const names[] = {"A", "B", "C", "D", "E"};
        // All five are checked before the first is sent, so a bad E also stops A to D and the
        // glass is not left half updated. These windows open one line early: with y 10 the first
        // line is 9, and y 0 has no line before it.
        for (int i = 0; i < 5; ++i) {
          checkWindow(row, names[i], x[i], y[i], bytes[i], lines, pixels,
                      driver::WindowStart::OneLineBeforeY);
        }
        onPanel([=, &row] {
          send(&row, xA, yA, bytes[0], xB, yB, bytes[1], xC, yC, bytes[2], xD, yD, bytes[3], xE, yE,
               bytes[4], lines, pixels);
        });
      },
      py::arg("panel"), py::arg("xA"), py::arg("yA"), py::arg("dataA"), py::arg("xB"),
      py::arg("yB"), py::arg("dataB"), py::arg("xC"), py::arg("yC"), py::arg("dataC"),
      py::arg("xD"), py::arg("yD"), py::arg("dataD"), py::arg("xE"), py::arg("yE"),
      py::arg("dataE"), py::arg("lines"), py::arg("pixels"), doc);
}

// The window of rect and its bytes, or a ValueError when nothing of rect is
// on the frame.
std::vector<std::uint8_t> rectWindow(const EPD_PanelRow &row, const std::uint8_t *frame,
                                     EPD_LandscapeRect rect, EPD_PartWindow &window) {
  // Sized for the largest case, a window as big as the frame, because the window's real size is
  // known only after the call below has filled it in.
  std::vector<std::uint8_t> data(EPD_Panel_FrameBytes(&row));
  if (!EPD_Panel_Part_Window(&row, frame, rect, &window, data.data(), data.size())) {
    throw py::value_error("the rectangle (x " + std::to_string(rect.x) + ", y " +
                          std::to_string(rect.y) + ", " + std::to_string(rect.width) + " x " +
                          std::to_string(rect.height) + ") is not on the frame");
  }
  // Cuts the buffer to the part in use: a window of 50 lines by 32 pixels keeps 200 bytes.
  // Shrinking leaves those first bytes where they are.
  data.resize(windowBytes(window.lines, window.pixels));
  return data;
}

using RowRect = void (*)(const EPD_PanelRow *, const uint8_t *, EPD_LandscapeRect);

// For C calls that take the whole frame and a landscape rectangle. The window is worked out here
// first so that a rectangle off the frame, or a window the controller cannot take, becomes a
// ValueError.
void defineRowRect(py::module_ &m, const char *name, RowRect send, const char *doc) {
  m.def(
      name,
      [send](const EPD_PanelRow &row, const py::object &frame, EPD_LandscapeRect rect) {
        const HeldBuffer held(frame, false);
        const std::uint8_t *bytes = rowFrame(row, held);
        EPD_PartWindow window{};
        // This copy serves the check alone. The send below gets the original frame and rectangle,
        // not the window computed here.
        const std::vector<std::uint8_t> data = rectWindow(row, bytes, rect, window);
        checkWindow(row, "", window.x, window.y, data.data(), window.lines, window.pixels);
        onPanel([send, &row, bytes, rect] { send(&row, bytes, rect); });
      },
      py::arg("panel"), py::arg("frame"), py::arg("rect"), doc);
}

// The C signature picks the helper: row alone, row and frame, one window, five windows, or frame
// and rectangle. The two calls that only work out a window are bound by hand, as they return a
// value and do not go through onPanel. EPD_LandscapeRect and EPD_PartWindow must be known to
// pybind11 before a call that uses them can succeed.
void defineRowOperations(py::module_ &m) {
  defineRowCall(m, "EPD_Panel_Init", EPD_Panel_Init, "The panel's full initialisation.");
  defineRowCall(m, "EPD_Panel_Init_Fast", EPD_Panel_Init_Fast,
                "The fast waveform, then the frame's addressing.");
  defineRowFrameWrite(m, "EPD_Panel_Display", EPD_Panel_Display,
                      "The frame (EPD_Panel_FrameBytes) into memory 0x24, then a full refresh.");
  defineRowFrameWrite(m, "EPD_Panel_Display_Fast", EPD_Panel_Display_Fast,
                      "The frame into memory 0x24, then a fast refresh (after "
                      "EPD_Panel_Init_Fast).");
  defineRowFrameWrite(m, "EPD_Panel_Display_Both", EPD_Panel_Display_Both,
                      "The frame into both memories, then a full refresh: the base for partial "
                      "refreshes.");
  defineRowFrameWrite(m, "EPD_Panel_Write_BaseMap", EPD_Panel_Write_BaseMap,
                      "The frame into memory 0x26 only, with no refresh (wakes the panel "
                      "first).");
  defineRowWindow(m, "EPD_Panel_Part", EPD_Panel_Part,
                  "One window in memory terms (data: lines * pixels / 8 bytes), then a partial "
                  "refresh.");
  defineRowWindow(m, "EPD_Panel_Part_Both", EPD_Panel_Part_Both,
                  "EPD_Panel_Part, then the window into memory 0x26 too.");
  defineRowFiveWindows(m, "EPD_Panel_Part_myself", EPD_Panel_Part_myself,
                       "Five windows of one size (each opens one line before its y), then one "
                       "partial refresh.");
  defineRowFiveWindows(m, "EPD_Panel_Part_myself_Both", EPD_Panel_Part_myself_Both,
                       "EPD_Panel_Part_myself, then each window into memory 0x26 too.");
  // Takes no frame, so there is no buffer to hold or measure; the answer depends on the row and
  // the rectangle.
  m.def(
      "EPD_Panel_Landscape_Window",
      [](const EPD_PanelRow &row, EPD_LandscapeRect rect) {
        return EPD_Panel_Landscape_Window(&row, rect);
      },
      py::arg("panel"), py::arg("rect"),
      "The window that shows rect of the panel's frame as it is, and the frame row its first "
      "line holds.");
  m.def(
      "EPD_Panel_Part_Window",
      [](const EPD_PanelRow &row, const py::object &frame, EPD_LandscapeRect rect) -> py::object {
        const HeldBuffer held(frame, false);
        const std::uint8_t *bytes = rowFrame(row, held);
        EPD_PartWindow window{};
        std::vector<std::uint8_t> data(EPD_Panel_FrameBytes(&row));
        // Unlike rectWindow, a rectangle off the frame is an ordinary answer here, None, so a
        // caller can test for it without catching an exception.
        if (!EPD_Panel_Part_Window(&row, bytes, rect, &window, data.data(), data.size())) {
          return py::none();
        }
        // Copies the used front of the buffer into a bytes object, which stays valid after the
        // vector is gone.
        const py::bytes copied(reinterpret_cast<const char *>(data.data()),
                               windowBytes(window.lines, window.pixels));
        return py::make_tuple(window, copied);
      },
      py::arg("panel"), py::arg("frame"), py::arg("rect"),
      "(window, data) for rect of the panel's frame, widened to whole bytes; None when nothing "
      "of rect is on the frame.");
  defineRowRect(m, "EPD_Panel_Part_Rect", EPD_Panel_Part_Rect,
                "rect of the panel's frame through EPD_Panel_Part: only that part of the glass "
                "changes.");
  defineRowRect(m, "EPD_Panel_Part_Rect_Both", EPD_Panel_Part_Rect_Both,
                "EPD_Panel_Part_Rect, then the window into memory 0x26 too.");
  defineRowCall(m, "EPD_Panel_DeepSleep", EPD_Panel_DeepSleep,
                "Deep sleep, memories kept; the next initialisation or window wakes the panel.");
}

}  // namespace

// The types come first because pybind11 writes a function's signature text when it is defined; a
// type not registered by then would show up there under its C++ name.
void definePanelRows(py::module_ &driver) {
  defineRows(driver);
  defineRowOperations(driver);
}

}  // namespace python
