// index.html: every refresh in order, and every picture loads in a browser.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

#include "external_tool.h"
#include "output_test_support.h"

namespace epdemu::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The table's rows as lists of cell texts, tags stripped; the picture cell
// gives its image's src.
std::vector<std::vector<std::string>> tableRows(const std::string &page) {
  static const std::regex row(R"(<tr><td[\s\S]*?</tr>)");
  static const std::regex cell(R"(<td[^>]*>([\s\S]*?)</td>)");
  static const std::regex imageSource(R"re(<img src="([^"]*)")re");
  static const std::regex tag(R"(<[^>]*>)");
  std::vector<std::vector<std::string>> rows;
  for (std::sregex_iterator r(page.begin(), page.end(), row), end; r != end; ++r) {
    std::vector<std::string> cells;
    const std::string rowText = r->str();
    for (std::sregex_iterator c(rowText.begin(), rowText.end(), cell); c != end; ++c) {
      const std::string inner = (*c)[1];
      std::smatch source;
      cells.push_back(std::regex_search(inner, source, imageSource)
                          ? "img:" + source[1].str()
                          : std::regex_replace(inner, tag, ""));
    }
    rows.push_back(cells);
  }
  return rows;
}

// A window into the shown memory, one into the second memory at the glass's
// top-left corner, and one on lines past the glass.
const std::vector<WrittenWindow> kPartialWindows = {
    {Ram::Shown, 8, 15, 100, 131, 256},
    {Ram::Previous, 0, 0, 249, 249, 1},
    {Ram::Shown, 0, 0, 250, 259, 10},
};

void recordThreeRefreshes(const std::string &folder) {
  Outputs outputs(settingsFor(folder, false, 2));
  outputs.refreshed(refreshOf(RefreshKind::Full, 0xF7, 1250000000, 3250000000));
  RefreshRecord partial =
      refreshOf(RefreshKind::Partial, 0xFF, 5318000000, 5718250000, whiteGlass(6));
  partial.windows = kPartialWindows;
  outputs.refreshed(partial);
  outputs.refreshed(refreshOf(RefreshKind::Fast, 0xC7, 12000000000, 13500000000));
}

TEST(IndexPage, ListsEveryRefreshInOrderWithItsPicture) {
  const std::string folder = freshFolder();
  ::testing::internal::CaptureStderr();
  recordThreeRefreshes(folder);
  ::testing::internal::GetCapturedStderr();

  EXPECT_THAT(tableRows(readFile(folder + "/index.html")),
              ElementsAre(ElementsAre("1", "full", "0x22 = F7", "1.250000 s", "2.000000 s",
                                      "rows 122&ndash;127", "none", "img:glass-001-full.png"),
                          ElementsAre("2", "partial", "0x22 = FF", "5.318000 s", "0.400250 s",
                                      "rows 0&ndash;5",
                                      "0x24 bytes 8-15, lines 100-131 (256 bytes) = landscape x "
                                      "118-149, y 64-127"
                                      "0x26 bytes 0, lines 249 (1 byte) = landscape x 0, y 0-7"
                                      "0x24 bytes 0, lines 250-259 (10 bytes) = off the glass",
                                      "img:glass-002-partial.png"),
                          ElementsAre("3", "fast", "0x22 = C7", "12.000000 s", "1.500000 s",
                                      "rows 122&ndash;127", "none", "img:glass-003-fast.png")));
}

// The windows a refresh wrote, outlined over its picture in fractions of the
// picture's 250 x 128 panel pixels: nothing for a window off the glass.
TEST(IndexPage, OutlinesTheWindowsEachRefreshWroteOverItsPicture) {
  const std::string folder = freshFolder();
  ::testing::internal::CaptureStderr();
  recordThreeRefreshes(folder);
  ::testing::internal::GetCapturedStderr();

  const std::string page = readFile(folder + "/index.html");
  static const std::regex outline(R"re(<span class="(window[^"]*)" style="([^"]*)")re");
  std::vector<std::string> outlines;
  for (std::sregex_iterator o(page.begin(), page.end(), outline), end; o != end; ++o) {
    outlines.push_back((*o)[1].str() + " " + (*o)[2].str());
  }
  EXPECT_THAT(outlines, ElementsAre("window left:47.2%;top:50%;width:12.8%;height:50%",
                                    "window previous left:0%;top:0%;width:0.4%;height:6.25%"));
  // Inside the picture's link, after the picture, so they lie over it.
  EXPECT_THAT(page, HasSubstr("<img src=\"glass-002-partial.png\" alt=\"glass after refresh 2\">"
                              "<span class=\"window\""));
}

TEST(IndexPage, RewrittenAfterEachRefreshAndBeforeTheFirst) {
  const std::string folder = freshFolder();
  ::testing::internal::CaptureStderr();
  Outputs outputs(settingsFor(folder));
  EXPECT_THAT(readFile(folder + "/index.html"), HasSubstr("No refresh yet."));
  outputs.refreshed(refreshOf(RefreshKind::Full, 0xF7, 0, 1));
  EXPECT_EQ(tableRows(readFile(folder + "/index.html")).size(), 1u);
  outputs.refreshed(refreshOf(RefreshKind::Full, 0xF7, 2, 3));
  EXPECT_EQ(tableRows(readFile(folder + "/index.html")).size(), 2u);
  ::testing::internal::GetCapturedStderr();
}

// The page's own check, as the browser leaves it: how many pictures loaded.
std::string picturesLoadedInBrowser(const std::string &chromium, const std::string &folder) {
  const std::string profile = folder + "-browser-profile";
  std::filesystem::remove_all(profile);
  std::string command = shellQuoted(chromium) +
                        " --headless --disable-gpu --disable-quic --no-first-run"
                        " --disable-background-networking --disable-component-update"
                        " --disable-sync --user-data-dir=" +
                        shellQuoted(profile);
  if (geteuid() == 0) command += " --no-sandbox";
  command += " --dump-dom " +
             shellQuoted("file://" + std::filesystem::absolute(folder + "/index.html").string()) +
             " 2>/dev/null";
  const CommandResult result = runCommand(command);
  std::filesystem::remove_all(profile);
  EXPECT_EQ(result.exitCode, 0) << command;
  std::smatch loaded;
  static const std::regex report(R"re(id="pictures-loaded" data-loaded="([0-9]+)")re");
  if (!std::regex_search(result.output, loaded, report)) return "no report in:\n" + result.output;
  return loaded[1];
}

TEST(IndexPage, EveryPictureLoadsInABrowser) {
  EPD_REQUIRE_TOOL(chromium, "EPD_CHROMIUM", "chromium");
  const std::string folder = freshFolder();
  ::testing::internal::CaptureStderr();
  recordThreeRefreshes(folder);
  ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(picturesLoadedInBrowser(chromium, folder), "3");

  // The same check sees a picture that is not there.
  std::filesystem::remove(folder + "/glass-002-partial.png");
  EXPECT_EQ(picturesLoadedInBrowser(chromium, folder), "2");
}

}  // namespace
}  // namespace epdemu::testing
