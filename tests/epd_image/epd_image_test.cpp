// epd-image as a user runs it: conversions both ways, every kind of PNG, and
// what it does with input it cannot use.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "external_tool.h"
#include "memory_order.h"
#include "panel_terms.h"
#include "text_files.h"
#include "tool_run.h"

namespace {

using namespace tests;

// Returns a value, so it can only use EXPECT: gtest's ASSERT needs a function returning void. When
// the read fails, the reason is recorded and the picture comes back as readGrayPng left it, so the
// caller runs on and its own comparisons may fail as well.
support::GrayPicture readBack(const std::string &path) {
  support::GrayPicture picture;
  std::string error;
  EXPECT_TRUE(support::readGrayPng(path, picture, &error)) << error;
  return picture;
}

// Hands the path back so that a picture can be written in the middle of an argument list. A failed
// write is recorded as a failure but does not stop the caller, which then runs the tool on
// whatever is at that path.
std::string written(const std::string &path, const support::GrayPicture &picture) {
  EXPECT_TRUE(support::writeGrayPng(path, picture));
  return path;
}

// One shape to send through both commands. The width and height are those of the whole picture,
// which for a strip is wider than the window named in the destination.
struct RoundTrip {
  const char *label;
  // Appended unchanged to both commands. The array is bare bytes without a size, so to-png must be
  // told the same shape that to-source was given.
  std::vector<std::string> destination;
  int width;
  int height;
};

// Draws a picture, turns it into C source, turns that back into a PNG and compares the pixels. The
// array holds one bit a pixel, so equality can only hold for a picture that is already pure black
// and white.
TEST(EpdImage, PngToArrayToPngGivesThePictureBack) {
  // The three shapes strain different sums: a frame has the fixed size, 37 is no multiple of 8,
  // and 5x16 windows in a picture 15 wide make a strip of three windows side by side.
  const RoundTrip trips[] = {
      {"frame", {"--frame"}, kLandscapeWidth, kLandscapeHeight},
      {"odd window", {"--window", "37x24"}, 37, 24},
      {"strip", {"--window", "5x16", "--strip"}, 15, 16},
  };
  const std::string folder = scratchFolder("round_trip");
  for (const RoundTrip &trip : trips) {
    SCOPED_TRACE(trip.label);
    const support::GrayPicture picture = asymmetricPicture(trip.width, trip.height);
    std::vector<std::string> args = {"to-source", written(folder + "/in.png", picture),
                                     "--name",    "art",
                                     "-o",        folder + "/art.cpp"};
    // The destination goes last, after -o and its path, so this also shows that options are taken
    // after the file names.
    args.insert(args.end(), trip.destination.begin(), trip.destination.end());
    // Must stop here on failure. The trips share in.png, art.cpp and out.png, so going on would
    // read the array that an earlier trip left behind.
    ASSERT_EQ(runTool(args).status, 0);

    args = {"to-png", folder + "/art.cpp", folder + "/out.png"};
    args.insert(args.end(), trip.destination.begin(), trip.destination.end());
    const ToolRun back = runTool(args);
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(readBack(folder + "/out.png").pixels, picture.pixels);
  }
}

// Reads the source file that the project itself is built with and checks that the array picked by
// name draws the same pixels as the PNG kept in the assets folder. If either of the two is changed
// alone, this fails.
TEST(EpdImage, ToPngPicksAnArrayByNameFromTheBuiltInPictures) {
  const std::string folder = scratchFolder("by_name");
  // EPD_SOURCE_DIR is a string literal set by the build, joined to the path by the compiler, so
  // the test does not depend on the folder it is started from.
  const ToolRun run = runTool({"to-png", EPD_SOURCE_DIR "/src/generated/pictures.cpp", "--name",
                               "gImage_basemap", "--frame", folder + "/basemap.png"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(readBack(folder + "/basemap.png").pixels,
            readBack(EPD_SOURCE_DIR "/assets/gImage_basemap.png").pixels);
}

// Without -o the text goes to standard output, where its first line, its declaration and its bytes
// are each checked.
TEST(EpdImage, SourceNamesTheCommandAndDeclaresTheArray) {
  const std::string folder = scratchFolder("source_text");
  const std::string in = written(folder + "/in.png", asymmetricPicture(32, 64));
  const ToolRun source = runTool({"to-source", in, "--name", "gImage_test", "--window", "32x64",
                                  "--dither", "atkinson", "--invert"});
  ASSERT_EQ(source.status, 0) << source.err;
  // The whole first line is compared, so the order of the options counts too. --threshold 128 was
  // not on the command line: the default is written out, and the recorded command keeps its
  // meaning without it.
  EXPECT_EQ(source.out.substr(0, source.out.find('\n')),
            "// Made by epd-image: epd-image to-source " + in +
                " --name gImage_test --window 32x64 --dither atkinson --threshold 128 --invert");
  // One bit a pixel: 32 x 64 / 8 = 256 bytes. The declared size is checked here and the number of
  // bytes actually listed on the next line, since either could be wrong alone.
  EXPECT_NE(source.out.find("const uint8_t gImage_test[256] = {"), std::string::npos);
  EXPECT_EQ(arrayBytes(source.out).size(), 256u);

  // The same picture and window with --header must declare the same size, or the header and the
  // source would not go together.
  const ToolRun header =
      runTool({"to-source", in, "--name", "gImage_test", "--window", "32x64", "--header"});
  ASSERT_EQ(header.status, 0) << header.err;
  EXPECT_NE(header.out.find("extern const uint8_t gImage_test[256];"), std::string::npos);
}

// One picture, a white field with a black square, in each way a PNG can hold
// it; where there is alpha, a corner is black under full transparency.
struct PngKind {
  const char *label;
  // One of libpng's PNG_COLOR_TYPE_ values. They are made of bit flags, which lets writePng ask
  // for alpha with a mask instead of naming the types.
  int colorType;
  // 8 or 16. writePng divides this by 8 to get the bytes of a sample, so a smaller depth would
  // give no bytes at all for the kinds without a palette.
  int bitDepth;
};

// Fills each row with raw bytes in the layout that the colour type and depth call for, with no
// conversion by libpng. It returns void so that ASSERT can be used, but a failed ASSERT leaves
// just this function and the calling test goes on.
void writePng(const std::string &path, const PngKind &kind, int side) {
  std::FILE *file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, side, side, kind.bitDepth, kind.colorType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  const bool palette = kind.colorType == PNG_COLOR_TYPE_PALETTE;
  if (palette) {
    // Index 0 is white, 1 is black and 2 is black again, told apart from 1 only by its alpha of 0
    // in the table below. A reader that ignores the transparency therefore paints the corner black
    // and is caught.
    png_color colours[3] = {{255, 255, 255}, {0, 0, 0}, {0, 0, 0}};
    png_byte alpha[3] = {255, 255, 0};
    png_set_PLTE(png, info, colours, 3);
    // The last argument is the single transparent colour of pictures without a palette, so it is
    // null here. Palette and alpha must both be set before png_write_info, which writes them ahead
    // of the rows.
    png_set_tRNS(png, info, alpha, 3, nullptr);
  }
  png_write_info(png, info);
  // Follows from the colour type set above: 1 for grey, 2 for grey with alpha, 3 for RGB, 4 for
  // RGBA.
  const int channels = png_get_channels(png, info);
  const int sampleBytes = kind.bitDepth / 8;
  for (int y = 0; y < side; ++y) {
    std::vector<png_byte> row;
    for (int x = 0; x < side; ++x) {
      // The square runs from a quarter to a half of the side in both directions. For a side of 16
      // that is columns and rows 4 to 7, which the expected picture in the test below must match.
      const bool black = x >= side / 4 && x < side / 2 && y >= side / 4 && y < side / 2;
      // The last quarter in both directions, 12 to 15 for a side of 16. It does not overlap the
      // black square.
      const bool clear = x >= side * 3 / 4 && y >= side * 3 / 4;
      if (palette) {
        // One byte a pixel, the index into the palette, which is right at a depth of 8.
        row.push_back(clear ? 2 : black ? 1 : 0);
        continue;
      }
      const bool hasAlpha = (kind.colorType & PNG_COLOR_MASK_ALPHA) != 0;
      for (int c = 0; c < channels; ++c) {
        // PNG puts alpha after the colour samples of a pixel, so it is the last channel.
        const bool isAlpha = hasAlpha && c == channels - 1;
        // Without an alpha channel the corner has to be plain white, since nothing could mark its
        // black as invisible.
        const bool dark = black || (clear && hasAlpha);
        const png_byte level = isAlpha ? (clear ? 0 : 255) : (dark ? 0 : 255);
        // A 16-bit sample is the same byte twice, 0x0000 or 0xFFFF, so the order of its bytes
        // cannot matter.
        for (int b = 0; b < sampleBytes; ++b) row.push_back(level);
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  // libpng writes through the FILE, so the picture is ended and its structures freed before the
  // file is closed.
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

// Converts a plain grey PNG for reference, then the same picture in each kind, and compares the
// bytes of the arrays. A kind that lost its transparency, swapped its samples or read 16 bits as 8
// would give other bytes.
TEST(EpdImage, EveryKindOfPngGivesTheSameArray) {
  const PngKind kinds[] = {
      {"grey 8", PNG_COLOR_TYPE_GRAY, 8},
      {"grey 16", PNG_COLOR_TYPE_GRAY, 16},
      {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
      {"palette with transparency", PNG_COLOR_TYPE_PALETTE, 8},
      {"RGB 8", PNG_COLOR_TYPE_RGB, 8},
      {"RGB 16", PNG_COLOR_TYPE_RGB, 16},
      {"RGBA 8", PNG_COLOR_TYPE_RGBA, 8},
      {"RGBA 16", PNG_COLOR_TYPE_RGBA, 16},
  };
  constexpr int kSide = 16;
  // Holds the square alone. The transparent corner of the other kinds is expected as white, so
  // what lies under full transparency must not show.
  support::GrayPicture expected{kSide, kSide, {}};
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const bool black = x >= 4 && x < 8 && y >= 4 && y < 8;
      expected.pixels.push_back(black ? 0 : 255);
    }
  }
  const std::string folder = scratchFolder("png_kinds");
  const ToolRun reference = runTool({"to-source", written(folder + "/expected.png", expected),
                                     "--name", "a", "--window", "16x16"});
  // Stops here because the arrays below are compared with this one; without it no result would
  // mean anything.
  ASSERT_EQ(reference.status, 0);
  for (const PngKind &kind : kinds) {
    SCOPED_TRACE(kind.label);
    const std::string path = folder + "/kind.png";
    // The path is the same for each kind and the earlier file is overwritten, so the label in the
    // trace is what tells a failure's kind.
    writePng(path, kind, kSide);
    const ToolRun run = runTool({"to-source", path, "--name", "a", "--window", "16x16"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Compares the bytes rather than the text, because the first line of the text names the input
    // file and so differs.
    EXPECT_EQ(arrayBytes(run.out), arrayBytes(reference.out));
  }
}

// A black square is scaled up and the edges of the result are looked at one pixel either side,
// which catches an error of a single pixel in the size or the centring.
TEST(EpdImage, FitScalesToTheFrameCentredOnWhite) {
  const std::string folder = scratchFolder("fit");
  // 2500 is 50 x 50 pixels, all of them black, so anything white in the result was added by the
  // fitting.
  const support::GrayPicture square{50, 50, std::vector<std::uint8_t>(2500, 0)};
  const std::string in = written(folder + "/square.png", square);
  // Only the status counts here: preview has to accept --fit as to-source does. The picture it
  // writes is not looked at.
  ASSERT_EQ(runTool({"preview", in, "--frame", "--fit", folder + "/unused.png"}).status, 0);
  const ToolRun fitted =
      runTool({"to-source", in, "--name", "a", "--frame", "--fit", "-o", folder + "/a.cpp"});
  ASSERT_EQ(fitted.status, 0) << fitted.err;
  ASSERT_EQ(runTool({"to-png", folder + "/a.cpp", "--frame", folder + "/a.png"}).status, 0);
  const support::GrayPicture shown = readBack(folder + "/a.png");
  // 50 x 50 scaled to the glass's 122 rows, columns 64 to 185; the hidden
  // rows below stay white.
  for (int y : {0, 64, 121}) {
    // The smaller ratio decides: 122 / 50 is less than 250 / 50, so the square becomes 122 x 122
    // and (250 - 122) / 2 = 64 columns stay white on the left. Columns 63 and 186 are the first
    // ones outside.
    EXPECT_EQ(shown.at(63, y), 255) << y;
    EXPECT_EQ(shown.at(64, y), 0) << y;
    EXPECT_EQ(shown.at(185, y), 0) << y;
    EXPECT_EQ(shown.at(186, y), 255) << y;
  }
  // Column 125 lies inside the square, so these rows would be black if the picture had been fitted
  // to the frame's 128 rows instead of the 122 visible ones.
  for (int y = kGlassRows; y < kLandscapeHeight; ++y) EXPECT_EQ(shown.at(125, y), 255) << y;
}

// --panel gives the frame its panel's size, --fit that panel's glass and a
// window the frame it must fit; the array's comment says it, so that the
// command made from it makes the same array.
TEST(EpdImage, APanelGivesTheFrameItsSizeAndTheWindowsTheirBound) {
  const std::string folder = scratchFolder("panel");
  // Exactly the size of the 2.9-inch panel's frame, so neither --fit nor hidden rows come into it.
  const std::string glass29 = written(folder + "/glass29.png", asymmetricPicture(296, 128));
  const ToolRun frame = runTool({"to-source", glass29, "--name", "a", "--frame", "--panel", "2.9"});
  ASSERT_EQ(frame.status, 0) << frame.err;
  // 296 x 128 / 8 = 4736 bytes, where the frame without --panel takes 4000.
  EXPECT_EQ(arrayBytes(frame.out).size(), 4736u);
  EXPECT_NE(frame.out.find("--frame --panel 2.9"), std::string::npos) << frame.out;
  EXPECT_NE(frame.out.find("296 x 128 landscape"), std::string::npos) << frame.out;
  // The same picture without --panel is measured against the default frame and refused. The status
  // is 1, since the words are right and it is the file that does not fit them.
  const ToolRun without = runTool({"to-source", glass29, "--name", "a", "--frame"});
  EXPECT_EQ(without.status, 1);
  EXPECT_NE(without.err.find("a frame takes 250 x 122"), std::string::npos) << without.err;

  // The array back as the 2.9-inch panel's glass, and its preview beside it.
  std::ofstream(folder + "/a.cpp") << frame.out;
  ASSERT_EQ(
      runTool({"to-png", folder + "/a.cpp", "--frame", "--panel", "2.9", folder + "/a.png"}).status,
      0);
  const support::GrayPicture back = readBack(folder + "/a.png");
  EXPECT_EQ(back.pixels, asymmetricPicture(296, 128).pixels);
  // The array carries no note of its panel that would be used here: without --panel its 4736 bytes
  // are held against the default frame's 4000 and refused.
  EXPECT_EQ(runTool({"to-png", folder + "/a.cpp", "--frame", folder + "/b.png"}).status, 1)
      << "4736 bytes are no 2.13-inch frame";
  ASSERT_EQ(runTool({"preview", glass29, "--frame", "--panel", "2.9", folder + "/p.png"}).status,
            0);
  // Source and result side by side with 8 pixels between them: 296 + 8 + 296 = 600.
  EXPECT_EQ(readBack(folder + "/p.png").width, 2 * 296 + 8);

  // --fit into the 4.2-inch panel's 300 x 400: a black square fills rows 50
  // to 349 of every column.
  const std::string square =
      written(folder + "/square.png", {50, 50, std::vector<std::uint8_t>(2500, 0)});
  const ToolRun fitted = runTool({"to-source", square, "--name", "a", "--frame", "--fit", "--panel",
                                  "4.2", "-o", folder + "/fit.cpp"});
  ASSERT_EQ(fitted.status, 0) << fitted.err;
  ASSERT_EQ(
      runTool({"to-png", folder + "/fit.cpp", "--frame", "--panel", "4.2", folder + "/fit.png"})
          .status,
      0);
  const support::GrayPicture shown = readBack(folder + "/fit.png");
  // Size first, because the rows checked below have a meaning only in a picture of 300 x 400. The
  // square grows by 300 / 50 = 6 to 300 x 300, which leaves (400 - 300) / 2 = 50 white rows above
  // and below.
  ASSERT_EQ(shown.width, 300);
  ASSERT_EQ(shown.height, 400);
  // The first, a middle and the last column: the square must reach both sides with no white
  // margin.
  for (int x : {0, 150, 299}) {
    EXPECT_EQ(shown.at(x, 49), 255) << x;
    EXPECT_EQ(shown.at(x, 50), 0) << x;
    EXPECT_EQ(shown.at(x, 349), 0) << x;
    EXPECT_EQ(shown.at(x, 350), 255) << x;
  }

  // A window must fit the named panel's frame; without a panel, any size.
  const std::string wide = written(folder + "/wide.png", asymmetricPicture(297, 8));
  // Each case adds its words to one command on the 297 x 8 picture. For 8x136 that picture has the
  // wrong size as well, and the expected message shows that the window's bound is reported first.
  struct Case {
    std::vector<std::string> words;
    int status;
    // An empty text is found in any string, so the cases that succeed are judged by their status
    // alone.
    const char *said;
  } windows[] = {
      {{"--window", "297x8", "--panel", "2.9"},
       2,
       "--window 297x8 does not fit the 2.9-inch panel's frame of 296 x 128"},
      {{"--window", "8x136", "--panel", "2.9"},
       2,
       "--window 8x136 does not fit the 2.9-inch panel's frame of 296 x 128"},
      {{"--window", "297x8"}, 0, ""},
      {{"--window", "297x8", "--panel", "4.2"}, 0, ""},
      {{"--frame", "--panel", "3.7"}, 2, "--panel takes 2.13, 2.9, 2.66, 1.54 or 4.2, not \"3.7\""},
  };
  for (const Case &c : windows) {
    std::vector<std::string> args = {"to-source", wide, "--name", "a"};
    args.insert(args.end(), c.words.begin(), c.words.end());
    // Four fixed words come first, so 4 and 5 are the first two words of the case, such as
    // --window 297x8.
    SCOPED_TRACE(args[4] + " " + args[5]);
    const ToolRun run = runTool(args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
  }
}

// Takes an even grey through a dither and checks the preview by region: the source on the left,
// pure black and white on the right, and the rows off the glass dimmed on both.
TEST(EpdImage, PreviewShowsTheSourceBesideWhatThePanelShowsWithTheHiddenRowsDimmed) {
  const std::string folder = scratchFolder("preview");
  // Has only the 122 visible rows. The preview is still 128 tall, so the last six rows come from
  // the tool and not from the picture.
  support::GrayPicture grey{kLandscapeWidth, kGlassRows,
                            std::vector<std::uint8_t>(kLandscapeWidth * kGlassRows, 100)};
  const std::string in = written(folder + "/grey.png", grey);
  const ToolRun run =
      runTool({"preview", in, "--frame", "--dither", "floyd-steinberg", folder + "/preview.png"});
  ASSERT_EQ(run.status, 0) << run.err;
  const support::GrayPicture preview = readBack(folder + "/preview.png");
  ASSERT_EQ(preview.height, kLandscapeHeight);
  // 250 for the source, a gap of 8 and 250 for the panel.
  ASSERT_EQ(preview.width, 508);
  // The left half keeps the grey it was given; only the right half is dithered.
  EXPECT_EQ(preview.at(10, 10), 100);
  // The first column of the right half, 508 - 250 = 258. Taking it away from x gives the same
  // pixel in the left half.
  const int right = preview.width - kLandscapeWidth;
  // Counts the white pixels of the glass. Dithering should keep the average, so their share must
  // come near 100 / 255, or 0.39; the tolerance of 0.02 allows about 610 of the 30500 pixels
  // either way.
  int white = 0;
  for (int y = 0; y < kLandscapeHeight; ++y) {
    for (int x = right; x < preview.width; ++x) {
      const std::uint8_t level = preview.at(x, y);
      if (y < kGlassRows) {
        // ASSERT, so the first wrong pixel ends the test instead of printing a failure for
        // thousands of them.
        ASSERT_TRUE(level == 0 || level == 255) << x << ", " << y;
        white += level == 255;
      } else {
        // Off the glass: the white the frame holds there, dimmed, on both sides.
        ASSERT_EQ(level, 200) << x << ", " << y;
        ASSERT_EQ(preview.at(x - right, y), 200) << x - right << ", " << y;
      }
    }
  }
  // 100 of 255 grey: about two pixels in five white.
  EXPECT_NEAR(white / static_cast<double>(kLandscapeWidth * kGlassRows), 100 / 255.0, 0.02);

  // --scale 3: every pixel a 3 x 3 square of the same.
  const ToolRun scaled = runTool({"preview", in, "--frame", "--dither", "floyd-steinberg",
                                  "--scale", "3", folder + "/scaled.png"});
  ASSERT_EQ(scaled.status, 0) << scaled.err;
  const support::GrayPicture big = readBack(folder + "/scaled.png");
  // The gap is scaled with the rest, so the width is 3 x 508 = 1524. Both sizes are asserted
  // before the loops, which divide by 3 to find the pixel in the small preview.
  ASSERT_EQ(big.width, 3 * preview.width);
  ASSERT_EQ(big.height, 3 * preview.height);
  // Differences are counted and checked once, so a wrong scaling gives one failure and not half a
  // million.
  int mismatches = 0;
  for (int y = 0; y < big.height; ++y) {
    // Whole division sends columns 0 to 2 to column 0, 3 to 5 to column 1 and so on, which is what
    // makes each square uniform.
    for (int x = 0; x < big.width; ++x) mismatches += big.at(x, y) != preview.at(x / 3, y / 3);
  }
  EXPECT_EQ(mismatches, 0);
}

// The same two halves are stored once with one channel and once with three, and both must give the
// same black and white. The array is decoded in the test itself with toLandscape, so to-png plays
// no part.
TEST(EpdImage, JpegPhotosAreReadGreyOrColour) {
  const std::string folder = scratchFolder("jpeg");
  // Black left half, white right half, a frame's visible size.
  support::GrayPicture halves{kLandscapeWidth, kGlassRows, {}};
  for (int y = 0; y < kGlassRows; ++y) {
    // 125 is half the frame's 250 columns.
    for (int x = 0; x < kLandscapeWidth; ++x) halves.pixels.push_back(x < 125 ? 0 : 255);
  }
  for (JpegColours colours : {JpegColours::Grey, JpegColours::Rgb}) {
    const bool colour = colours == JpegColours::Rgb;
    SCOPED_TRACE(colour ? "RGB" : "grey");
    const std::string in = folder + (colour ? "/colour.jpg" : "/grey.jpg");
    ASSERT_TRUE(writeJpeg(in, halves, colours));
    const ToolRun run = runTool({"to-source", in, "--name", "photo", "--frame"});
    ASSERT_EQ(run.status, 0) << run.err;
    const support::GrayPicture shown =
        imaging::toLandscape(arrayBytes(run.out), imaging::Layout::frame());
    // Away from the edge, where the JPEG's rounding cannot reach a threshold.
    for (int y : {0, 60, 121}) {
      // The edge is at column 125. Columns 115 and 135 lie ten pixels either side of it and 5 and
      // 245 near the outer sides.
      EXPECT_EQ(shown.at(5, y), 0) << y;
      EXPECT_EQ(shown.at(115, y), 0) << y;
      EXPECT_EQ(shown.at(135, y), 255) << y;
      EXPECT_EQ(shown.at(245, y), 255) << y;
    }
  }
}

// Red is brighter than blue to the eye: a red half turns white where a blue
// half of the same saturation stays black. Greys of about 54 and 18.
TEST(EpdImage, ColourJpegsWeighRedAboveBlue) {
  const std::string folder = scratchFolder("jpeg_colours");
  // Filled below with three bytes a pixel in the order red, green, blue.
  support::RgbPicture halves{kLandscapeWidth, kGlassRows, {}};
  for (int y = 0; y < kGlassRows; ++y) {
    for (int x = 0; x < kLandscapeWidth; ++x) {
      const bool red = x < kLandscapeWidth / 2;
      // The casts are needed because a braced list does not let an int chosen at run time narrow
      // to a byte.
      halves.pixels.insert(halves.pixels.end(), {static_cast<std::uint8_t>(red ? 255 : 0), 0,
                                                 static_cast<std::uint8_t>(red ? 0 : 255)});
    }
  }
  const std::string in = folder + "/red_blue.jpg";
  ASSERT_TRUE(writeRgbJpeg(in, halves));
  // 36 lies midway between the two greys, 54 and 18, so red ends above it and blue below. With
  // equal weights both halves would be a grey of 85 and both turn white; with the default
  // threshold of 128 both would be black.
  const ToolRun run = runTool({"to-source", in, "--name", "photo", "--frame", "--threshold", "36"});
  ASSERT_EQ(run.status, 0) << run.err;
  const support::GrayPicture shown =
      imaging::toLandscape(arrayBytes(run.out), imaging::Layout::frame());
  for (int y : {0, 60, 121}) {
    EXPECT_EQ(shown.at(10, y), 255) << "red, row " << y;
    EXPECT_EQ(shown.at(240, y), 0) << "blue, row " << y;
  }
}

// 8192 is the largest side read, and one pixel more is refused in the bad input test below, so the
// two together pin the limit down.
TEST(EpdImage, AJpegOfTheLargestSideIsRead) {
  const std::string folder = scratchFolder("largest_jpeg");
  const std::string in = folder + "/wide.jpg";
  // 8192 x 1 pixels, all black. --fit shrinks it about 33 times to the 250 columns, which leaves
  // far less than a row of height; it must still come out as one row and not vanish.
  ASSERT_TRUE(writeJpeg(in, {8192, 1, std::vector<std::uint8_t>(8192, 0)}, JpegColours::Grey));
  const ToolRun run = runTool({"to-source", in, "--name", "a", "--frame", "--fit"});
  ASSERT_EQ(run.status, 0) << run.err;
  // A black line one pixel tall across the middle of the glass.
  const support::GrayPicture shown =
      imaging::toLandscape(arrayBytes(run.out), imaging::Layout::frame());
  // (122 - 1) / 2 is row 60 in whole division. The first and last columns are both looked at, so
  // the line must span the full width.
  EXPECT_EQ(shown.at(0, (kGlassRows - 1) / 2), 0);
  EXPECT_EQ(shown.at(kLandscapeWidth - 1, (kGlassRows - 1) / 2), 0);
}

// The same file is given three ways: with its folder in front, bare, and bare after two dashes.
// The bare name starts with a dash and is taken for an option unless the dashes come first.
TEST(EpdImage, AfterTwoDashesEveryWordIsAFile) {
  const std::string folder = scratchFolder("dashes");
  written(folder + "/-art.png", asymmetricPicture(kLandscapeWidth, kGlassRows));
  const std::string plain =
      runTool({"to-source", folder + "/-art.png", "--name", "a", "--frame"}).out;
  ASSERT_FALSE(plain.empty());
  // Run from the folder, so the name is only "-art.png".
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  const ToolRun refused = runTool({"to-source", "--name", "a", "--frame", "-art.png"});
  const ToolRun taken = runTool({"to-source", "--name", "a", "--frame", "--", "-art.png"});
  std::filesystem::current_path(before);
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("unknown option -art.png"), std::string::npos) << refused.err;
  ASSERT_EQ(taken.status, 0) << taken.err;
  // Compares the bytes and not the text, since the comment in the source names the input, which is
  // written differently in the two runs.
  EXPECT_EQ(arrayBytes(taken.out), arrayBytes(plain));
}

// A word echoed in a message is cut to a line's worth, and a byte a terminal
// would act on is written as an escape.
TEST(EpdImage, EchoedWordsAreCutAndEscaped) {
  // 131072 characters, far longer than any message should be, so an uncut echo is caught by the
  // length check below.
  const std::string longWord(131072, 'w');
  struct Case {
    const char *label;
    // in.png is never made. The expected status is 2 with a message about the word, so the words
    // are judged before the input is opened.
    std::vector<std::string> args;
    // The cut keeps 60 characters of the word. For the unknown option the dash counts as one of
    // them, which leaves 59 of the letters.
    std::string said;
  } cases[] = {
      {"a long dither",
       {"preview", "in.png", "--frame", "--dither", longWord, "out.png"},
       "--dither takes threshold, floyd-steinberg or atkinson, not \"" + std::string(60, 'w') +
           "...\" (131072 bytes)"},
      {"an escape in a name",
       {"to-source", "in.png", "--frame", "--name", "\x1B[31mred"},
       "--name \"\\x1B[31mred\" is not a C identifier"},
      {"a long unknown option",
       {"preview", "in.png", "--frame", "-" + longWord, "out.png"},
       "unknown option -" + std::string(59, 'w') + "..."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label);
    const ToolRun run = runTool(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err.substr(0, 300);
    // Bounds the whole of standard error, so a second, uncut copy of the word elsewhere in it
    // would fail as well.
    EXPECT_LT(run.err.size(), 200u);
    // The message must hold the escape as the four printable characters \x1B, never as the byte
    // itself, which a terminal would obey.
    EXPECT_EQ(run.err.find('\x1B'), std::string::npos);
  }
}

// The note is a remark and not an error: the status stays 0 and the array is still made. The three
// runs show when it appears, when a dither makes it needless and when there is nothing to lose.
TEST(EpdImage, FitThatLosesThinLinesSaysSoInOneLine) {
  const std::string folder = scratchFolder("thin_lines");
  // A plot of one-pixel lines every 16 pixels, shrunk four times.
  support::GrayPicture plot{1000, 488, {}};
  for (int y = 0; y < 488; ++y) {
    // 1000 x 488 is four times the glass's 250 x 122. A line one pixel wide averaged with three
    // white neighbours gives about 191 of 255, above the default threshold of 128, so it turns
    // white.
    for (int x = 0; x < 1000; ++x) plot.pixels.push_back(x % 16 == 0 || y % 16 == 0 ? 0 : 255);
  }
  const std::string in = written(folder + "/plot.png", plot);
  const ToolRun lost = runTool({"to-source", in, "--name", "plot", "--frame", "--fit"});
  ASSERT_EQ(lost.status, 0) << lost.err;
  // The whole of standard error is compared, so the note must come once and with nothing beside
  // it.
  EXPECT_EQ(lost.err,
            "epd-image: note: --fit shrank " + in +
                " and most of its thin dark lines faded to greys that turned white; --dither "
                "floyd-steinberg keeps them as dots\n");
  const ToolRun kept = runTool(
      {"to-source", in, "--name", "plot", "--frame", "--fit", "--dither", "floyd-steinberg"});
  ASSERT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(kept.err, "");
  // Solid shapes shrink without a word.
  support::GrayPicture halves{1000, 488, {}};
  for (int y = 0; y < 488; ++y) {
    // The edge at column 500 falls on 125 after shrinking by four, so no column mixes black and
    // white.
    for (int x = 0; x < 1000; ++x) halves.pixels.push_back(x < 500 ? 0 : 255);
  }
  const std::string solid = written(folder + "/solid.png", halves);
  const ToolRun plain = runTool({"to-source", solid, "--name", "a", "--frame", "--fit"});
  EXPECT_EQ(plain.err, "");
}

// An upright picture, 122 wide and 250 tall, is taken with --portrait and must give an array of
// the usual frame size, since turning it moves the pixels but adds none.
TEST(EpdImage, PortraitFramesAreTurnedAndSaySoInTheSource) {
  const std::string folder = scratchFolder("portrait");
  const std::string in =
      written(folder + "/upright.png", asymmetricPicture(kColumnsOnGlass, kLines));
  const ToolRun run = runTool({"to-source", in, "--name", "upright", "--frame", "--portrait"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The line break in the searched text makes --portrait the last word of the recorded command.
  // Without it, running that command again would refuse the upright picture.
  EXPECT_NE(run.out.find("--threshold 128 --portrait\n"), std::string::npos) << run.out;
  EXPECT_EQ(arrayBytes(run.out).size(), kFrameBytes);
}

// One command that must fail, with the status and a piece of the message it must give.
struct BadInput {
  const char *label;
  std::vector<std::string> args;  // IN and OUT stand for the files below
  // 1 when the words are right but a file or the sizes it leads to cannot be used, 2 when the
  // command line itself is wrong.
  int status;
  // Looked for anywhere in standard error, so a case may give just the part that matters to it.
  std::string message;
};

// A grey PNG of width x 1, written with libpng's limits lifted.
void writeWidePng(const std::string &path, png_uint_32 width) {
  std::FILE *file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Has to come before png_set_IHDR, which checks the width and height against these limits.
  png_set_user_limits(png, width, width);
  png_init_io(png, file);
  png_set_IHDR(png, info, width, 1, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // One grey byte a pixel, all white. The width alone makes the file unusable.
  std::vector<png_byte> row(width, 255);
  png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

// Builds a folder of unusable files first, then runs each command and checks its status, its
// message and that it wrote nothing. The folder is counted once at the end, so a stray file left
// by any of the runs shows up there.
TEST(EpdImage, UnusableInputIsOneLineAndLeavesNoOutput) {
  const std::string folder = scratchFolder("bad_input");
  const std::string good =
      written(folder + "/good.png", asymmetricPicture(kLandscapeWidth, kLandscapeHeight));
  const std::string small = written(folder + "/small.png", asymmetricPicture(32, 32));
  const std::string upright =
      written(folder + "/upright.png", asymmetricPicture(kColumnsOnGlass, kLines));
  // The stream is a temporary, destroyed at the end of the statement, so the file is complete on
  // disk before the tool reads it. The one-line writes below rely on the same.
  std::ofstream(folder + "/text.png") << "not a picture\n";
  std::ifstream whole(good, std::ios::binary);
  // The empty braces make a default iterator, which stands for the end of the stream, so the whole
  // file is read.
  const std::string bytes((std::istreambuf_iterator<char>(whole)), {});
  // The first half still starts with the PNG signature, so the file is recognised as a PNG and
  // fails later, as a damaged one.
  std::ofstream(folder + "/cut.png", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  // Starts with the bytes of a JPEG and goes on with text, so it is taken for a JPEG and then
  // found damaged.
  std::ofstream(folder + "/cut.jpg", std::ios::binary) << "\xFF\xD8\xFF\xE0 not really";
  std::ofstream(folder + "/short.cpp") << "const uint8_t a[2] = {0x00, 0xFF};\n";
  // The message is expected to give the place: counting from 1, the word oops starts at column 29.
  std::ofstream(folder + "/words.cpp") << "const uint8_t a[2] = {0x00, oops};\n";
  std::ofstream(folder + "/octal.cpp") << "const uint8_t a[] = {\n  07, 08};\n";
  std::ofstream(folder + "/three.bin") << "abc";
  // Past the million pixels a row that libpng writes at most.
  std::ofstream(folder + "/wide_strip.bin") << std::string(8 * 125001, '\xFF');
  std::filesystem::create_directories(folder + "/folder.png");
  // Nobody writes into this FIFO, so a tool that simply opened it for reading would wait for ever
  // and hang the test.
  ASSERT_EQ(mkfifo((folder + "/fifo.png").c_str(), 0600), 0);
  // One byte past what is read, without writing 64 MiB.
  { std::ofstream big(folder + "/big.png"); }
  // Lengthening the file this way leaves a hole that reads as zeros. The size is 67108865 bytes,
  // one more than 64 MiB.
  std::filesystem::resize_file(folder + "/big.png", (std::size_t{64} << 20) + 1);
  // One pixel wider than the 8192 that are read; the JPEG below goes past its limit by the same
  // one pixel.
  writeWidePng(folder + "/wide.png", 8193);
  ASSERT_TRUE(writeJpeg(folder + "/wide.jpg", {8193, 1, std::vector<std::uint8_t>(8193, 255)},
                        JpegColours::Rgb));
  ASSERT_TRUE(writeJpeg(folder + "/cmyk.jpg", asymmetricPicture(kLandscapeWidth, kGlassRows),
                        JpegColours::Cmyk));
  ASSERT_TRUE(writeJpeg(folder + "/ycck.jpg", asymmetricPicture(kLandscapeWidth, kGlassRows),
                        JpegColours::Ycck));
  // A photo cut short, one with a marker in the middle of its data, and one
  // with bytes that belong nowhere: libjpeg decodes each to the end with a
  // warning, the rest of the picture grey or white.
  ASSERT_TRUE(writeJpeg(folder + "/photo.jpg", asymmetricPicture(kLandscapeWidth, kGlassRows),
                        JpegColours::Grey));
  // Read into memory and then removed, because only the damaged copies are inputs and the files
  // are counted at the end.
  const std::string photo = fileText(folder + "/photo.jpg");
  std::filesystem::remove(folder + "/photo.jpg");
  const std::size_t middle = photo.size() / 2;
  // A JPEG ends with a marker of two bytes, so this is where that marker starts.
  const std::size_t endMarker = photo.size() - 2;
  std::ofstream(folder + "/short.jpg", std::ios::binary) << photo.substr(0, photo.size() * 6 / 10);
  // Two bytes in the middle are replaced and none added, so the length stays the same and the
  // marker interrupts the picture data.
  std::ofstream(folder + "/marker.jpg", std::ios::binary)
      << photo.substr(0, middle) + "\xFF\xD3" + photo.substr(middle + 2);
  // The extra bytes go in just before the end marker, after all the picture data, so the picture
  // itself is complete.
  std::ofstream(folder + "/stray.jpg", std::ios::binary)
      << photo.substr(0, endMarker) + "stray bytes" + photo.substr(endMarker);
  // The target is relative, so it is looked up in the link's own folder, where no such file
  // exists.
  ASSERT_EQ(symlink("nowhere.cpp", (folder + "/dangling.cpp").c_str()), 0);
  // The name given to the cases that write a file. None may appear, and the last loop looks for
  // anything starting with it.
  const std::string out = folder + "/out";
  // What the lines above leave in the folder, with the folder, the FIFO and the dangling link each
  // counted as one. Adding an input means raising this number.
  constexpr std::size_t kInputs = 22;

  // The sizes in the messages can be worked out. A preview is twice the width plus 8, so 4096
  // gives 8200, and (8192 - 8) / 2 = 4092 is the widest. An icon of 2000 gives 4008, which times 3
  // is 12024 but times 2 is 8016 and fits. The 250 x 128 picture is ten windows of 25 wide, but
  // not 64 tall. Cases without an output path would write to standard output, which is checked
  // too.
  const BadInput cases[] = {
      {"missing",
       {"to-source", folder + "/none.png", "--name", "a", "--frame", "-o", out},
       1,
       "none.png: No such file or directory"},
      {"not a picture",
       {"preview", folder + "/text.png", "--frame", out},
       1,
       "text.png: neither a PNG nor a JPEG file"},
      {"truncated",
       {"to-source", folder + "/cut.png", "--name", "a", "--frame", "-o", out},
       1,
       "cut.png: damaged or truncated PNG"},
      {"damaged JPEG",
       {"to-source", folder + "/cut.jpg", "--name", "a", "--frame", "-o", out},
       1,
       "cut.jpg: damaged or truncated JPEG"},
      {"a directory as the picture",
       {"preview", folder + "/folder.png", "--frame", out},
       1,
       "folder.png: is a directory, not a file"},
      {"a FIFO as the picture, never waited on",
       {"preview", folder + "/fifo.png", "--frame", out},
       1,
       "fifo.png: is a FIFO, not a file; give a file, or - for standard input"},
      {"a device as the array, never read",
       {"to-png", "/dev/zero", "--frame", out},
       1,
       "/dev/zero: is a character device, not a file"},
      {"a directory as the array",
       {"to-png", folder, "--frame", out},
       1,
       "bad_input: is a directory, not a file"},
      {"larger than the cap",
       {"to-source", folder + "/big.png", "--name", "a", "--frame"},
       1,
       "big.png: larger than 64 MiB, the most epd-image reads"},
      {"wider than the PNG limit",
       {"to-source", folder + "/wide.png", "--name", "a", "--frame", "--fit"},
       1,
       "wide.png: the PNG is 8193 x 1 pixels; pictures up to 8192 x 8192 are read"},
      {"wider than the JPEG limit",
       {"preview", folder + "/wide.jpg", "--frame", "--fit", out},
       1,
       "wide.jpg: the JPEG is 8193 x 1 pixels; pictures up to 8192 x 8192 are read"},
      {"a CMYK JPEG",
       {"to-source", folder + "/cmyk.jpg", "--name", "a", "--frame"},
       1,
       "cmyk.jpg: a CMYK JPEG; save it as RGB or grey"},
      {"a YCCK JPEG, CMYK as Adobe's programs save it",
       {"to-source", folder + "/ycck.jpg", "--name", "a", "--frame"},
       1,
       "ycck.jpg: a CMYK JPEG; save it as RGB or grey"},
      {"a JPEG cut short",
       {"preview", folder + "/short.jpg", "--frame", out},
       1,
       "short.jpg: damaged or truncated JPEG (Premature end of JPEG file)"},
      {"a marker inside a JPEG's data",
       {"preview", folder + "/marker.jpg", "--frame", out},
       1,
       "marker.jpg: damaged or truncated JPEG (Corrupt JPEG data: premature end of data segment)"},
      {"stray bytes in a JPEG",
       {"to-source", folder + "/stray.jpg", "--name", "a", "--frame", "-o", out},
       1,
       "stray.jpg: damaged or truncated JPEG (Corrupt JPEG data: "},
      {"wrong size",
       {"to-source", small, "--name", "a", "--frame", "-o", out},
       1,
       "small.png is 32 x 32; a frame takes 250 x 122 (or 250 x 128 with the hidden rows); --fit "
       "scales it"},
      {"upright but not said so",
       {"to-source", upright, "--name", "a", "--frame", "-o", out},
       1,
       "upright.png is 122 x 250; a frame takes 250 x 122 (or 250 x 128 with the hidden rows); "
       "--portrait takes it drawn upright, --fit scales it"},
      {"said upright but lying",
       {"to-source", good, "--name", "a", "--frame", "--portrait", "-o", out},
       1,
       "good.png is 250 x 128; a frame takes 122 x 250 (or 128 x 250 with the hidden columns); "
       "leave out --portrait for a landscape picture, --fit scales it"},
      {"a preview past the widest PNG",
       {"preview", good, "--icon", "4096x4096", "--fit", out},
       1,
       "the preview of " + good +
           " would be 8200 x 4096 pixels, past the 8192 a side that a PNG is written up to; "
           "pictures up to 4092 pixels wide and 8192 tall are previewed"},
      {"a scale past the widest PNG",
       {"preview", good, "--icon", "2000x1000", "--fit", "--scale", "3", out},
       1,
       "--scale 3 would make the preview of " + good +
           " 12024 x 3000 pixels, past the 8192 a side that a PNG is written up to; it takes "
           "--scale 2 at most"},
      {"wrong strip height",
       {"preview", good, "--window", "25x64", "--strip", out},
       1,
       "a strip of 25 x 64 windows must be a whole number of them wide and 64 tall"},
      {"short array",
       {"to-png", folder + "/short.cpp", "--frame", out},
       1,
       "short.cpp holds 2 bytes; 250 x 128 takes 4000"},
      {"not a byte",
       {"to-png", folder + "/words.cpp", "--frame", out},
       1,
       "words.cpp: line 1, column 29: expected a byte value, found \"oops\""},
      {"not octal",
       {"to-png", folder + "/octal.cpp", "--frame", out},
       1,
       "octal.cpp: line 2, column 7: \"08\" is not a number: 8 is not an octal digit"},
      {"odd bin",
       {"to-png", folder + "/three.bin", "--window", "8x8", "--strip", out},
       1,
       "a strip of 8 x 8 windows takes a multiple of 8"},
      {"a strip wider than a PNG is written",
       {"to-png", folder + "/wide_strip.bin", "--window", "8x8", "--strip", out},
       1,
       "wide_strip.bin holds 125001 windows of 8 x 8 side by side (1000008 x 8); pictures up to "
       "8192 pixels wide are written"},
      {"a link to nothing as the output",
       {"to-source", good, "--name", "a", "--frame", "-o", folder + "/dangling.cpp"},
       1,
       "dangling.cpp: a symbolic link to a missing file; give the file itself"},
      {"no command", {}, 2, "no command given"},
      {"unknown command",
       {"to-jpeg", good},
       2,
       "unknown command \"to-jpeg\"; the commands are to-source, to-png and preview"},
      {"no destination", {"to-source", good, "--name", "a"}, 2, "give the destination"},
      {"two destinations",
       {"preview", good, "--frame", "--window", "8x8", out},
       2,
       "give one destination"},
      {"window height",
       {"to-source", good, "--name", "a", "--window", "32x30"},
       2,
       "must be a multiple of 8"},
      {"a window of no pixels",
       {"to-source", good, "--name", "a", "--window", "0x8"},
       2,
       "--window 0x8 holds no pixels: give a width and a height of at least 1 and 8"},
      {"an icon of no pixels",
       {"to-source", good, "--name", "a", "--icon", "5x0"},
       2,
       "--icon 5x0 holds no pixels: give a width and a height of at least 1"},
      {"window wider than the widest",
       {"to-source", good, "--name", "a", "--window", "4097x8"},
       2,
       "--window takes WIDTHxHEIGHT"},
      {"bad name", {"to-source", good, "--name", "9lives", "--frame"}, 2, "not a C identifier"},
      {"bad dither",
       {"preview", good, "--frame", "--dither", "ordered", out},
       2,
       "--dither takes threshold, floyd-steinberg or atkinson"},
      {"bad threshold",
       {"preview", good, "--frame", "--threshold", "257", out},
       2,
       "--threshold takes a grey level from 0 to 256, not \"257\""},
      {"scale too large",
       {"preview", good, "--frame", "--scale", "17", out},
       2,
       "--scale takes a whole number from 1 to 16, not \"17\""},
      {"scale of nothing",
       {"preview", good, "--frame", "--scale", "0", out},
       2,
       "--scale takes a whole number from 1 to 16"},
      {"scale without a preview",
       {"to-source", good, "--name", "a", "--frame", "--scale", "2"},
       2,
       "--scale goes with preview"},
      {"portrait window",
       {"preview", good, "--window", "8x8", "--portrait", out},
       2,
       "--portrait goes with --frame"},
      {"unknown option", {"preview", good, "--frame", "--sharpen", out}, 2, "unknown option"},
      {"missing output", {"preview", good, "--frame"}, 2, "takes an input and an output PNG"},
      {"dither on to-png",
       {"to-png", good, "--frame", "--dither", "atkinson", out},
       2,
       "to-png draws the array as it is"},
      {"threshold on to-png",
       {"to-png", good, "--frame", "--threshold", "9", out},
       2,
       "to-png draws the array as it is; --dither, --threshold, --invert, --fit and --portrait go "
       "with to-source and preview"},
      {"header without to-source",
       {"preview", good, "--frame", "--header", out},
       2,
       "--header and -o go with to-source"},
      {"name on preview",
       {"preview", good, "--frame", "--name", "a", out},
       2,
       "--name goes with to-source and to-png"},
  };
  for (const BadInput &c : cases) {
    SCOPED_TRACE(c.label);
    const ToolRun run = runTool(c.args);
    // EXPECT is used throughout the loop, so one wrong case does not hide those after it.
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // rfind with position 0 asks whether the text starts with the program's name. It also catches
    // an empty message, which the check for one line below would let through.
    EXPECT_EQ(run.err.rfind("epd-image: ", 0), 0u) << run.err;
    // The first line break must be the last character, so the message is one line and that line is
    // ended.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
  }
  const std::vector<std::string> left = filesIn(folder);
  EXPECT_EQ(left.size(), kInputs) << "only the inputs are left";
  // The count alone would not notice an output that took the place of a lost input, so the names
  // are looked at as well.
  for (const std::string &name : left) EXPECT_NE(name.rfind("out", 0), 0u) << name;
}

// The accepted side of two limits whose refused side, 4097 and 257, is among the bad inputs above.
TEST(EpdImage, WidestWindowAndWidestThresholdAreTaken) {
  const std::string folder = scratchFolder("widest");
  const std::string in = written(folder + "/wide.png", asymmetricPicture(4096, 8));
  const ToolRun window = runTool({"to-source", in, "--name", "a", "--window", "4096x8"});
  ASSERT_EQ(window.status, 0) << window.err;
  // 4096 x 8 / 8 = 4096 bytes.
  EXPECT_EQ(arrayBytes(window.out).size(), 4096u);
  // 256: not even white reaches it.
  const std::string white =
      written(folder + "/white.png", {16, 8, std::vector<std::uint8_t>(128, 255)});
  const ToolRun black =
      runTool({"to-source", white, "--name", "a", "--window", "16x8", "--threshold", "256"});
  ASSERT_EQ(black.status, 0) << black.err;
  // 16 x 8 / 8 = 16 bytes. A pixel is white from the threshold up, and 255 is below 256, so all
  // turn black; black is a 0 bit.
  EXPECT_EQ(arrayBytes(black.out), std::vector<std::uint8_t>(16, 0x00));
}

// Two failures at different moments: one while the input is read, with an older output already
// there, and one at the very end, when the new file should take its name.
TEST(EpdImage, FailureKeepsTheOldOutputAndLeavesNoTemporaryFile) {
  const std::string folder = scratchFolder("failed_write");
  const std::string good =
      written(folder + "/good.png", asymmetricPicture(kLandscapeWidth, kLandscapeHeight));
  // Only the eight bytes of the PNG signature, so the file is recognised but holds no picture.
  std::ofstream(folder + "/cut.png") << "\x89PNG\r\n\x1a\n";
  const std::string out = folder + "/kept.cpp";
  std::ofstream(out) << "earlier\n";
  EXPECT_EQ(runTool({"to-source", folder + "/cut.png", "--name", "a", "--frame", "-o", out}).status,
            1);
  // A folder in the way: the rename fails after the whole text is written.
  std::filesystem::create_directories(folder + "/in_the_way");
  const ToolRun run =
      runTool({"to-source", good, "--name", "a", "--frame", "-o", folder + "/in_the_way"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("in_the_way"), std::string::npos) << run.err;

  std::ifstream kept(out);
  std::string line;
  std::getline(kept, line);
  // The first failed run was given this path, so its old line must still be there: the output may
  // not be opened for writing before the result is ready.
  EXPECT_EQ(line, "earlier");
  // good.png, cut.png, kept.cpp and the folder in_the_way. A temporary file left by either run
  // would make five.
  EXPECT_EQ(filesIn(folder).size(), 4u) << "no temporary file left";
}

// Sends the same array to each kind of output and compares it with what the plain run printed.
// What must differ is how the target is treated: a regular file is replaced, a FIFO written into,
// a link followed.
TEST(EpdImage, OutputsGoWhereTheyPoint) {
  const std::string folder = scratchFolder("outputs");
  const std::string in =
      written(folder + "/in.png", asymmetricPicture(kLandscapeWidth, kGlassRows));
  const std::vector<std::string> toSource = {"to-source", in, "--name", "a", "--frame"};
  // Works on a copy of the words, so the shared command stays without an output and can be used
  // again.
  auto withOutput = [&](const std::string &output) {
    std::vector<std::string> args = toSource;
    args.insert(args.end(), {"-o", output});
    return runTool(args);
  };
  const ToolRun plain = runTool(toSource);
  ASSERT_EQ(plain.status, 0) << plain.err;

  // A trace lasts to the end of its scope, here the whole test, so a later failure prints the
  // earlier traces too; the last part reached is the one that failed.
  SCOPED_TRACE("- is standard output, for the array and for a PNG");
  EXPECT_EQ(withOutput("-").out, plain.out);
  const ToolRun png = runTool({"preview", in, "--frame", "-"});
  ASSERT_EQ(png.status, 0) << png.err;
  // The eight bytes that open a PNG file, enough to show that the picture and not a message went
  // to standard output.
  EXPECT_EQ(png.out.substr(0, 8), "\x89PNG\r\n\x1a\n");

  SCOPED_TRACE("a FIFO is written into and stays a FIFO");
  const std::string fifo = folder + "/fifo";
  // The reading end is opened next without blocking, because a plain open would wait for a writer
  // that does not start until the tool is run.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opened first, so the tool finds a reader; the array fits the pipe's buffer.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(withOutput(fifo).status, 0);
  std::string through;
  char chunk[4096];
  // The tool has ended by now and closed its end, so read returns what is left in the pipe and
  // then 0, which ends the loop.
  for (ssize_t got; (got = read(reader, chunk, sizeof chunk)) > 0;) {
    through.append(chunk, static_cast<std::size_t>(got));
  }
  close(reader);
  EXPECT_EQ(through, plain.out);
  // The word struct is needed because stat is also the name of a function. The variable is used
  // again for the modes at the end.
  struct stat status {};
  // lstat looks at the name itself and would not follow a link put in its place. A tool that
  // renamed a finished file over the FIFO would leave a regular file here.
  ASSERT_EQ(lstat(fifo.c_str(), &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));

  SCOPED_TRACE("a symbolic link is followed: its file is replaced, the link stays");
  std::filesystem::create_directories(folder + "/real");
  std::ofstream(folder + "/real/art.cpp") << "earlier\n";
  // The target is relative to the link's folder, not to the current one, so the tool must resolve
  // it from there.
  ASSERT_EQ(symlink("real/art.cpp", (folder + "/link.cpp").c_str()), 0);
  EXPECT_EQ(withOutput(folder + "/link.cpp").status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(folder + "/link.cpp"));
  EXPECT_EQ(fileText(folder + "/real/art.cpp"), plain.out);
  // Only art.cpp may be left, so a temporary file made beside the link's target must be gone too.
  EXPECT_EQ(filesIn(folder + "/real").size(), 1u) << "no temporary file left";

  SCOPED_TRACE("a new file is readable by others as far as the umask lets it");
  for (const mode_t mask : {mode_t{022}, mode_t{027}}) {
    // The umask belongs to the process and is handed on to programs it starts. The call returns
    // the earlier mask, which is restored before the ASSERT below could leave the test.
    const mode_t before = umask(mask);
    // The mask is printed in decimal, 18 for 022 and 23 for 027, so each round makes a file that
    // did not exist and whose mode comes from this mask.
    const std::string made = folder + "/made" + std::to_string(mask) + ".cpp";
    EXPECT_EQ(withOutput(made).status, 0);
    EXPECT_EQ(runTool({"preview", in, "--frame", made + ".png"}).status, 0);
    umask(before);
    for (const std::string &path : {made, made + ".png"}) {
      ASSERT_EQ(stat(path.c_str(), &status), 0);
      // 0666 without 022 is 0644, and without 027 it is 0640. The & 0777 drops the bits that give
      // the file's type. A temporary file made with a private mode and renamed as it is would fail
      // here.
      EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask) << path;
    }
  }
}

// Runs the program through a real shell, with a dash for both input and output, and expects the
// same bytes as when it is given file names.
TEST(EpdImage, StandardInputAndOutputThroughTheShell) {
  const std::string folder = scratchFolder("standard_streams");
  const std::string in =
      written(folder + "/in.png", asymmetricPicture(kLandscapeWidth, kGlassRows));
  ASSERT_EQ(runTool({"preview", in, "--frame", folder + "/direct.png"}).status, 0);
  // The emulator's text is left unquoted so that the shell may split it into a command and its
  // options; the program and the input are quoted, so spaces in their paths do no harm.
  const CommandResult piped =
      runCommand(std::string(EPD_TEST_EMULATOR) + " " + shellQuoted(EPD_IMAGE_PROGRAM) +
                 " preview - --frame - < " + shellQuoted(in));
  ASSERT_EQ(piped.exitCode, 0);
  // Compared byte for byte, so neither a message mixed into the output nor a changed byte gets
  // through.
  EXPECT_EQ(piped.output, fileText(folder + "/direct.png"));
}

// The version is a string literal passed in by the build and joined to the text around it. The
// whole output is compared, line break included.
TEST(EpdImage, VersionIsTheProjects) {
  const ToolRun run = runTool({"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "epd-image " EPD_PROJECT_VERSION "\n");
}

// Looks for the names alone and not the wording, so the help can be rephrased freely as long as
// these commands and options stay in it.
TEST(EpdImage, HelpListsTheCommands) {
  const ToolRun run = runTool({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char *word : {"to-source", "to-png", "preview", "--dither", "--fit", "--header"}) {
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
  }
}

}  // namespace
