// Every panel of the family on the emulator: a frame sent as another panel's
// driver would shows on that panel's glass and in its picture exactly, a
// partial window changes its own pixels alone, busy lasts and draws what the
// panel's figures say, and each controller takes its own commands.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "glass_render.h"
#include "panel_driving.h"
#include "panel_emulator.h"
#include "panel_terms.h"
#include "panel_writer.h"

namespace {

using namespace tests;
using emulator::panel;

// The first two are memory write commands. The refresh values below are not commands but the
// parameters that activate() is given to choose the kind of refresh.
constexpr std::uint8_t kWriteShown = 0x24;
constexpr std::uint8_t kWritePrevious = 0x26;
constexpr std::uint8_t kFullRefresh = 0xF7;
constexpr std::uint8_t kPartialRefresh = 0xFF;
// The pixel value that renderGlass gives to rows past the glass's last column, which exist where
// the columns don't fill whole bytes. It differs from the 255 of a white pixel on the glass.
constexpr std::uint8_t kGreyWhiteOffTheGlass = 200;

// An unknown model fails the test without stopping it, and the first shape is returned so that the
// caller still holds a valid reference.
const PanelShape &shapeOf(const std::string &model) {
  for (const PanelShape &shape : familyShapes()) {
    if (model == shape.model) return shape;
  }
  ADD_FAILURE() << "no shape for " << model;
  return familyShapes().front();
}

// Must return void, because ASSERT_NE leaves the function with a plain return. The row found for
// the model supplies the settings, and the wait lets the panel finish its start before a test
// sends commands.
void powerOnAs(const std::string &model) {
  const emulator::PanelRow *row = emulator::findPanel(model);
  ASSERT_NE(row, nullptr) << model;
  powerOnAndSetUp(emulator::Settings(*row));
  waitWhileBusy();
}

// The picture the tests draw on every glass: its edges and a diagonal black.
bool blackInPicture(const PanelShape &shape, int line, int column) {
  // The edges show a frame that is shifted or cut off by a single line or column, and the diagonal
  // shows lines that are swapped or mirrored.
  return line == 0 || line == shape.lines - 1 || column == 0 || column == shape.columns - 1 ||
         line == column;
}

// The glass's lines of whole bytes; the columns past the glass white.
template <typename BlackAt>
std::vector<std::uint8_t> bytesOf(const PanelShape &shape, int firstByte, int lastByte,
                                  int firstLine, int lastLine, BlackAt blackAt) {
  // The bytes come out line by line, left to right, which is the order the window writes expect.
  // Both the byte range and the line range include their last value.
  std::vector<std::uint8_t> bytes;
  for (int line = firstLine; line <= lastLine; ++line) {
    for (int byte = firstByte; byte <= lastByte; ++byte) {
      std::uint8_t value = kWhite;
      for (int bit = 0; bit < 8; ++bit) {
        const int column = byte * 8 + bit;
        // A cleared bit is black and the highest bit is the leftmost pixel: column 10 is bit 2 of
        // byte 1, mask 0x20. On 122 columns, byte 15 covers 120 to 127, and its last six bits stay
        // white whatever blackAt would say.
        if (column < shape.columns && blackAt(line, column)) value &= ~(0x80 >> bit);
      }
      bytes.push_back(value);
    }
  }
  return bytes;
}

// The glass is stored in rows of sourceBytes bytes, with a zero bit for black, as in bytesOf. The
// caller must keep line and column within the shape, since nothing is checked here.
bool glassBlackAt(const PanelShape &shape, int line, int column) {
  const auto at = static_cast<std::size_t>(line * shape.sourceBytes + column / 8);
  const std::uint8_t byte = panel().glass().sources[at];
  return (byte & (0x80 >> (column % 8))) == 0;
}

// One row per panel. The picture's height is the column count rounded up to whole bytes, so the
// 122 columns of the 2.13 give 128 while the other panels keep their own count.
struct FamilyCase {
  const char *model;
  std::uint64_t fullMs;     // busy for F7
  std::uint64_t partialMs;  // busy for FF
  const char *fullCharge;   // the F7's energy estimate
  int pictureWidth;         // the landscape picture at scale 1: the glass's lines
  int pictureHeight;        // the whole bytes of its columns
  const char *firstLogLine;
};

void PrintTo(const FamilyCase &c, std::ostream *out) { *out << c.model; }

class FamilyPanel : public ::testing::TestWithParam<FamilyCase> {
 protected:
  const PanelShape &shape() const { return shapeOf(GetParam().model); }
  // The test picture written into both memories and shown with a full refresh.
  void showThePicture() {
    const PanelShape &s = shape();
    const std::vector<std::uint8_t> frame =
        bytesOf(s, 0, s.bytesPerLine() - 1, 0, s.lines - 1,
                [&](int line, int column) { return blackInPicture(s, line, column); });
    // Both memories get the same frame, so a later write to 0x24 alone leaves them different only
    // where that write changed a pixel. The partial window test builds on this.
    writeFrame(s, kWriteShown, frame);
    writeFrame(s, kWritePrevious, frame);
    activate(kFullRefresh);
  }
};

TEST_P(FamilyPanel, AFrameShowsOnItsGlassAndInItsPicture) {
  powerOnAs(GetParam().model);
  showThePicture();
  const PanelShape &s = shape();

  // The size is asserted before the loops, because glassBlackAt indexes the glass by this same
  // line length.
  ASSERT_EQ(panel().glass().sources.size(), static_cast<std::size_t>(s.lines * s.sourceBytes));
  for (int line = 0; line < s.lines; ++line) {
    for (int column = 0; column < s.columns; ++column) {
      // Asserting instead of expecting stops at the first wrong pixel; a shifted picture would
      // otherwise report thousands.
      ASSERT_EQ(glassBlackAt(s, line, column), blackInPicture(s, line, column))
          << "line " << line << ", column " << column;
    }
  }
  EXPECT_TRUE(panel().warnings().empty()) << panel().warnings().front().text;

  // At scale 1 a pixel of the glass is one pixel of the picture, so the coordinates below can be
  // worked out directly from lines and columns.
  const support::GrayPicture picture = emulator::renderGlass(panel().glass(), 1);
  ASSERT_EQ(picture.width, GetParam().pictureWidth);
  ASSERT_EQ(picture.height, GetParam().pictureHeight);
  const auto at = [&](int x, int y) {
    return picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
  };
  // Landscape: line 0 on the right, column 0 at the top.
  EXPECT_EQ(at(picture.width - 1, 0), 0);
  // The left edge is the last line, so this is the far corner of the frame, black as part of both
  // edges.
  EXPECT_EQ(at(0, s.columns - 1), 0);
  EXPECT_EQ(at(picture.width - 3, 1), 255);
  // Holds only for the 2.13, where row 122 is the first one past the glass.
  if (s.columns < picture.height) {
    EXPECT_EQ(at(3, s.columns), kGreyWhiteOffTheGlass);
  }
  EXPECT_EQ(panel().protocolLog().front().text, GetParam().firstLogLine);
}

TEST_P(FamilyPanel, APartialWindowChangesItsPixelsAlone) {
  powerOnAs(GetParam().model);
  showThePicture();
  const PanelShape &s = shape();
  const int firstLine = s.lines / 2;
  const int lastLine = firstLine + 15;
  const auto inWindow = [&](int line, int column) {
    return line >= firstLine && line <= lastLine && column >= 8 && column < 24;
  };
  const auto changed = [&](int line, int column) {
    return blackInPicture(s, line, column) != inWindow(line, column);
  };
  // Only the 0x24 memory is written here; the other one still holds the picture from
  // showThePicture.
  writeWindow(s, kWriteShown, 1, 2, firstLine, lastLine,
              bytesOf(s, 1, 2, firstLine, lastLine, changed));
  activate(kPartialRefresh);

  // The whole glass is checked, not just the window, since a partial refresh that disturbed its
  // surroundings would be just as wrong.
  for (int line = 0; line < s.lines; ++line) {
    for (int column = 0; column < s.columns; ++column) {
      ASSERT_EQ(glassBlackAt(s, line, column), changed(line, column))
          << "line " << line << ", column " << column;
    }
  }
  EXPECT_TRUE(panel().warnings().empty()) << panel().warnings().front().text;
}

TEST_P(FamilyPanel, BusyLastsAndDrawsAsThePanelsFiguresSay) {
  powerOnAs(GetParam().model);
  // The order matters: the records are compared by position, full first, and the energy line
  // picked out below is the first one logged.
  activate(kFullRefresh);
  activate(kPartialRefresh);

  const std::vector<emulator::RefreshRecord> &refreshes = panel().refreshes();
  ASSERT_EQ(refreshes.size(), 2u);
  EXPECT_EQ(refreshes[0].endNs - refreshes[0].startNs, GetParam().fullMs * kMs);
  EXPECT_EQ(refreshes[1].endNs - refreshes[1].startNs, GetParam().partialMs * kMs);
  std::string charge;
  for (const emulator::LogLine &line : panel().protocolLog()) {
    if (line.text.rfind("energy estimate: ", 0) == 0) {
      charge = line.text;
      break;
    }
  }
  // The text is matched up to the unit, so a figure with further digits would fail, while whatever
  // follows the unit is left open. The 15.045 mC of the 2.13 fits 235 ms at 1500 uA plus 3265 ms
  // at 4500 uA, 3500 ms in all.
  EXPECT_EQ(charge.rfind(std::string("energy estimate: this activation draws ") +
                             GetParam().fullCharge + " mC",
                         0),
            0u)
      << charge;
}

// Times: whole sequences, so a measurement made with the power on has both
// power steps added. Charges: 1500 uA while the power switches, 4500 uA while
// the glass is driven (the family's currents).
INSTANTIATE_TEST_SUITE_P(
    Family, FamilyPanel,
    ::testing::Values(
        FamilyCase{"2.13", 3500, 690, "15.045", 250, 128,
                   "panel 2.13: the 2.13-inch 122 x 250 glass on the 176x296 controller "
                   "(EPD_EMU_MODEL)"},
        FamilyCase{"2.9", 3246, 694, "13.899", 296, 128,
                   "panel 2.9: the 2.9-inch 128 x 296 glass on the 176x296 controller "
                   "(EPD_EMU_MODEL)"},
        FamilyCase{"2.66", 4086, 974, "17.679", 296, 152,
                   "panel 2.66: the 2.66-inch 152 x 296 glass on the 176x296 controller "
                   "(EPD_EMU_MODEL)"},
        FamilyCase{"1.54", 2606, 694, "11.016", 200, 200,
                   "panel 1.54: the 1.54-inch 200 x 200 glass on the 200x200 controller "
                   "(EPD_EMU_MODEL)"},
        FamilyCase{"4.2", 3500, 1000, "15.045", 300, 400,
                   "panel 4.2: the 4.2-inch 400 x 300 glass on the 400x300 controller "
                   "(EPD_EMU_MODEL)"}),
    [](const ::testing::TestParamInfo<FamilyCase> &param) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name, so 2.13
      // becomes Panel2_13.
      std::string name = std::string("Panel") + param.param.model;
      for (char &c : name) c = c == '.' ? '_' : c;
      return name;
    });

// The warnings are the complete list expected, in order; an empty list means that the controller
// takes the command and all its parameters silently.
struct CommandCase {
  const char *name;
  const char *model;
  std::uint8_t code;
  std::vector<std::uint8_t> parameters;
  std::vector<std::string> warnings;
};

void PrintTo(const CommandCase &c, std::ostream *out) { *out << c.name; }

class ControllerCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(ControllerCommand, IsTakenAsItsControllerTakesIt) {
  powerOnAs(GetParam().model);
  command(GetParam().code);
  dataBytes(GetParam().parameters);
  // Too few parameters can only be noticed once another command begins, as with 153 of 227
  // waveform bytes. 0x7F must not cause a warning of its own, or the cases with an empty list
  // would fail.
  command(0x7F);  // ends the command, as the next one would
  std::vector<std::string> warnings;
  for (const emulator::Warning &warning : panel().warnings()) warnings.push_back(warning.text);
  EXPECT_EQ(warnings, GetParam().warnings);
}

// The two waveform lengths: 153 bytes for the 176x296 and 200x200 controllers, 227 for the
// 400x300. Sending the longer one to a controller that takes 153 leaves 74 bytes over, the count
// in the last case's warning.
const std::vector<std::uint8_t> kLut153(153, 0x00);
const std::vector<std::uint8_t> kLut227(227, 0x00);

// The same bytes are sent to different controllers on purpose: 0x0F is known to two of them and
// unknown to the 200x200, and a second temperature byte is too much for the 400x300.
INSTANTIATE_TEST_SUITE_P(
    Family, ControllerCommand,
    ::testing::Values(CommandCase{"GateScanStartOn176x296", "2.9", 0x0F, {0x00, 0x00}, {}},
                      CommandCase{"GateScanStartNotOn200x200",
                                  "1.54",
                                  0x0F,
                                  {0x00, 0x00},
                                  {"unknown command 0x0F: its parameters are ignored"}},
                      CommandCase{"GateScanStartOn400x300", "4.2", 0x0F, {0x00, 0x00}, {}},
                      CommandCase{"SourceRangeOn176x296", "2.13", 0x21, {0x00, 0x80}, {}},
                      CommandCase{"UpdateControl1OfOneByteOn200x200",
                                  "1.54",
                                  0x21,
                                  {0x00, 0x80},
                                  {"parameter ignored: more than the command takes"}},
                      CommandCase{"TemperatureOfOneByteOn400x300", "4.2", 0x1A, {0x64}, {}},
                      CommandCase{"TemperatureOfTwoBytesOn400x300",
                                  "4.2",
                                  0x1A,
                                  {0x64, 0x00},
                                  {"parameter ignored: more than the command takes"}},
                      CommandCase{"WaveformOf153BytesOn200x200", "1.54", 0x32, kLut153, {}},
                      CommandCase{"WaveformOf153BytesShortOn400x300",
                                  "4.2",
                                  0x32,
                                  kLut153,
                                  {"0x32 ended after 153 of its 227 parameters"}},
                      CommandCase{"WaveformOf227BytesOn400x300", "4.2", 0x32, kLut227, {}},
                      CommandCase{"WaveformOf227BytesLongOn176x296",
                                  "2.66",
                                  0x32,
                                  kLut227,
                                  {"parameter ignored: more than the command takes (74 times)"}}),
    [](const ::testing::TestParamInfo<CommandCase> &param) { return param.param.name; });

// Only the 176x296 has the source range in 0x21's second byte; the 400x300
// keeps that byte without a meaning, and the 200x200 takes no second byte.
TEST(ControllerCommandWords, TellWhatTheControllerMakesOfThem) {
  const struct {
    const char *model;
    const char *line;
  } cases[] = {
      {"2.66", "0x21 display update control 1: 00 80 (sources S8 to S167)"},
      {"4.2", "0x21 display update control 1: 00 80"},
      {"1.54", "0x21 display update control 1: 00"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.model);
    powerOnAs(c.model);
    command(0x21, {0x00, 0x80});
    command(0x7F);  // ends it, as the next command would
    // The 0x21 line has to be the last one in the log, so this also relies on 0x7F logging nothing
    // after it.
    EXPECT_EQ(panel().protocolLog().back().text, c.line);
  }
}

// The expected values belong to the controller, not the glass: the 2.13 has 250 lines but starts
// with 0x127, the last of 296. xEnd is the last byte of a line, so 0x15 means 22 bytes or 176
// pixels.
struct PowerOnCase {
  const char *model;
  std::uint16_t gateLines, xEnd, yEnd;
  // 0x7FF is 127.9375 degrees. The 400x300 holds whole degrees only, so its 0x7F is multiplied by
  // 16 to compare in the same unit.
  std::uint16_t temperature;  // in sixteenths of a degree
};

TEST(ControllerPowerOn, LoadsItsControllersValues) {
  const PowerOnCase cases[] = {
      {"2.13", 0x127, 0x15, 0x127, 0x7FF},
      {"1.54", 0x0C7, 0x18, 0x0C7, 0x7FF},
      {"4.2", 0x12B, 0x31, 0x12B, 0x7F * 16},
  };
  for (const PowerOnCase &c : cases) {
    SCOPED_TRACE(c.model);
    powerOnAs(c.model);
    command(0x1A, {0x01});  // a register write, and then the reset that undoes it
    resetPulse();
    // The reset makes the panel busy again, so the registers are read only after it has finished.
    waitWhileBusy();
    const emulator::Registers r = panel().registers();
    EXPECT_EQ(r.gateLines, c.gateLines);
    EXPECT_EQ(r.xEnd, c.xEnd);
    EXPECT_EQ(r.yEnd, c.yEnd);
    EXPECT_EQ(r.temperature, c.temperature);
  }
}

// The 8-bit register of whole degrees reads as the 12-bit one's degrees: a
// hot load gives the fast refresh.
TEST(ControllerTemperature, WholeDegreesChooseTheWaveformOn400x300) {
  powerOnAs("4.2");
  command(0x1A, {0x64});
  // The one byte 0x64 is 100 degrees, kept as 1600 sixteenths like the values of the 12-bit
  // registers.
  EXPECT_EQ(panel().registers().temperature, 100 * 16);
  EXPECT_EQ(panel().protocolLog().back().text,
            "0x1A write temperature register: 64 (100 degrees C)");
  // 0x91 loads the waveform for the temperature already in the register, so the 100 degrees
  // written above decide it. It must come before 0xC7, which runs the refresh with the waveform
  // loaded.
  activate(0x91);
  activate(0xC7);
  EXPECT_EQ(panel().refreshes().back().kind, emulator::RefreshKind::Fast);
}

// The columns count from 0, so the first byte past the memory is the width divided by eight: 200 /
// 8 = 25 and 400 / 8 = 50.
TEST(ControllerMemory, ABytePastItIsDroppedWithItsSize) {
  const struct {
    const char *model;
    std::uint8_t pastTheLastByte;
    const char *warning;
  } cases[] = {
      {"1.54", 25, "memory write dropped: the address counter lies beyond the 200 x 200 memory"},
      {"4.2", 50, "memory write dropped: the address counter lies beyond the 400 x 300 memory"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.model);
    powerOnAs(c.model);
    // The window is moved past the memory together with the counter. With the counter inside its
    // window, the dropped byte is the only thing left to warn about, and the count of one below
    // holds.
    command(0x44, {c.pastTheLastByte, c.pastTheLastByte});
    command(0x4E, {c.pastTheLastByte});
    command(kWriteShown, {0x00});
    ASSERT_EQ(panel().warnings().size(), 1u);
    EXPECT_EQ(panel().warnings()[0].text, c.warning);
  }
}

}  // namespace
