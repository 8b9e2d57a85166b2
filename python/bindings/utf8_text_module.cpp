/*
 * Binds the UTF-8 text calls for Python: a font type, one constant per font, the alignment values,
 * and functions to draw, measure and box text. Text arrives as a std::string of UTF-8 bytes and
 * goes on as a C string, so it ends at the first zero byte.
 */
#include "utf8_text_module.h"

#include <string>

#include "epd_text.h"

namespace py = pybind11;

namespace python {

void defineUtf8Text(py::module_ &gui) {
  // Registered before the constants below, because py::cast fails for a type pybind11 does not
  // know yet.
  py::class_<GuiUtf8Font>(gui, "GuiUtf8Font",
                          "A font for the UTF-8 calls: Font8_Utf8 to Font24_Utf8.")
      .def_property_readonly("width", [](const GuiUtf8Font &font) { return font.ascii->width; })
      .def_property_readonly("height", [](const GuiUtf8Font &font) { return font.ascii->height; });
// For the list entry Font8 this sets the attribute "Font8_Utf8" to the C object of that name, by
// reference, so Python does not copy or free it. The sizes in the list are not used here.
#define EPD_UTF8_FONT_CONSTANT(name, width, height, baseline) \
  gui.attr(#name "_Utf8") = py::cast(&name##_Utf8, py::return_value_policy::reference);
  EPD_FONT_LIST(EPD_UTF8_FONT_CONSTANT)
#undef EPD_UTF8_FONT_CONSTANT

  gui.attr("EPD_ALIGN_LEFT") = static_cast<int>(EPD_ALIGN_LEFT);
  gui.attr("EPD_ALIGN_CENTRE") = static_cast<int>(EPD_ALIGN_CENTRE);
  gui.attr("EPD_ALIGN_RIGHT") = static_cast<int>(EPD_ALIGN_RIGHT);

  gui.def(
      "Gui_Draw_Utf8",
      [](uint16_t x, uint16_t y, const std::string &text, const GuiUtf8Font &font,
         uint16_t background,
         uint16_t foreground) { Gui_Draw_Utf8(x, y, text.c_str(), &font, background, foreground); },
      py::arg("xStart"), py::arg("yStart"), py::arg("text"), py::arg("font"), py::arg("background"),
      py::arg("foreground"),
      "Draws the text (a str, or UTF-8 bytes) as Gui_Draw_Str would; a newline starts the "
      "next line at xStart.");
  gui.def(
      "Gui_Text_Width",
      [](const std::string &text, const GuiUtf8Font &font) {
        return Gui_Text_Width(text.c_str(), &font);
      },
      py::arg("text"), py::arg("font"),
      "The width in pixels of the text's widest line, as Gui_Draw_Utf8 lays it out.");
  gui.def(
      "Gui_Draw_Utf8_Box",
      [](uint16_t x, uint16_t y, uint16_t width, uint16_t height, const std::string &text,
         const GuiUtf8Font &font, uint16_t align, uint16_t background, uint16_t foreground) {
        // The count is in bytes, not characters: an "é" adds 2. A caller has to slice the encoded
        // text, since slicing the str would go wrong after the first such letter.
        return Gui_Draw_Utf8_Box(x, y, width, height, text.c_str(), &font, align, background,
                                 foreground);
      },
      py::arg("x"), py::arg("y"), py::arg("width"), py::arg("height"), py::arg("text"),
      py::arg("font"), py::arg("align"), py::arg("background"), py::arg("foreground"),
      "Draws the text into the box in whole lines, broken at spaces; returns how many bytes "
      "of its UTF-8 were laid out (text.encode()[returned:] did not fit).");
}

}  // namespace python
