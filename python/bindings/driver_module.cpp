/*
 * Binds the C panel driver to Python under its own names. Calls with plain arguments go straight
 * through with the GIL released by a guard; calls that take a buffer go through wrappers that hold
 * it, check its exact size and only then release the GIL and call the driver. The small factories
 * make such a wrapper from a function pointer, so drivers of the same signature share one check.
 * The bindings keep no state between calls and enforce no order: initialising before a refresh is
 * up to the Python caller.
 */
#include "driver_module.h"

#include <cstddef>

#include "2in13_epd.h"
#include "buffer_args.h"
#include "epd_part_window.h"

namespace py = pybind11;

namespace epd_python {
namespace {

// Every call that talks to the panel lets other Python threads run: a refresh
// keeps it waiting for seconds.
using ReleaseGil = py::call_guard<py::gil_scoped_release>;

// One bit per pixel: 40 lines of 16 pixels take 80 bytes.
std::size_t windowBytes(unsigned int lines, unsigned int pixels) {
  return static_cast<std::size_t>(lines) * pixels / 8;
}

// A frame write: the frame is checked and held, the panel written without the GIL.
void defineFrameWrite(py::module_ &m, const char *name, void (*write)(const uint8_t *),
                      const char *doc) {
  m.def(
      name,
      [write](const py::object &frame) {
        // The order of these locals matters. They are destroyed in reverse, so the GIL is taken
        // back before the view is released, which needs it. A size error is thrown while the GIL
        // is still held and before anything reaches the panel.
        const HeldBuffer held(frame, false);
        const std::uint8_t *bytes = sizedBytes(held, EPD_FRAME_BYTES, "frame");
        py::gil_scoped_release release;
        write(bytes);
      },
      py::arg("frame"), doc);
}

using OneWindow = void (*)(unsigned int, unsigned int, const uint8_t *, unsigned int, unsigned int);

// The driver function gets no byte count, only lines and pixels, so the buffer is checked against
// the size these two imply. For 32 lines of 8 pixels, that is exactly 32 bytes; 31 or 33 raise a
// ValueError.
void defineOneWindow(py::module_ &m, const char *name, OneWindow send, const char *doc) {
  m.def(
      name,
      [send](unsigned int x, unsigned int y, const py::object &data, unsigned int lines,
             unsigned int pixels) {
        const HeldBuffer held(data, false);
        const std::uint8_t *bytes = sizedBytes(held, windowBytes(lines, pixels), "window data");
        py::gil_scoped_release release;
        send(x, y, bytes, lines, pixels);
      },
      py::arg("x"), py::arg("y"), py::arg("data"), py::arg("lines"), py::arg("pixels"), doc);
}

using FiveWindows = void (*)(unsigned int, unsigned int, const uint8_t *, unsigned int,
                             unsigned int, const uint8_t *, unsigned int, unsigned int,
                             const uint8_t *, unsigned int, unsigned int, const uint8_t *,
                             unsigned int, unsigned int, const uint8_t *, unsigned int,
                             unsigned int);

// Like defineOneWindow, for five buffers at separate positions. They share one lines and pixels
// pair, so a single expected size serves for all of them.
void defineFiveWindows(py::module_ &m, const char *name, FiveWindows send, const char *doc) {
  m.def(
      name,
      [send](unsigned int xA, unsigned int yA, const py::object &dataA, unsigned int xB,
             unsigned int yB, const py::object &dataB, unsigned int xC, unsigned int yC,
             const py::object &dataC, unsigned int xD, unsigned int yD, const py::object &dataD,
             unsigned int xE, unsigned int yE, const py::object &dataE, unsigned int lines,
             unsigned int pixels) {
        const std::size_t expected = windowBytes(lines, pixels);
        // If a later object has no buffer, the views already taken are released as the exception
        // leaves.
        const HeldBuffer a(dataA, false), b(dataB, false), c(dataC, false), d(dataD, false),
            e(dataE, false);
        // All five are checked before the first byte is sent, so a wrong dataE does not leave the
        // panel with four windows written. Each check passes its own argument name for the error
        // message.
        const std::uint8_t *bytesA = sizedBytes(a, expected, "dataA");
        const std::uint8_t *bytesB = sizedBytes(b, expected, "dataB");
        const std::uint8_t *bytesC = sizedBytes(c, expected, "dataC");
        const std::uint8_t *bytesD = sizedBytes(d, expected, "dataD");
        const std::uint8_t *bytesE = sizedBytes(e, expected, "dataE");
        py::gil_scoped_release release;
        send(xA, yA, bytesA, xB, yB, bytesB, xC, yC, bytesC, xD, yD, bytesD, xE, yE, bytesE, lines,
             pixels);
      },
      py::arg("xA"), py::arg("yA"), py::arg("dataA"), py::arg("xB"), py::arg("yB"),
      py::arg("dataB"), py::arg("xC"), py::arg("yC"), py::arg("dataC"), py::arg("xD"),
      py::arg("yD"), py::arg("dataD"), py::arg("xE"), py::arg("yE"), py::arg("dataE"),
      py::arg("lines"), py::arg("pixels"), doc);
}

// A call guard is enough for these: pybind11 converts the arguments before it builds the guard,
// and the driver then sees no Python objects. A function that takes a buffer cannot use it,
// because taking and releasing the view need the GIL.
void defineLink(py::module_ &m) {
  m.def("EPD_GPIO_Init", EPD_GPIO_Init, ReleaseGil(),
        "Sets up the board library, the four GPIO lines and the SPI channel.");
  m.def("Epaper_Write_Command", Epaper_Write_Command, ReleaseGil(), py::arg("command"),
        "Sends one command byte (0 to 255) in its own chip-select frame.");
  m.def("Epaper_Write_Data", Epaper_Write_Data, ReleaseGil(), py::arg("value"),
        "Sends one data byte (0 to 255) in its own chip-select frame.");
  m.def("Epaper_READBUSY", Epaper_READBUSY, ReleaseGil(),
        "Waits until the busy line is low, at most 10 s.");
  m.def("delay_xms", delay_xms, ReleaseGil(), py::arg("count"),
        "Spins for count rounds of the driver's short wait.");
}

// None of these takes an argument, so they are bound directly under the guard. Those that refresh
// return after the wait, and other Python threads can run meanwhile.
void defineSequences(py::module_ &m) {
  m.def("EPD_HW_Init", EPD_HW_Init, ReleaseGil(), "The full initialisation.");
  m.def("EPD_HW_Init_GUI", EPD_HW_Init_GUI, ReleaseGil(),
        "The full initialisation without update control 1, as the demo screen uses.");
  m.def("EPD_HW_Init_Fast", EPD_HW_Init_Fast, ReleaseGil(),
        "The initialisation for the fast refresh.");
  m.def("EPD_Update", EPD_Update, ReleaseGil(), "A full refresh, awaited.");
  m.def("EPD_Update_Fast", EPD_Update_Fast, ReleaseGil(), "A fast refresh, awaited.");
  m.def("EPD_Part_Update", EPD_Part_Update, ReleaseGil(), "A partial refresh, awaited.");
  m.def("EPD_DeepSleep", EPD_DeepSleep, ReleaseGil(),
        "Deep sleep, memory kept; the next initialisation or window wakes the panel.");
}

// The functions that take a frame share one wrapper, so a buffer that is not EPD_FRAME_BYTES long
// is refused in the same way by each of them.
void defineFrameWrites(py::module_ &m) {
  defineFrameWrite(m, "EPD_Display", EPD_Display,
                   "The frame (EPD_FRAME_BYTES) into memory 0x24, then a full refresh.");
  defineFrameWrite(m, "EPD_WhiteScreen_ALL", EPD_WhiteScreen_ALL, "The same as EPD_Display.");
  defineFrameWrite(m, "EPD_WhiteScreen_ALL_Fast", EPD_WhiteScreen_ALL_Fast,
                   "The frame into memory 0x24, then a fast refresh (after EPD_HW_Init_Fast).");
  defineFrameWrite(m, "EPD_SetRAMValue_BaseMap", EPD_SetRAMValue_BaseMap,
                   "The frame into both memories, then a full refresh: the base for partial "
                   "refreshes.");
  defineFrameWrite(m, "EPD_Write_BaseMap", EPD_Write_BaseMap,
                   "The frame into memory 0x26 only, with no refresh: a frame already shown "
                   "becomes the base for partial refreshes (wakes the panel first).");
  // Takes no frame from Python, so it needs the guard and not the wrapper.
  m.def("EPD_WhiteScreen_White", EPD_WhiteScreen_White, ReleaseGil(),
        "A white frame into memory 0x24, then a full refresh.");
}

// The variants that also write memory 0x26 have the same signatures as the plain ones and so reuse
// their factories and size checks.
void definePartialWindows(py::module_ &m) {
  defineOneWindow(m, "EPD_Dis_Part", EPD_Dis_Part,
                  "One window in memory terms (data: lines * pixels / 8 bytes), then a partial "
                  "refresh.");
  defineOneWindow(m, "EPD_Dis_Part_Both", EPD_Dis_Part_Both,
                  "EPD_Dis_Part, then the window into memory 0x26 too.");
  defineFiveWindows(m, "EPD_Dis_Part_myself", EPD_Dis_Part_myself,
                    "Five windows of one size (each opens one line before its y), then one "
                    "partial refresh.");
  defineFiveWindows(m, "EPD_Dis_Part_myself_Both", EPD_Dis_Part_myself_Both,
                    "EPD_Dis_Part_myself, then each window into memory 0x26 too.");
}

// The classes are registered before the functions that use them, so that the signatures pybind11
// generates show the Python names rather than C++ ones.
void defineLandscapeWindows(py::module_ &m) {
  // The uint16_t parameters and fields make pybind11 raise a TypeError for a value below 0 or
  // above 65535, instead of wrapping it.
  py::class_<EPD_LandscapeRect>(m, "EPD_LandscapeRect",
                                "A rectangle in landscape terms: x 0 to 249 across, y down.")
      .def(py::init<uint16_t, uint16_t, uint16_t, uint16_t>(), py::arg("x"), py::arg("y"),
           py::arg("width"), py::arg("height"))
      .def_readwrite("x", &EPD_LandscapeRect::x)
      .def_readwrite("y", &EPD_LandscapeRect::y)
      .def_readwrite("width", &EPD_LandscapeRect::width)
      .def_readwrite("height", &EPD_LandscapeRect::height);
  // Without a constructor or writable fields, Python gets these only as results, and passes their
  // values on to EPD_Dis_Part one by one.
  py::class_<EPD_PartWindow>(m, "EPD_PartWindow", "A window in memory terms, EPD_Dis_Part's.")
      .def_readonly("x", &EPD_PartWindow::x)
      .def_readonly("y", &EPD_PartWindow::y)
      .def_readonly("lines", &EPD_PartWindow::lines)
      .def_readonly("pixels", &EPD_PartWindow::pixels);

  py::class_<EPD_LandscapeWindow>(m, "EPD_LandscapeWindow",
                                  "Where a landscape rectangle lands as a window.")
      .def_readonly("window", &EPD_LandscapeWindow::window)
      .def_readonly("firstRow", &EPD_LandscapeWindow::firstRow);
  m.def("EPD_Landscape_Window", EPD_Landscape_Window, py::arg("rect"),
        "The window that shows rect as it is, and the frame row its first line holds.");
  // Keeps the GIL throughout, unlike the calls that send: it only cuts a window out of the frame
  // and builds Python objects from it.
  m.def(
      "EPD_Part_Window",
      [](const py::object &frame, EPD_LandscapeRect rect) -> py::object {
        const HeldBuffer held(frame, false);
        const std::uint8_t *bytes = sizedBytes(held, EPD_FRAME_BYTES, "frame");
        EPD_PartWindow window{};
        // Has room for a whole frame, and its size is passed along as the capacity. The window
        // found may need much less.
        std::uint8_t data[EPD_FRAME_BYTES];
        if (!EPD_Part_Window(bytes, rect, &window, data, sizeof data)) return py::none();
        // Copies just the window's bytes out of the stack array, which ends with this call: 16
        // lines of 24 pixels give 48 bytes, not a whole frame.
        const py::bytes copied(reinterpret_cast<const char *>(data),
                               windowBytes(window.lines, window.pixels));
        return py::make_tuple(window, copied);
      },
      py::arg("frame"), py::arg("rect"),
      "(window, data) for rect of the frame, widened to whole bytes; None when nothing of "
      "rect is on the frame.");
  // Makes the wrapper for a function that takes a frame and a rectangle. The inner lambda captures
  // send by value, since the parameter is gone by the time Python calls the wrapper. As in
  // defineFrameWrite, the view is declared before the GIL release so that it outlives it.
  const auto rectOfFrame = [](void (*send)(const uint8_t *, EPD_LandscapeRect)) {
    return [send](const py::object &frame, EPD_LandscapeRect rect) {
      const HeldBuffer held(frame, false);
      const std::uint8_t *bytes = sizedBytes(held, EPD_FRAME_BYTES, "frame");
      py::gil_scoped_release release;
      send(bytes, rect);
    };
  };
  m.def("EPD_Dis_Part_Rect", rectOfFrame(EPD_Dis_Part_Rect), py::arg("frame"), py::arg("rect"),
        "rect of the frame through EPD_Dis_Part: only that part of the glass changes.");
  m.def("EPD_Dis_Part_Rect_Both", rectOfFrame(EPD_Dis_Part_Rect_Both), py::arg("frame"),
        py::arg("rect"), "EPD_Dis_Part_Rect, then the window into memory 0x26 too.");
}

// The casts give Python plain integers, whatever type the header gives the constants.
void defineConstants(py::module_ &m) {
  m.attr("EPD_WIDTH_BYTES") = static_cast<int>(EPD_WIDTH_BYTES);
  m.attr("EPD_HEIGHT") = static_cast<int>(EPD_HEIGHT);
  m.attr("EPD_FRAME_BYTES") = static_cast<int>(EPD_FRAME_BYTES);
  m.attr("EPD_WIDTH") = static_cast<int>(EPD_WIDTH);
  m.attr("EPD_VISIBLE_WIDTH") = static_cast<int>(EPD_VISIBLE_WIDTH);
  m.attr("PIN_CS") = static_cast<int>(PIN_CS);
  m.attr("PIN_RST") = static_cast<int>(PIN_RST);
  m.attr("PIN_DC") = static_cast<int>(PIN_DC);
  m.attr("PIN_BUSY") = static_cast<int>(PIN_BUSY);
}

}  // namespace

void defineDriverModule(py::module_ &driver) {
  driver.doc() =
      "The panel driver by its C names. Frames are EPD_FRAME_BYTES bytes (any buffer: bytes, "
      "bytearray, memoryview); a buffer of another size is a ValueError and nothing is sent. "
      "Every call lets other threads run while it waits for the panel.";
  // These calls only register names and values: importing the module does not set up the lines or
  // send anything, which waits until Python calls EPD_GPIO_Init and the rest.
  defineLink(driver);
  defineSequences(driver);
  defineFrameWrites(driver);
  definePartialWindows(driver);
  defineLandscapeWindows(driver);
  defineConstants(driver);
}

}  // namespace epd_python
