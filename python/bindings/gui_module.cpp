/*
 * Binds the C drawing library to Python, putting checks in front of calls whose codes or buffer
 * sizes could be wrong. The library draws through one global record, Image, so there is a single
 * drawing target for the whole process. Image_Init sets it and fixes the buffer size that
 * Gui_SelectImage and Gui_DrawBitMap then demand. The module's _target attribute keeps the
 * matching Python buffer alive between calls. The wrappers here neither release the GIL nor take
 * the panel lock, since they work on memory and not on the board.
 */
#include "gui_module.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>

#include "buffer_args.h"
#include "epd_gui.h"
#include "epd_icon.h"
#include "pictures.h"
#include "utf8_text_module.h"

namespace py = pybind11;

namespace python {
namespace {

// The drawing library keeps a pointer to its buffer; the module keeps the
// buffer held (alive, and not resizable) for as long as it is the target.
struct DrawingTarget {
  // Null until the first Image_Init. Replacing it releases the earlier buffer, so that may happen
  // only once the library points at the new one.
  std::unique_ptr<HeldBuffer> held;
};

// The size comes from the library's own record, not from the held buffer. One factor is widened
// first so that the product is computed in size_t: 25 bytes a row and 200 rows give 5000. A result
// of 0 is read by the callers as no target yet.
std::size_t targetBytes() { return static_cast<std::size_t>(Image.bytesPerRow) * Image.rowCount; }

// The cast to a reference reaches the object stored in the module, so assigning to its `held`
// changes the stored target and not a copy. It relies on defineTarget having set the attribute.
DrawingTarget &target(py::module_ &gui) { return gui.attr("_target").cast<DrawingTarget &>(); }

// One accepted value with the constant's name, so that the error can show both.
struct Code {
  unsigned value;
  const char *name;
};

// A value the C function does nothing sensible with is refused before the call.
void checkCode(const char *what, unsigned value, std::initializer_list<Code> codes) {
  // Both lists grow while the search runs and are used only if no code matches. A rotate of 45
  // ends as "rotate must be EPD_ROTATE_0, EPD_ROTATE_90, EPD_ROTATE_180 or EPD_ROTATE_270 (0, 90,
  // 180, 270), not 45".
  std::string names, values;
  for (const Code &code : codes) {
    if (code.value == value) return;
    // The entries of an initializer_list lie in one array, so comparing addresses finds the last
    // one, even if two entries had equal values. The loop must therefore take each code by
    // reference: a copy would have another address.
    const bool last = &code == codes.end() - 1;
    const char *separator = names.empty() ? "" : last ? " or " : ", ";
    names += separator + std::string(code.name);
    values += (values.empty() ? "" : ", ") + std::to_string(code.value);
  }
  throw py::value_error(std::string(what) + " must be " + names + " (" + values + "), not " +
                        std::to_string(value));
}

void checkRotation(unsigned rotate) {
  checkCode("rotate", rotate,
            {{EPD_ROTATE_0, "EPD_ROTATE_0"},
             {EPD_ROTATE_90, "EPD_ROTATE_90"},
             {EPD_ROTATE_180, "EPD_ROTATE_180"},
             {EPD_ROTATE_270, "EPD_ROTATE_270"}});
}

void checkFill(unsigned fill) {
  checkCode("fill", fill, {{EPD_OUTLINE, "EPD_OUTLINE"}, {EPD_FILLED, "EPD_FILLED"}});
}

// The class has to be registered before the empty target is stored, as pybind11 can only convert
// types it knows. The target is moved into the Python object, because its unique_ptr cannot be
// copied.
void defineTarget(py::module_ &m) {
  py::class_<DrawingTarget>(m, "_DrawingTarget");
  m.attr("_target") = DrawingTarget{};

  py::class_<GuiImage>(m, "GuiImage", "The drawing target's record (read only).")
      .def_readonly("width", &GuiImage::width)
      .def_readonly("height", &GuiImage::height)
      .def_readonly("memWidth", &GuiImage::memWidth)
      .def_readonly("memHeight", &GuiImage::memHeight)
      .def_readonly("color", &GuiImage::color)
      .def_readonly("rotate", &GuiImage::rotate)
      .def_readonly("mirror", &GuiImage::mirror)
      .def_readonly("bytesPerRow", &GuiImage::bytesPerRow)
      .def_readonly("rowCount", &GuiImage::rowCount);
  // Python gets a view of the library's global and does not own it, so a field read after a later
  // Image_Init or Gui_SetRotate shows the record as it is then.
  m.attr("Image") = py::cast(&Image, py::return_value_policy::reference);

  m.def(
      "Image_Init",
      [m](const py::object &buffer, uint16_t width, uint16_t height, uint16_t rotate,
          uint16_t color) mutable {
        // The checks come before the library is touched: a wrong rotation, a buffer that cannot be
        // held or a wrong size throws while the old target is still in place and still held.
        checkRotation(rotate);
        auto held = std::make_unique<HeldBuffer>(buffer, true);
        // Rows are padded to whole bytes: a width of 122 gives (122 + 7) / 8 = 16 bytes, and 250
        // rows make 4000. The addition is done in int, so a width near 65535 does not wrap.
        const std::size_t expected = static_cast<std::size_t>((width + 7) / 8) * height;
        std::uint8_t *bytes = sizedBytes(*held, expected, "buffer");
        Image_Init(bytes, width, height, rotate, color);
        // Only now may the earlier buffer go, since the library has stopped pointing at it.
        // Storing the new one first would leave the library with a released buffer for a moment.
        target(m).held = std::move(held);
      },
      py::arg("buffer"), py::arg("width"), py::arg("height"), py::arg("rotate"), py::arg("color"),
      "Makes a writable buffer of ceil(width / 8) * height bytes the drawing target.");
  m.def(
      "Gui_SelectImage",
      [m](const py::object &buffer) mutable {
        // Without a target there is no size to compare the buffer with. Unlike Image_Init, this
        // call takes no dimensions and leaves them as they are.
        if (targetBytes() == 0) throw py::value_error("Gui_SelectImage needs Image_Init first");
        auto held = std::make_unique<HeldBuffer>(buffer, true);
        // The same order as in Image_Init: size checked, library switched, and the old buffer
        // released last.
        Gui_SelectImage(sizedBytes(*held, targetBytes(), "buffer"));
        target(m).held = std::move(held);
      },
      py::arg("buffer"), "Draws into another buffer of the target's size from now on.");
  m.def(
      "Gui_SetRotate",
      [](uint16_t rotate) {
        // A number that does not fit in 16 bits, such as -1 or 70000, is refused by pybind11 with
        // a TypeError; this check turns away those that fit but are no rotation, such as 45.
        checkRotation(rotate);
        Gui_SetRotate(rotate);
      },
      py::arg("rotate"), "0, 90, 180 or 270.");
  m.def(
      "Gui_SetMirror",
      [](uint8_t mirror) {
        checkCode("mirror", mirror,
                  {{EPD_MIRROR_NONE, "EPD_MIRROR_NONE"},
                   {EPD_MIRROR_X, "EPD_MIRROR_X"},
                   {EPD_MIRROR_Y, "EPD_MIRROR_Y"},
                   {EPD_MIRROR_BOTH, "EPD_MIRROR_BOTH"}});
        Gui_SetMirror(mirror);
      },
      py::arg("mirror"), "0 none, 1 x, 2 y, 3 both.");
  m.def("Gui_SetPixel", Gui_SetPixel, py::arg("x"), py::arg("y"), py::arg("color"),
        "One pixel, through rotation and mirror; outside the area it is dropped.");
  m.def("Gui_Clear", Gui_Clear, py::arg("color"), "Fills the buffer with the colour's low byte.");
  m.def("Gui_ClearWindows", Gui_ClearWindows, py::arg("xStart"), py::arg("yStart"), py::arg("xEnd"),
        py::arg("yEnd"), py::arg("color"),
        "Sets the pixels xStart <= x < xEnd, yStart <= y < yEnd to the colour.");
  m.def(
      "Gui_DrawBitMap",
      [](const py::object &picture) {
        if (targetBytes() == 0) throw py::value_error("Gui_DrawBitMap needs Image_Init first");
        // Held for this call only, because the picture is copied and not kept as the target is. It
        // is only read, so an immutable bytes object will do.
        const HeldBuffer held(picture, false);
        Gui_DrawBitMap(sizedBytes(held, targetBytes(), "picture"));
      },
      py::arg("picture"), "Copies a picture of the target's size into the buffer.");
}

void defineShapes(py::module_ &m) {
  m.def(
      "Gui_Draw_Point",
      [](uint16_t x, uint16_t y, uint16_t color, uint32_t size, uint32_t style) {
        // Only the style is checked here; position, colour and size go to the C function as they
        // are.
        checkCode("style", style,
                  {{EPD_DOT_CORNER, "EPD_DOT_CORNER"}, {EPD_DOT_CENTRED, "EPD_DOT_CENTRED"}});
        Gui_Draw_Point(x, y, color, size, style);
      },
      py::arg("x"), py::arg("y"), py::arg("color"), py::arg("size"), py::arg("style"),
      "A square dot of `size` pixels a side, EPD_DOT_CENTRED or EPD_DOT_CORNER.");
  m.def(
      "Gui_Draw_Line",
      [](uint16_t xStart, uint16_t yStart, uint16_t xEnd, uint16_t yEnd, uint16_t color,
         uint32_t width, uint32_t style) {
        checkCode("style", style,
                  {{EPD_LINE_SOLID, "EPD_LINE_SOLID"}, {EPD_LINE_DOTTED, "EPD_LINE_DOTTED"}});
        Gui_Draw_Line(xStart, yStart, xEnd, yEnd, color, width, style);
      },
      py::arg("xStart"), py::arg("yStart"), py::arg("xEnd"), py::arg("yEnd"), py::arg("color"),
      py::arg("width"), py::arg("style"),
      "A line of dots `width` pixels a side, EPD_LINE_SOLID or EPD_LINE_DOTTED.");
  m.def(
      "Gui_Draw_Rectangle",
      [](uint16_t xStart, uint16_t yStart, uint16_t xEnd, uint16_t yEnd, uint16_t color,
         uint32_t fill, uint32_t width) {
        checkFill(fill);
        Gui_Draw_Rectangle(xStart, yStart, xEnd, yEnd, color, fill, width);
      },
      py::arg("xStart"), py::arg("yStart"), py::arg("xEnd"), py::arg("yEnd"), py::arg("color"),
      py::arg("fill"), py::arg("width"),
      "A rectangle, EPD_OUTLINE (of dots `width` pixels a side) or EPD_FILLED.");
  m.def(
      "Gui_Draw_Circle",
      [](uint16_t xCenter, uint16_t yCenter, uint16_t radius, uint16_t color, uint32_t fill,
         uint32_t width) {
        checkFill(fill);
        // The C function only prints a line for it; its area takes x up to the width.
        if (xCenter > Image.width || yCenter > Image.height) {
          // Only the centre is checked, against the area as it is at the time of the call. With a
          // width of 200, x = 200 passes and 201 is refused; a circle that merely reaches over the
          // edge still goes to the C function.
          throw py::value_error(
              "the circle's centre (" + std::to_string(xCenter) + ", " + std::to_string(yCenter) +
              ") is outside the drawing area, (0, 0) "
              "to (" +
              std::to_string(Image.width) + ", " + std::to_string(Image.height) + ")");
        }
        Gui_Draw_Circle(xCenter, yCenter, radius, color, fill, width);
      },
      py::arg("xCenter"), py::arg("yCenter"), py::arg("radius"), py::arg("color"), py::arg("fill"),
      py::arg("width"), "A circle, EPD_OUTLINE (of dots `width` pixels a side) or EPD_FILLED.");
}

void defineText(py::module_ &m) {
  // No constructor is bound, so Python code cannot make a font and has to pass one of the
  // constants below.
  py::class_<GuiFont>(m, "GuiFont", "A fixed-pitch bitmap font (read only).")
      .def_readonly("width", &GuiFont::width)
      .def_readonly("height", &GuiFont::height);
// Turns one entry of the font list into a module attribute of the same name, using only the
// entry's name. The attribute refers to the library's own font object instead of copying it, and
// the class above must be registered first for the cast to work.
#define EPD_FONT_CONSTANT(name, width, height, baseline) \
  m.attr(#name) = py::cast(&name, py::return_value_policy::reference);
  EPD_FONT_LIST(EPD_FONT_CONSTANT)
#undef EPD_FONT_CONSTANT

  py::class_<GuiTime>(m, "GuiTime", "A clock time; only hour, minute and second are drawn.")
      .def(py::init([](uint16_t year, uint8_t month, uint8_t day, uint8_t hour, uint8_t minute,
                       uint8_t second) { return GuiTime{year, month, day, hour, minute, second}; }),
           py::arg("year") = 0, py::arg("month") = 0, py::arg("day") = 0, py::arg("hour") = 0,
           py::arg("minute") = 0, py::arg("second") = 0)
      .def_readwrite("year", &GuiTime::year)
      .def_readwrite("month", &GuiTime::month)
      .def_readwrite("day", &GuiTime::day)
      .def_readwrite("hour", &GuiTime::hour)
      .def_readwrite("minute", &GuiTime::minute)
      .def_readwrite("second", &GuiTime::second);

  m.def("Gui_Draw_Char", Gui_Draw_Char, py::arg("x"), py::arg("y"), py::arg("c"), py::arg("font"),
        py::arg("background"), py::arg("foreground"), "c is a character code, such as ord('A').");
  // The text arrives as bytes and goes on as a C string without its length, so a NUL inside it
  // ends the drawing there. A character outside ASCII takes several cells: "é" is two bytes in
  // UTF-8 and leaves two blanks. Taking the font by reference makes pybind11 refuse None.
  m.def(
      "Gui_Draw_Str",
      [](uint16_t x, uint16_t y, const std::string &text, const GuiFont &font, uint16_t background,
         uint16_t foreground) { Gui_Draw_Str(x, y, text.c_str(), &font, background, foreground); },
      py::arg("xStart"), py::arg("yStart"), py::arg("text"), py::arg("font"), py::arg("background"),
      py::arg("foreground"),
      "Draws the text's bytes (UTF-8 for a str); codes outside 32 to 126 are blank cells.");
  m.def("Gui_Draw_Num", Gui_Draw_Num, py::arg("x"), py::arg("y"), py::arg("number"),
        py::arg("font"), py::arg("background"), py::arg("foreground"), "The number in decimal.");
  m.def("Gui_draw_time", Gui_draw_time, py::arg("xStart"), py::arg("yStart"), py::arg("time"),
        py::arg("font"), py::arg("background"), py::arg("foreground"),
        "The GuiTime's hour, minute and second.");
}

// An icon is height rows of ceil(width / 8) bytes.
void defineIcons(py::module_ &m) {
  using Icon = void (*)(uint16_t, uint16_t, const uint8_t *, uint16_t, uint16_t);
  // Builds the wrapper for either icon function, so that both share one size check. The function
  // pointer is captured by value, as the wrapper outlives this call.
  const auto icon = [](Icon draw) {
    return
        [draw](uint16_t x, uint16_t y, const py::object &picture, uint16_t width, uint16_t height) {
          const HeldBuffer held(picture, false);
          // The size follows from the icon's own dimensions and not from the target's: 20 by 10
          // pixels need (20 + 7) / 8 = 3 bytes a row, 30 in all.
          const std::size_t expected = static_cast<std::size_t>((width + 7) / 8) * height;
          draw(x, y, sizedBytes(held, expected, "icon"), width, height);
        };
  };
  m.def("Gui_Draw_Icon", icon(Gui_Draw_Icon), py::arg("x"), py::arg("y"), py::arg("icon"),
        py::arg("width"), py::arg("height"),
        "Every pixel of a picture of ceil(width / 8) * height bytes, its top-left at (x, y).");
  m.def("Gui_Draw_Icon_Ink", icon(Gui_Draw_Icon_Ink), py::arg("x"), py::arg("y"), py::arg("icon"),
        py::arg("width"), py::arg("height"),
        "Only the picture's black pixels: where it is white the frame stays as it is.");
}

// The built-in pictures as bytes, in the memory order of their destinations.
void definePictures(py::module_ &m) {
// `sizeof` gives the full byte count only because the name is an array here; for a pointer it
// would give the pointer's size. It also covers all dimensions of a nested array. The bytes object
// is a copy, so Python cannot alter the built-in picture.
#define EPD_PICTURE_CONSTANT(name) \
  m.attr(#name) = py::bytes(reinterpret_cast<const char *>(name), sizeof name);
  EPD_PICTURE_CONSTANT(gImage_num1)
  EPD_PICTURE_CONSTANT(gImage_num2)
  EPD_PICTURE_CONSTANT(gImage_num3)
  EPD_PICTURE_CONSTANT(gImage_num4)
  EPD_PICTURE_CONSTANT(gImage_num5)
  EPD_PICTURE_CONSTANT(gImage_num6)
  EPD_PICTURE_CONSTANT(gImage_num7)
  EPD_PICTURE_CONSTANT(gImage_num8)
  EPD_PICTURE_CONSTANT(gImage_num9)
  EPD_PICTURE_CONSTANT(Num)
  EPD_PICTURE_CONSTANT(gImage_numdot)
  EPD_PICTURE_CONSTANT(gImage_white)
  EPD_PICTURE_CONSTANT(gImage_0)
  EPD_PICTURE_CONSTANT(gImage_1)
  EPD_PICTURE_CONSTANT(gImage_basemap)
#undef EPD_PICTURE_CONSTANT
}

// The names a caller passes: colours, rotations, mirrors, styles, fills.
void defineCodes(py::module_ &m) {
// The cast makes each constant a plain Python int, whether it is a macro or an enumerator in C, so
// that it can be passed straight to the integer parameters above.
#define EPD_CODE(name) m.attr(#name) = static_cast<int>(name);
  EPD_CODE(EPD_BLACK)
  EPD_CODE(EPD_WHITE)
  EPD_CODE(EPD_TRANSPARENT)
  EPD_CODE(EPD_ROTATE_0)
  EPD_CODE(EPD_ROTATE_90)
  EPD_CODE(EPD_ROTATE_180)
  EPD_CODE(EPD_ROTATE_270)
  EPD_CODE(EPD_MIRROR_NONE)
  EPD_CODE(EPD_MIRROR_X)
  EPD_CODE(EPD_MIRROR_Y)
  EPD_CODE(EPD_MIRROR_BOTH)
  EPD_CODE(EPD_DOT_CORNER)
  EPD_CODE(EPD_DOT_CENTRED)
  EPD_CODE(EPD_LINE_SOLID)
  EPD_CODE(EPD_LINE_DOTTED)
  EPD_CODE(EPD_OUTLINE)
  EPD_CODE(EPD_FILLED)
#undef EPD_CODE
}

}  // namespace

// Runs during the import of _epaper, so an exception in one of the steps makes the import fail. A
// function added to a step needs the classes it uses as attributes or default values registered
// before it.
void defineGuiModule(py::module_ &gui) {
  gui.doc() =
      "The drawing library by its C names, with the fonts Font8 to Font24 and the built-in "
      "pictures (gImage_0, Num, ...) as bytes. Image_Init takes a writable buffer "
      "(bytearray) and keeps it as the drawing target; a buffer of another size is a "
      "ValueError.";
  defineCodes(gui);
  defineTarget(gui);
  defineShapes(gui);
  defineText(gui);
  defineUtf8Text(gui);
  defineIcons(gui);
  definePictures(gui);
}

}  // namespace python
