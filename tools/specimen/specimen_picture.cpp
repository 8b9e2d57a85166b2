#include "specimen_picture.h"

#include <cstdint>
#include <string>

#include "fonts.h"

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

struct SpecimenFont {
  const char *name;
  const GuiFont *font;
  int baselineRow;
};

#define EPD_SPECIMEN_FONT(name, width, height, baseline) {#name, &name, baseline},
const SpecimenFont kFonts[] = {EPD_FONT_LIST(EPD_SPECIMEN_FONT)};
#undef EPD_SPECIMEN_FONT

struct DemoString {
  const GuiFont *font;
  const char *text;
};

const DemoString kDemoStrings[] = {
    {&Font12, "abcdefg"},
    {&Font16, "ABCabc012345"},
    {&Font20, "2.13\" E-Paper"},
    {&Font24, "KORVALINE"},
};

// Running text shows the colour and spacing of a face better than a grid.
const char *const kSampleLines[] = {"Sphinx of black quartz, judge my vow!",
                                    "0O 1lI 5S 8B 2Z rn {[(|)]} @#$%&*?"};

class Canvas {
 public:
  Canvas(int width, int height) {
    picture_.width = width;
    picture_.height = height;
    picture_.pixels.assign(static_cast<std::size_t>(width) * height, kPaper);
  }

  void fill(int x, int y, int width, int height, std::uint8_t grey) {
    for (int row = y; row < y + height; ++row) {
      for (int column = x; column < x + width; ++column) {
        if (column >= 0 && column < picture_.width && row >= 0 && row < picture_.height) {
          picture_.pixels[static_cast<std::size_t>(row) * picture_.width + column] = grey;
        }
      }
    }
  }

  const epd::GrayPicture &picture() const { return picture_; }

 private:
  epd::GrayPicture picture_;
};

bool inkAt(const GuiFont &font, int code, int row, int column) {
  const int bytesPerRow = (font.width + 7) / 8;
  const std::uint8_t *glyph = font.table + (code - ' ') * bytesPerRow * font.height;
  return glyph[row * bytesPerRow + column / 8] & (0x80 >> (column % 8));
}

// Only the ink, `scale` canvas pixels per glyph pixel; returns the advance.
int drawText(Canvas &canvas, const GuiFont &font, const std::string &text, int x, int y,
             int scale) {
  for (char c : text) {
    for (int row = 0; row < font.height; ++row) {
      for (int column = 0; column < font.width; ++column) {
        if (inkAt(font, static_cast<unsigned char>(c), row, column)) {
          canvas.fill(x + column * scale, y + row * scale, scale, scale, kInk);
        }
      }
    }
    x += font.width * scale;
  }
  return static_cast<int>(text.size()) * font.width * scale;
}

// The cell on a faint grid, a line under the baseline row, then the ink.
void drawGlyphCell(Canvas &canvas, const SpecimenFont &f, int code, int x, int y) {
  const GuiFont &font = *f.font;
  const int s = kGlyphScale;
  canvas.fill(x, y, font.width * s, font.height * s, kCell);
  for (int column = 0; column <= font.width; ++column) {
    canvas.fill(x + column * s, y, 1, font.height * s, kGridLine);
  }
  for (int row = 0; row <= font.height; ++row) {
    canvas.fill(x, y + row * s, font.width * s, 1, kGridLine);
  }
  canvas.fill(x, y + (f.baselineRow + 1) * s, font.width * s, 1, kBaseline);
  for (int row = 0; row < font.height; ++row) {
    for (int column = 0; column < font.width; ++column) {
      if (inkAt(font, code, row, column)) {
        canvas.fill(x + column * s + 1, y + row * s + 1, s - 1, s - 1, kInk);
      }
    }
  }
}

std::string fontLabel(const SpecimenFont &f) {
  return std::string(f.name) + "  " + std::to_string(f.font->width) + " x " +
         std::to_string(f.font->height);
}

int glyphBlockHeight(const GuiFont &font) {
  const int lines = (('~' - ' ' + 1) + kGlyphsPerLine - 1) / kGlyphsPerLine;
  return lines * (font.height * kGlyphScale + kGlyphGap);
}

int specimenWidth() {
  return 2 * kMargin + kGlyphsPerLine * (Font24.width * kGlyphScale + kGlyphGap);
}

int specimenHeight() {
  int height = kMargin;
  for (const SpecimenFont &f : kFonts) {
    height += f.font->height * kLabelScale + kGlyphGap + glyphBlockHeight(*f.font) + kSectionGap;
  }
  height += Font16.height * kLabelScale + kGlyphGap;
  for (const DemoString &demo : kDemoStrings) height += demo.font->height * 3 + kGlyphGap;
  height += kSectionGap;
  for (const SpecimenFont &f : kFonts) {
    height += 2 * f.font->height * kLabelScale + kGlyphGap;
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
    for (int code = ' '; code <= '~'; ++code) {
      const int index = code - ' ';
      drawGlyphCell(canvas, f, code, kMargin + (index % kGlyphsPerLine) * pitchX,
                    y + (index / kGlyphsPerLine) * pitchY);
    }
    y += glyphBlockHeight(font) + kSectionGap;
  }

  drawText(canvas, Font16, "The demo screen's strings, twice and actual size", kMargin, y,
           kLabelScale);
  y += Font16.height * kLabelScale + kGlyphGap;
  for (const DemoString &demo : kDemoStrings) {
    const int x = kMargin + drawText(canvas, *demo.font, demo.text, kMargin, y, 2) + 3 * kMargin;
    drawText(canvas, *demo.font, demo.text, x, y + demo.font->height / 2, 1);
    y += demo.font->height * 3 + kGlyphGap;
  }

  y += kSectionGap;
  for (const SpecimenFont &f : kFonts) {
    for (const char *line : kSampleLines) {
      drawText(canvas, *f.font, line, kMargin, y, kLabelScale);
      y += f.font->height * kLabelScale;
    }
    y += kGlyphGap;
  }
}

}  // namespace

epd::GrayPicture fontSpecimen() {
  Canvas canvas(specimenWidth(), specimenHeight());
  drawSpecimen(canvas);
  return canvas.picture();
}
