#include "pictures_art.h"

#include "2in13_epd.h"
#include "canvas.h"
#include "digits.h"

namespace artwork {
namespace {

// Landscape: the memory lines are the columns, the memory columns the rows.
constexpr int kFrameWidth = EPD_HEIGHT;
constexpr int kFrameHeight = EPD_WIDTH;
constexpr int kGlassRows = EPD_VISIBLE_WIDTH;  // the frame's last rows are off the glass

constexpr int kSmallDigitSide = 32;
constexpr int kTallWidth = 32;
constexpr int kTallHeight = 64;
constexpr int kDigits = 10;
constexpr int kColonDot = 4;

// Centre lines of the strokes, inset by the pen so the ink stays in the cell
// and neighbouring windows keep a gap.
constexpr DigitBox kTallDigit{7, 9, 24, 54, 3};
constexpr DigitBox kSmallDigit{9, 5, 22, 26, 2};

const char kTitle[] = "KORVALINE";

// The ten digits side by side, each drawn on its own canvas: the strip is
// wider than a frame.
support::GrayPicture tallDigits() {
  support::GrayPicture strip{kDigits * kTallWidth, kTallHeight, {}};
  strip.pixels.resize(static_cast<std::size_t>(strip.width) * strip.height);
  for (int digit = 0; digit < kDigits; ++digit) {
    Canvas canvas;
    drawDigit(canvas, digit, kTallDigit);
    const support::GrayPicture one = canvas.picture(kTallWidth, kTallHeight);
    for (int y = 0; y < kTallHeight; ++y) {
      for (int x = 0; x < kTallWidth; ++x) {
        strip.pixels[static_cast<std::size_t>(y) * strip.width + digit * kTallWidth + x] =
            one.at(x, y);
      }
    }
  }
  return strip;
}

support::GrayPicture smallDigit(int digit) {
  Canvas canvas;
  drawDigit(canvas, digit, kSmallDigit);
  return canvas.picture(kSmallDigitSide, kSmallDigitSide);
}

support::GrayPicture colon() {
  Canvas canvas;
  drawColon(canvas, kTallDigit, kColonDot);
  return canvas.picture(kTallWidth, kTallHeight);
}

support::GrayPicture blank() { return Canvas().picture(kTallWidth, kTallHeight); }

int centred(const std::string &words, const GuiFont &font, int scale) {
  return (kFrameWidth - textWidth(words, font, scale)) / 2;
}

// Five points of radius r around (x, y), inner corners at r * 0.4.
void star(Canvas &canvas, double x, double y, double r) {
  const std::vector<Point> corners = arc(x - r, y - r, x + r, y + r, 90, 90 + 360);
  std::vector<Point> outline;
  const std::vector<Point> inner =
      arc(x - 0.4 * r, y - 0.4 * r, x + 0.4 * r, y + 0.4 * r, 126, 486);
  for (int k = 0; k < 5; ++k) {
    outline.push_back(corners[static_cast<std::size_t>(k) * corners.size() / 5]);
    outline.push_back(inner[static_cast<std::size_t>(k) * inner.size() / 5]);
  }
  canvas.fillPolygon(outline);
}

void diamond(Canvas &canvas, double x, double y, double r) {
  canvas.fillPolygon({{x, y - r}, {x + 0.75 * r, y}, {x, y + r}, {x - 0.75 * r, y}});
}

// A mark, a gap and a line of Font16, centred together; the mark sits on the
// middle of the capitals.
void markedLine(Canvas &canvas, int y, const std::string &words,
                void (*mark)(Canvas &, double, double, double)) {
  constexpr int kMarkWidth = 14;
  constexpr int kGap = 8;
  constexpr int kCapMiddle = 6;
  const int width = kMarkWidth + kGap + textWidth(words, Font16, 1);
  const int x = (kFrameWidth - width) / 2;
  mark(canvas, x + kMarkWidth / 2.0, y + kCapMiddle, kMarkWidth / 2.0);
  canvas.text(x + kMarkWidth + kGap, y, words, Font16, 1, false);
}

using Mark = void (*)(Canvas &, double x, double y, double radius);

// A large title over two marked lines of Font16.
struct TitleFrame {
  const GuiFont *font;
  int scale;
  bool bold;
  Mark mark;
  const char *lines[2];
};

const TitleFrame kBoldTitle{&Font12, 3, true, star, {"2.13 inch e-paper", "250 x 122 pixels"}};
const TitleFrame kSerifTitle{&Font16, 2, false, diamond, {"black and white", "SPI"}};

// Tops of the title's cell and of the two lines: the ink sits centred in the
// 122 rows on the glass.
constexpr int kTitleTop = 16;
constexpr int kFirstLineTop = 64;
constexpr int kLineStep = 24;

support::GrayPicture titleFrame(const TitleFrame &frame) {
  Canvas canvas;
  canvas.text(centred(kTitle, *frame.font, frame.scale), kTitleTop, kTitle, *frame.font,
              frame.scale, frame.bold);
  for (int i = 0; i < 2; ++i) {
    markedLine(canvas, kFirstLineTop + i * kLineStep, frame.lines[i], frame.mark);
  }
  return canvas.picture(kFrameWidth, kFrameHeight);
}

support::GrayPicture baseMap() {
  // The library's circles leave out the point at 45 degrees; from radius 5
  // down the arcs stay closed without it.
  constexpr int kLeft = 9, kTop = 25, kRight = 239, kBottom = 104, kCorner = 5;
  Canvas canvas;
  canvas.text(centred(kTitle, Font24, 1), 1, kTitle, Font24, 1, false);
  canvas.roundedRectangle(kLeft, kTop, kRight, kBottom, kCorner);
  const std::string size = "2.13 inch e-paper";
  canvas.text(centred(size, Font12, 1), kGlassRows - Font12.height - 2, size, Font12, 1, false);
  return canvas.picture(kFrameWidth, kFrameHeight);
}

}  // namespace

std::vector<Artwork> builtInArtwork() {
  const std::string smallWindow = "--window 32x32";
  const std::string tallWindow = "--window 32x64";
  const std::string frame = "--frame";
  std::vector<Artwork> all;
  for (int digit = 1; digit < kDigits; ++digit) {
    all.push_back({"gImage_num" + std::to_string(digit), smallWindow, smallDigit(digit)});
  }
  all.push_back({"Num", tallWindow + " --strip", tallDigits()});
  all.push_back({"gImage_numdot", tallWindow, colon()});
  all.push_back({"gImage_white", tallWindow, blank()});
  all.push_back({"gImage_0", frame, titleFrame(kBoldTitle)});
  all.push_back({"gImage_1", frame, titleFrame(kSerifTitle)});
  all.push_back({"gImage_basemap", frame, baseMap()});
  return all;
}

}  // namespace artwork
