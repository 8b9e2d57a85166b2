/*
 * Computes the canvas size from the font metrics, draws the whole sheet onto it from top to
 * bottom, and returns the pixels. A running y carries the layout through glyph grids, demo strings
 * and sample lines, and all ink passes through Canvas::fill. The height is worked out before
 * anything is drawn, so specimenHeight and drawSpecimen have to add up the same steps.
 */
#include "specimen_picture.h"

#include <cstdint>
#include <iterator>
#include <string>

#include "drawing/gui_utf8_font.h"
#include "epd_text.h"
#include "fonts.h"

namespace tools::specimen {

namespace {

constexpr std::uint8_t kPaper = 255;
constexpr std::uint8_t kCell = 242;
constexpr std::uint8_t kGridLine = 224;
constexpr std::uint8_t kBaseline = 160;
constexpr std::uint8_t kInk = 0;

constexpr int kMargin = 24;
constexpr int kGlyphScale = 4;
constexpr int kGlyphGap = 6;
constexpr int kGlyphsPerLine = 19;
constexpr int kLabelScale = 2;
constexpr int kSectionGap = 28;

// Both glyph tables are drawn with the cell size of font, so utf8 has to hold glyphs of the same
// width and height.
struct SpecimenFont {
  const char *name;
  const GuiFont *font;
  const GuiUtf8Font *utf8;
  int baselineRow;
};

// One list entry supplies the label text, the font and its _Utf8 companion by token pasting. Width
// and height go unused here because the code reads them from the font.
#define EPD_SPECIMEN_FONT(name, width, height, baseline) {#name, &name, &name##_Utf8, baseline},
const SpecimenFont kFonts[] = {EPD_FONT_LIST(EPD_SPECIMEN_FONT)};
#undef EPD_SPECIMEN_FONT

struct DemoString {
  const GuiFont *font;
  const char *text;
};

// These go through drawText, which looks up each byte in the ASCII table, so they must stay within
// ' ' to '~'.
const DemoString kDemoStrings[] = {
    {&Font12, "abcdefg"},
    {&Font16, "ABCabc012345"},
    {&Font20, "2.13\" E-Paper"},
    {&Font24, "KORVALINE"},
};

// Running text shows the colour and spacing of a face better than a grid.
const char *const kSampleLines[] = {"Sphinx of black quartz, judge my vow!",
                                    "0O 1lI 5S 8B 2Z rn {[(|)]} @#$%&*?",
                                    "21.5 \u00B0C  Cr\u00E8me br\u00FBl\u00E9e \u2013 4,50 \u20AC",
                                    "\u00C0\u00C9\u00CE\u00D5\u00DC \u00E0\u00E9\u00EE\u00F5\u00FC "
                                    "\u00B5g/m\u00B3 \u00B10,5 \u00AB\u00C6\u00F8\u00DF\u00BB "
                                    "\u2191\u2193\u2190\u2192 \u2026"};

class Canvas {
 public:
  Canvas(int width, int height) {
    picture_.width = width;
    picture_.height = height;
    // Widening before the multiplication keeps the pixel count out of int arithmetic.
    picture_.pixels.assign(static_cast<std::size_t>(width) * height, kPaper);
  }

  // Clips pixel by pixel, so a shape partly off the canvas is cut at the edge instead of writing
  // outside the buffer or into a neighbouring row.
  void fill(int x, int y, int width, int height, std::uint8_t grey) {
    for (int row = y; row < y + height; ++row) {
      for (int column = x; column < x + width; ++column) {
        if (column >= 0 && column < picture_.width && row >= 0 && row < picture_.height) {
          picture_.pixels[static_cast<std::size_t>(row) * picture_.width + column] = grey;
        }
      }
    }
  }

  const support::GrayPicture &picture() const { return picture_; }

 private:
  support::GrayPicture picture_;
};

// Rows are padded to whole bytes with the leftmost pixel in the top bit. For a 17-wide font a row
// takes 3 bytes, and column 9 is byte 1, mask 0x40.
bool inkAt(const GuiFont &font, const std::uint8_t *glyph, int row, int column) {
  const int bytesPerRow = (font.width + 7) / 8;
  return glyph[row * bytesPerRow + column / 8] & (0x80 >> (column % 8));
}

// The table starts at the space, so 'A' (65) is glyph 33. The code is not range checked; callers
// must pass ' ' to '~'.
const std::uint8_t *asciiGlyph(const GuiFont &font, int code) {
  return font.table + (code - ' ') * ((font.width + 7) / 8) * font.height;
}

void drawInk(Canvas &canvas, const GuiFont &font, const std::uint8_t *glyph, int x, int y,
             int scale) {
  for (int row = 0; row < font.height; ++row) {
    for (int column = 0; column < font.width; ++column) {
      if (inkAt(font, glyph, row, column)) {
        canvas.fill(x + column * scale, y + row * scale, scale, scale, kInk);
      }
    }
  }
}

// Only the ink, `scale` canvas pixels per glyph pixel; returns the advance.
int drawText(Canvas &canvas, const GuiFont &font, const std::string &text, int x, int y,
             int scale) {
  for (char c : text) {
    drawInk(canvas, font, asciiGlyph(font, static_cast<unsigned char>(c)), x, y, scale);
    x += font.width * scale;
  }
  return static_cast<int>(text.size()) * font.width * scale;
}

// UTF-8 text, glyph for glyph as the UTF-8 calls pick them.
void drawUtf8Text(Canvas &canvas, const GuiUtf8Font &font, const char *text, int x, int y,
                  int scale) {
  // Nothing else in the loop moves text, so it ends only because nextPiece advances the pointer.
  // Pieces that are not glyphs leave no ink and no gap.
  while (*text != '\0') {
    const drawing::TextPiece piece = drawing::nextPiece(text, font);
    if (piece.kind != drawing::TextPiece::kGlyph) continue;
    drawInk(canvas, *font.ascii, piece.glyph, x, y, scale);
    x += font.ascii->width * scale;
  }
}

// The cell on a faint grid, a line under the baseline row, then the ink.
void drawGlyphCell(Canvas &canvas, const SpecimenFont &f, const std::uint8_t *glyph, int x, int y) {
  const GuiFont &font = *f.font;
  const int s = kGlyphScale;
  canvas.fill(x, y, font.width * s, font.height * s, kCell);
  for (int column = 0; column <= font.width; ++column) {
    canvas.fill(x + column * s, y, 1, font.height * s, kGridLine);
  }
  for (int row = 0; row <= font.height; ++row) {
    canvas.fill(x, y + row * s, font.width * s, 1, kGridLine);
  }
  // Drawn after the grid so that it replaces the grid line at the lower edge of the baseline row.
  canvas.fill(x, y + (f.baselineRow + 1) * s, font.width * s, 1, kBaseline);
  for (int row = 0; row < font.height; ++row) {
    for (int column = 0; column < font.width; ++column) {
      if (inkAt(font, glyph, row, column)) {
        // At scale 4 each ink pixel becomes a 3 by 3 square offset by one, which leaves the grid
        // and baseline visible between inked pixels.
        canvas.fill(x + column * s + 1, y + row * s + 1, s - 1, s - 1, kInk);
      }
    }
  }
}

std::string fontLabel(const SpecimenFont &f) {
  return std::string(f.name) + "  " + std::to_string(f.font->width) + " x " +
         std::to_string(f.font->height);
}

// 95 glyphs, exactly five full lines of 19.
constexpr int kAsciiGlyphs = '~' - ' ' + 1;

// The extension's glyphs and, last, the replacement.
int extensionGlyphs(const SpecimenFont &f) { return f.utf8->count + 1; }

// Rounds up to whole lines: 95 glyphs take 5 lines, 96 take 6. Each line includes the gap below
// it.
int glyphBlockHeight(const GuiFont &font, int glyphs) {
  const int lines = (glyphs + kGlyphsPerLine - 1) / kGlyphsPerLine;
  return lines * (font.height * kGlyphScale + kGlyphGap);
}

// Sized for a full line of Font24 cells; a wider face would be clipped on the right.
int specimenWidth() {
  return 2 * kMargin + kGlyphsPerLine * (Font24.width * kGlyphScale + kGlyphGap);
}

// Mirrors every y step of drawSpecimen. A change to the spacing there must be repeated here, or
// the bottom of the sheet is cut off or left blank.
int specimenHeight() {
  int height = kMargin;
  for (const SpecimenFont &f : kFonts) {
    height += f.font->height * kLabelScale + kGlyphGap + glyphBlockHeight(*f.font, kAsciiGlyphs) +
              kGlyphGap + glyphBlockHeight(*f.font, extensionGlyphs(f)) + kSectionGap;
  }
  height += Font16.height * kLabelScale + kGlyphGap;
  for (const DemoString &demo : kDemoStrings) height += demo.font->height * 3 + kGlyphGap;
  height += kSectionGap;
  for (const SpecimenFont &f : kFonts) {
    height += static_cast<int>(std::size(kSampleLines)) * f.font->height * kLabelScale + kGlyphGap;
  }
  return height + kMargin;
}

void drawSpecimen(Canvas &canvas) {
  int y = kMargin;
  for (const SpecimenFont &f : kFonts) {
    const GuiFont &font = *f.font;
    drawText(canvas, font, fontLabel(f), kMargin, y, kLabelScale);
    y += font.height * kLabelScale + kGlyphGap;
    const int pitchX = font.width * kGlyphScale + kGlyphGap;
    const int pitchY = font.height * kGlyphScale + kGlyphGap;
    // Captures y by reference, so the same lambda serves the ASCII block and, once y has moved on,
    // the extension block. Index 20 lands in the second line, second column.
    auto place = [&](int index, const std::uint8_t *glyph) {
      drawGlyphCell(canvas, f, glyph, kMargin + (index % kGlyphsPerLine) * pitchX,
                    y + (index / kGlyphsPerLine) * pitchY);
    };
    for (int code = ' '; code <= '~'; ++code) place(code - ' ', asciiGlyph(font, code));
    y += glyphBlockHeight(font, kAsciiGlyphs) + kGlyphGap;
    const std::size_t glyphBytes = static_cast<std::size_t>((font.width + 7) / 8) * font.height;
    for (int i = 0; i < f.utf8->count; ++i) place(i, f.utf8->glyphs + i * glyphBytes);
    // Takes the slot after the last extension glyph, the one extra that extensionGlyphs counts.
    place(f.utf8->count, f.utf8->replacement);
    y += glyphBlockHeight(font, extensionGlyphs(f)) + kSectionGap;
  }

  drawText(canvas, Font16, "The demo screen's strings, twice and actual size", kMargin, y,
           kLabelScale);
  y += Font16.height * kLabelScale + kGlyphGap;
  for (const DemoString &demo : kDemoStrings) {
    // The advance returned for the double-size copy places the actual-size copy three margins to
    // its right.
    const int x = kMargin + drawText(canvas, *demo.font, demo.text, kMargin, y, 2) + 3 * kMargin;
    // Half the font height centres the small copy on the large one: for 24 rows, 12 above and 12
    // below within 48.
    drawText(canvas, *demo.font, demo.text, x, y + demo.font->height / 2, 1);
    y += demo.font->height * 3 + kGlyphGap;
  }

  y += kSectionGap;
  for (const SpecimenFont &f : kFonts) {
    for (const char *line : kSampleLines) {
      drawUtf8Text(canvas, *f.utf8, line, kMargin, y, kLabelScale);
      y += f.font->height * kLabelScale;
    }
    y += kGlyphGap;
  }
}

}  // namespace

support::GrayPicture fontSpecimen() {
  Canvas canvas(specimenWidth(), specimenHeight());
  drawSpecimen(canvas);
  return canvas.picture();
}

}  // namespace tools::specimen
