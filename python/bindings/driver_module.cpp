/*
 * Gives Python the C driver under its own names, with checks the C side lacks. Helpers wrap each
 * shape of call (no arguments, a frame, one window, five windows), and the define functions use
 * them to fill one module group by group. A wrapper holds the buffers, checks sizes and windows
 * and throws while nothing has been sent, then passes onPanel a lambda of plain numbers and
 * pointers. Those pointers stay valid because the holds live in the wrapper until onPanel returns.
 */
#include "driver_module.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "2in13_epd.h"
#include "buffer_args.h"
#include "driver/2in13_epd_window.h"
#include "epd_part_window.h"
#include "grey_module.h"
#include "panel_lock.h"
#include "panel_rows_module.h"
#include "wiringPi.h"

namespace py = pybind11;

namespace python {
namespace {

// Ctrl-C ends a long delay within this much of the board's time.
constexpr unsigned int kDelaySliceMs = 50;

// Widened before the multiplication, then divided: 250 lines of 16 pixels are 500 bytes. The
// division rounds down, so 1 line of 12 pixels counts as 1 byte; whether such a shape is
// acceptable is left to checkWindow.
std::size_t windowBytes(unsigned int lines, unsigned int pixels) {
  return static_cast<std::size_t>(lines) * pixels / 8;
}

// The driver refuses such a window with a console line only; here it is an
// exception, before anything is sent. name is "" or the window's letter.
void checkWindow(const char *name, unsigned int x, unsigned int y, const std::uint8_t *data,
                 unsigned int lines, unsigned int pixels, driver::WindowStart start) {
  // start must say how the bound C function opens its window, at y or one line before it, or the
  // plan checked here is not the one that is sent.
  const driver::WindowPlan plan = driver::planWindow(x, y, lines, pixels, data, start);
  if (plan.problem == nullptr) return;
  // The space is added only before a letter, giving "the partial window B cannot be sent: " and
  // then the plan's reason.
  throw py::value_error(std::string("the partial window") + (*name ? " " : "") + name +
                        " cannot be sent: " + plan.problem);
}

// A call without arguments, on the panel.
void defineCall(py::module_ &m, const char *name, void (*call)(), const char *doc) {
  // call is captured by value, since the lambda lives on in the module long after this function
  // has returned.
  m.def(
      name, [call] { onPanel(call); }, doc);
}

// A frame write: the frame is checked and held, the panel written without the GIL.
void defineFrameWrite(py::module_ &m, const char *name, void (*write)(const uint8_t *),
                      const char *doc) {
  m.def(
      name,
      [write](const py::object &frame) {
        // Declared outside the onPanel call so that the hold spans the whole write. It fixes the
        // buffer's address and size, not its contents: a bytearray that another thread changes
        // during the write may go out part old, part new.
        const HeldBuffer held(frame, false);
        const std::uint8_t *bytes = sizedBytes(held, EPD_FRAME_BYTES, "frame");
        onPanel([write, bytes] { write(bytes); });
      },
      py::arg("frame"), doc);
}

using OneWindow = void (*)(unsigned int, unsigned int, const uint8_t *, unsigned int, unsigned int);

void defineOneWindow(py::module_ &m, const char *name, OneWindow send, const char *doc) {
  m.def(
      name,
      [send](unsigned int x, unsigned int y, const py::object &data, unsigned int lines,
             unsigned int pixels) {
        const HeldBuffer held(data, false);
        // The size is checked before the window, so checkWindow gets a pointer to as many bytes as
        // lines and pixels call for.
        const std::uint8_t *bytes = sizedBytes(held, windowBytes(lines, pixels), "window data");
        checkWindow("", x, y, bytes, lines, pixels, driver::WindowStart::AtY);
        // Copies the numbers and the pointer, not the window's bytes; those stay in held.
        onPanel([=] { send(x, y, bytes, lines, pixels); });
      },
      py::arg("x"), py::arg("y"), py::arg("data"), py::arg("lines"), py::arg("pixels"), doc);
}

using FiveWindows = void (*)(unsigned int, unsigned int, const uint8_t *, unsigned int,
                             unsigned int, const uint8_t *, unsigned int, unsigned int,
                             const uint8_t *, unsigned int, unsigned int, const uint8_t *,
                             unsigned int, unsigned int, const uint8_t *, unsigned int,
                             unsigned int);

void defineFiveWindows(py::module_ &m, const char *name, FiveWindows send, const char *doc) {
  m.def(
      name,
      [send](unsigned int xA, unsigned int yA, const py::object &dataA, unsigned int xB,
             unsigned int yB, const py::object &dataB, unsigned int xC, unsigned int yC,
             const py::object &dataC, unsigned int xD, unsigned int yD, const py::object &dataD,
             unsigned int xE, unsigned int yE, const py::object &dataE, unsigned int lines,
             unsigned int pixels) {
        // One size serves all five windows, because lines and pixels are shared.
        const std::size_t expected = windowBytes(lines, pixels);
        // All five are held before the first check. When a later step throws, the holds already
        // taken are released as the scope unwinds. The same object may be given for several
        // windows, as a buffer can be held more than once.
        const HeldBuffer a(dataA, false), b(dataB, false), c(dataC, false), d(dataD, false),
            e(dataE, false);
        const std::uint8_t *bytesA = sizedBytes(a, expected, "dataA");
        const std::uint8_t *bytesB = sizedBytes(b, expected, "dataB");
        const std::uint8_t *bytesC = sizedBytes(c, expected, "dataC");
        const std::uint8_t *bytesD = sizedBytes(d, expected, "dataD");
        const std::uint8_t *bytesE = sizedBytes(e, expected, "dataE");
        constexpr driver::WindowStart kStart = driver::WindowStart::OneLineBeforeY;
        // All five are checked before onPanel is entered, so a bad window E also keeps A to D from
        // being sent.
        checkWindow("A", xA, yA, bytesA, lines, pixels, kStart);
        checkWindow("B", xB, yB, bytesB, lines, pixels, kStart);
        checkWindow("C", xC, yC, bytesC, lines, pixels, kStart);
        checkWindow("D", xD, yD, bytesD, lines, pixels, kStart);
        checkWindow("E", xE, yE, bytesE, lines, pixels, kStart);
        // The five windows go out in one onPanel call, so no other thread's call can come between
        // them.
        onPanel([=] {
          send(xA, yA, bytesA, xB, yB, bytesB, xC, yC, bytesC, xD, yD, bytesD, xE, yE, bytesE,
               lines, pixels);
        });
      },
      py::arg("xA"), py::arg("yA"), py::arg("dataA"), py::arg("xB"), py::arg("yB"),
      py::arg("dataB"), py::arg("xC"), py::arg("yC"), py::arg("dataC"), py::arg("xD"),
      py::arg("yD"), py::arg("dataD"), py::arg("xE"), py::arg("yE"), py::arg("dataE"),
      py::arg("lines"), py::arg("pixels"), doc);
}

// The board's clock, which the emulator's virtual time follows: a program's
// waits between updates count there as they do on a real panel.
void defineClock(py::module_ &m) {
  m.def(
      "delay",
      [](unsigned int ms) {
        // A wait of 120 ms runs as 50, 50 and 20. With ms = 0 the loop is not entered and the
        // board is not called at all.
        for (unsigned int left = ms; left > 0;) {
          const unsigned int slice = std::min(left, kDelaySliceMs);
          // Each slice is an onPanel call of its own, which is what gives other threads their turn
          // at the panel during a long wait.
          onPanel([slice] { delay(slice); });
          left -= slice;
          // Runs with the GIL held, between slices. Python handles signals only in its main
          // thread, so a delay in another thread is not ended by Ctrl-C. A handler's exception,
          // such as KeyboardInterrupt, is passed on and the rest of the wait is dropped.
          if (PyErr_CheckSignals() != 0) throw py::error_already_set();
        }
      },
      py::arg("ms"),
      "Waits ms milliseconds on the board's clock (on the emulator, its virtual time); other "
      "threads' driver calls may run in between, and Ctrl-C ends the wait.");
  m.def(
      "millis",
      [] {
        // Captured by reference, which works because onPanel has run the lambda by the time it
        // returns. The count wraps as an unsigned int but Python's integers do not, so a
        // difference should be taken modulo 2^32: from 4294967290 to 4 is 10 ms.
        unsigned int now = 0;
        onPanel([&now] { now = millis(); });
        return now;
      },
      "Milliseconds on the board's clock since its set-up.");
}

void defineLink(py::module_ &m) {
  // The only binding in this group that passes BoardSetUp::Yes; the others use onPanel's default,
  // so they do not set up the board themselves.
  m.def(
      "EPD_GPIO_Init", [] { onPanel(EPD_GPIO_Init, BoardSetUp::Yes); },
      "Sets up the board library, the four GPIO lines and the SPI channel; after a board "
      "failure, the board is tried afresh.");
  // pybind11 refuses an integer that does not fit uint8_t with a TypeError, so 256 is not cut down
  // to 0. The same holds for Epaper_Write_Data.
  m.def(
      "Epaper_Write_Command",
      [](uint8_t command) { onPanel([=] { Epaper_Write_Command(command); }); }, py::arg("command"),
      "Sends one command byte (0 to 255) in its own chip-select frame.");
  m.def(
      "Epaper_Write_Data", [](uint8_t value) { onPanel([=] { Epaper_Write_Data(value); }); },
      py::arg("value"), "Sends one data byte (0 to 255) in its own chip-select frame.");
  defineCall(m, "Epaper_READBUSY", Epaper_READBUSY,
             "Waits until the busy line is low, at most 10 s (BusyStuckError after).");
  m.def(
      "delay_xms", [](unsigned int count) { onPanel([=] { delay_xms(count); }); }, py::arg("count"),
      "Spins for count rounds of the driver's short wait.");
  defineClock(m);
}

// Each of these is a whole C sequence inside one onPanel call, so commands from another thread
// cannot land in the middle of it. The order between the calls is the Python caller's affair, and
// other threads may get in between them.
void defineSequences(py::module_ &m) {
  defineCall(m, "EPD_HW_Init", EPD_HW_Init, "The full initialisation.");
  defineCall(m, "EPD_HW_Init_GUI", EPD_HW_Init_GUI,
             "The full initialisation without update control 1, as the demo screen uses.");
  defineCall(m, "EPD_HW_Init_Fast", EPD_HW_Init_Fast, "The initialisation for the fast refresh.");
  defineCall(m, "EPD_Update", EPD_Update, "A full refresh, awaited.");
  defineCall(m, "EPD_Update_Fast", EPD_Update_Fast, "A fast refresh, awaited.");
  defineCall(m, "EPD_Part_Update", EPD_Part_Update, "A partial refresh, awaited.");
  defineCall(m, "EPD_DeepSleep", EPD_DeepSleep,
             "Deep sleep, memory kept; the next initialisation or window wakes the panel.");
}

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
  // Goes through defineCall because it takes no frame from Python, so there is no buffer to check
  // or hold.
  defineCall(m, "EPD_WhiteScreen_White", EPD_WhiteScreen_White,
             "A white frame into memory 0x24, then a full refresh.");
}

// The choice of helper also chooses the check: defineOneWindow plans a window that starts at y,
// defineFiveWindows one that starts a line earlier. A new binding must use the helper that fits
// how its C function opens the window.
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

void defineLandscapeWindows(py::module_ &m) {
  // Registered before the functions that take it, so that pybind11 can show its Python name in
  // their signatures. The fields are uint16_t: a negative number or one above 65535 is a
  // TypeError.
  py::class_<EPD_LandscapeRect>(m, "EPD_LandscapeRect",
                                "A rectangle in landscape terms: x 0 to 249 across, y down.")
      .def(py::init<uint16_t, uint16_t, uint16_t, uint16_t>(), py::arg("x"), py::arg("y"),
           py::arg("width"), py::arg("height"))
      .def_readwrite("x", &EPD_LandscapeRect::x)
      .def_readwrite("y", &EPD_LandscapeRect::y)
      .def_readwrite("width", &EPD_LandscapeRect::width)
      .def_readwrite("height", &EPD_LandscapeRect::height);
  py::class_<EPD_PartWindow>(m, "EPD_PartWindow", "A window in memory terms, EPD_Dis_Part's.")
      .def_readonly("x", &EPD_PartWindow::x)
      .def_readonly("y", &EPD_PartWindow::y)
      .def_readonly("lines", &EPD_PartWindow::lines)
      .def_readonly("pixels", &EPD_PartWindow::pixels);

  // Reading window gives a reference into this object, not a copy, and pybind11 keeps the object
  // alive for as long as that reference is used.
  py::class_<EPD_LandscapeWindow>(m, "EPD_LandscapeWindow",
                                  "Where a landscape rectangle lands as a window.")
      .def_readonly("window", &EPD_LandscapeWindow::window)
      .def_readonly("firstRow", &EPD_LandscapeWindow::firstRow);
  // Bound without onPanel, like EPD_Part_Window below: both only work out where a rectangle lands,
  // so they need not wait for another thread's panel call to finish.
  m.def("EPD_Landscape_Window", EPD_Landscape_Window, py::arg("rect"),
        "The window that shows rect as it is, and the frame row its first line holds.");
  m.def(
      "EPD_Part_Window",
      [](const py::object &frame, EPD_LandscapeRect rect) -> py::object {
        const HeldBuffer held(frame, false);
        const std::uint8_t *bytes = sizedBytes(held, EPD_FRAME_BYTES, "frame");
        EPD_PartWindow window{};
        // Room for a whole frame, the most that a rectangle of it can need.
        std::uint8_t data[EPD_FRAME_BYTES];
        if (!EPD_Part_Window(bytes, rect, &window, data, sizeof data)) return py::none();
        // Takes only the window's own bytes from the start of the array. py::bytes copies them, so
        // the array may go when the lambda returns.
        const py::bytes copied(reinterpret_cast<const char *>(data),
                               windowBytes(window.lines, window.pixels));
        return py::make_tuple(window, copied);
      },
      py::arg("frame"), py::arg("rect"),
      "(window, data) for rect of the frame, widened to whole bytes; None when nothing of "
      "rect is on the frame.");
  // Makes the binding for either of two C functions that take the same arguments. send is captured
  // by value, because the inner lambda outlives this function.
  const auto rectOfFrame = [](void (*send)(const uint8_t *, EPD_LandscapeRect)) {
    return [send](const py::object &frame, EPD_LandscapeRect rect) {
      const HeldBuffer held(frame, false);
      const std::uint8_t *bytes = sizedBytes(held, EPD_FRAME_BYTES, "frame");
      // The driver would only say so on the console.
      EPD_PartWindow window{};
      std::uint8_t data[EPD_FRAME_BYTES];
      // A trial run for its answer alone: window and data are dropped, and send gets the frame and
      // the rectangle to work from. It comes before onPanel, so a rectangle off the frame raises
      // an error with nothing sent.
      if (!EPD_Part_Window(bytes, rect, &window, data, sizeof data)) {
        throw py::value_error("the rectangle (x " + std::to_string(rect.x) + ", y " +
                              std::to_string(rect.y) + ", " + std::to_string(rect.width) + " x " +
                              std::to_string(rect.height) + ") is not on the frame");
      }
      onPanel([send, bytes, rect] { send(bytes, rect); });
    };
  };
  m.def("EPD_Dis_Part_Rect", rectOfFrame(EPD_Dis_Part_Rect), py::arg("frame"), py::arg("rect"),
        "rect of the frame through EPD_Dis_Part: only that part of the glass changes.");
  m.def("EPD_Dis_Part_Rect_Both", rectOfFrame(EPD_Dis_Part_Rect_Both), py::arg("frame"),
        py::arg("rect"), "EPD_Dis_Part_Rect, then the window into memory 0x26 too.");
}

void defineConstants(py::module_ &m) {
  // The casts give Python plain integers, whatever type the C header gives these names.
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
      "The panel driver by its C names, and the board's clock (delay, millis). Frames are "
      "EPD_FRAME_BYTES bytes (any buffer: bytes, bytearray, memoryview), and for the general "
      "layer's EPD_Panel_ calls, which take a row of EPD_Panel_Find or EPD_Panel_At, "
      "EPD_Panel_FrameBytes(row); a buffer of another "
      "size, or a window the driver would refuse, is a ValueError and nothing is sent. A call "
      "that fails raises epaper.PanelError (of its kind). One call at a time reaches the panel; "
      "every call lets other threads run while it waits.";
  defineLink(driver);
  defineSequences(driver);
  defineFrameWrites(driver);
  definePartialWindows(driver);
  defineLandscapeWindows(driver);
  // This and defineGreyModule add to the same module from their own sources, so a name used there
  // must not clash with one defined here.
  definePanelRows(driver);
  defineGreyModule(driver);
  defineConstants(driver);
}

}  // namespace python
