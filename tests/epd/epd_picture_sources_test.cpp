// Pictures that come to epd other than as a file: from standard input, as
// a pipe gives them, and rendered from a web page by headless Chromium.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "epd_request.h"
#include "epd_run.h"
#include "external_tool.h"
#include "frame_conversion.h"
#include "glass_reading.h"
#include "output_names.h"
#include "panel_emulator.h"
#include "panel_geometry.h"
#include "panel_steps.h"
#include "panel_terms.h"
#include "picture_input.h"
#include "png_file.h"
#include "text_files.h"
#include "tool_run.h"

namespace {

using namespace tests;

using EpdPictureSources = EpdRun;

TEST_F(EpdPictureSources, APictureFromStandardInputIsShownAsTheSameFileWouldBe) {
  const std::string lying = picture("lying.png", kLandscapeWidth, kGlassRows);
  picture("corner.png", 40, 21);
  ASSERT_TRUE(writeJpeg(folder_ + "/photo.jpg", asymmetricPicture(kLandscapeWidth, kGlassRows),
                        JpegColours::Grey));
  struct Case {
    const char *fromFile;
    const char *fromInput;
  } cases[] = {
      {"show lying.png", "show - < lying.png"},
      {"show photo.jpg", "show - < photo.jpg"},
      {"update corner.png --at 31,17", "update - --at 31,17 < corner.png"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.fromInput);
    ASSERT_EQ(epd("clear").exitCode, 0);
    ASSERT_EQ(epd(c.fromFile).exitCode, 0);
    const emulator::Frame expected = glassLeftBehind();
    ASSERT_EQ(epd("clear").exitCode, 0);
    const CommandResult run = epd(c.fromInput);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(glassLeftBehind(), expected);
  }
}

// A page with lines one pixel thin, text, a grey and a black block off the
// centre, so that a page taken at another size, scale or turn shows.
constexpr char kPage[] = R"(<!DOCTYPE html>
<html><head><style>
html, body { margin: 0; background: #fff; overflow: hidden; }
#bar { position: absolute; left: 0; top: 0; width: 100%; height: 1px; background: #000; }
#stem { position: absolute; left: 3px; top: 0; width: 1px; height: 60px; background: #000; }
#grey { position: absolute; left: 20px; top: 30px; width: 50px; height: 40px; background: #888; }
#block { position: absolute; left: 227px; top: 109px; width: 17px; height: 9px; background: #000; }
p { position: absolute; left: 10px; top: 4px; margin: 0; font: 14px monospace; }
</style></head><body>
<div id="bar"></div><div id="stem"></div><div id="grey"></div><div id="block"></div>
<p>21:47 &middot; 19.5 &deg;C</p>
</body></html>
)";

// The page as the test takes it itself: headless Chromium with the flags a
// run without a sandbox needs, one CSS pixel a pixel, in a window of the
// glass's width. Chromium lays a page out whole only in a window of at least
// 144 rows, so a shorter glass's page is laid out that tall and its top rows
// taken.
support::GrayPicture pageInBrowser(const std::string &chromium, const std::string &page, int width,
                                   int height) {
  constexpr int kShortestWholeWindow = 144;
  const std::string profile = page + "-profile";
  const std::string shot = page + "-shot.png";
  std::string command = shellQuoted(chromium) +
                        " --headless --disable-gpu --no-first-run --disable-background-networking"
                        " --disable-component-update --disable-sync --hide-scrollbars"
                        " --force-device-scale-factor=1 --virtual-time-budget=500"
                        " --user-data-dir=" +
                        shellQuoted(profile) + " --window-size=" + std::to_string(width) + "," +
                        std::to_string(std::max(height, kShortestWholeWindow)) +
                        " --screenshot=" + shellQuoted(shot);
  if (geteuid() == 0) command += " --no-sandbox";
  command += " " + shellQuoted("file://" + page) + " >/dev/null 2>&1";
  EXPECT_EQ(runCommand(command).exitCode, 0) << command;
  std::filesystem::remove_all(profile);
  support::GrayPicture picture;
  std::string error;
  EXPECT_TRUE(imaging::readPicture(shot, picture, error)) << error;
  picture.height = height;
  picture.pixels.resize(static_cast<std::size_t>(width) * height);
  return picture;
}

TEST_F(EpdPictureSources, AWebPageIsShownAsTheSamePictureRenderedOnceWouldBe) {
  EPD_REQUIRE_TOOL(chromium, "EPD_CHROMIUM", "chromium");
  const std::string page = folder_ + "/reading.html";
  std::ofstream(page) << kPage;
  struct Case {
    const char *words;
    int width;
    int height;
    imaging::Orientation orientation;
  } cases[] = {
      {"show-url reading.html", kLandscapeWidth, kGlassRows, imaging::Orientation::Landscape},
      {"show-url file://{page} --rotate 90", kGlassRows, kLandscapeWidth,
       imaging::Orientation::Portrait},
  };
  for (const Case &c : cases) {
    std::string words = c.words;
    const std::string mark = "{page}";
    if (words.find(mark) != std::string::npos) words.replace(words.find(mark), mark.size(), page);
    SCOPED_TRACE(words);
    const CommandResult run = epd(words);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const support::GrayPicture rendered = pageInBrowser(chromium, page, c.width, c.height);
    ASSERT_EQ(rendered.width, c.width);
    imaging::FrameConversion how = tools::epd::Request{}.conversion;
    how.orientation = c.orientation;
    emulator::panel().powerOn(emulator::Settings{});
    const tools::epd::PanelRecord record = tools::epd::openRecord(imaging::defaultPanel(), true);
    tools::epd::showFrame(*record, imaging::convertToFrame(rendered, how).bytes,
                          tools::epd::Refresh::Full);
    EXPECT_EQ(glassLeftBehind(), glassFrame());
  }
}

// A page whose text changes at every load: the time it was rendered, to the
// millisecond.
constexpr char kChangingPage[] = R"(<!DOCTYPE html>
<html><head><style>
html, body { margin: 0; background: #fff; overflow: hidden; }
p { position: absolute; left: 10px; top: 40px; margin: 0; font: 14px monospace; }
</style></head><body><p id="now"></p>
<script>document.getElementById("now").textContent = String(Date.now());</script>
</body></html>
)";

// After the first render, the next ones go as updates of the whole glass: the
// host's record sends what changed as partial refreshes, five of them, then a
// full refresh as panel makers advise; the waits between them are the
// emulator's virtual time.
TEST_F(EpdPictureSources, WithEveryTheNextRendersAreUpdatesOfTheWholeGlass) {
  EPD_REQUIRE_TOOL(chromium, "EPD_CHROMIUM", "chromium");
  std::ofstream(folder_ + "/reading.html") << kChangingPage;
  const int running = epdInBackground("show-url reading.html --every 60");
  ASSERT_GT(running, 0);
  const std::string status = output_ + "/status.js";
  const std::string seventh =
      waitForText(status, "\"refreshes\": 7", std::chrono::milliseconds(120000));
  kill(running, SIGTERM);
  waitForText(status, "\"running\": false", std::chrono::milliseconds(60000));
  ASSERT_NE(seventh.find("\"refreshes\": 7"), std::string::npos) << seventh;

  const std::string log = fileText(output_ + "/" + emulator::names::kProtocolLog);
  static const std::regex kind(R"(display update control 2: .. \((full|partial) refresh\))");
  std::string kinds;
  for (std::sregex_iterator m(log.begin(), log.end(), kind), end; m != end; ++m) {
    kinds += (*m)[1].str().front();
  }
  EXPECT_EQ(kinds.substr(0, 7), "fpppppf");
  const std::size_t firstPartial = log.find("(partial refresh)");
  const std::string beforeIt = log.substr(0, firstPartial);
  EXPECT_NE(beforeIt.rfind("RAM Y window: 00 00 F9 00 (lines 0 to 249)"),
            beforeIt.rfind("RAM Y window"))
      << "the first partial window is the whole glass, not the changed text";
  EXPECT_EQ(log.find("WARNING"), std::string::npos) << log;
}

TEST_F(EpdPictureSources, WithoutChromiumOneLineNamesThePackageAndNothingIsSent) {
  std::ofstream(folder_ + "/reading.html") << kPage;
  const CommandResult run = epd("show-url reading.html", "PATH=/nonexistent");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output,
            "epd show-url: no chromium or chromium-browser on the PATH to render the page; "
            "install the package chromium (sudo apt install chromium)\n");
  EXPECT_TRUE(outputFiles().empty()) << "the panel was driven";
}

}  // namespace
