// The index page: every refresh in order with its pictures and the commands
// that led to it, a time line, pages of bounded size, and, in a browser,
// pictures that load and fit the window and a page that follows the run.
#include "index_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include "external_tool.h"
#include "output_test_support.h"

namespace tests {
namespace {

using namespace emulator;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr std::uint64_t kSecond = 1000000000;

struct Section {
  std::string id;
  std::string heading;  // tags stripped
  std::vector<std::string> pictures;
  std::string log;                    // the folded log lines
  std::vector<std::string> warnings;  // shown unfolded
};

std::string withoutTags(const std::string &html) {
  static const std::regex tag(R"(<[^>]*>)");
  return std::regex_replace(html, tag, "");
}

std::vector<Section> sectionsOf(const std::string &page) {
  static const std::regex section(R"re(<section[^>]*id="([^"]*)"[^>]*>([\s\S]*?)</section>)re");
  static const std::regex heading(R"(<h2>([\s\S]*?)</h2>)");
  static const std::regex picture(R"re(<img[^>]*src="([^"]*)")re");
  static const std::regex log(R"(<pre>([\s\S]*?)</pre>)");
  std::vector<Section> sections;
  for (std::sregex_iterator s(page.begin(), page.end(), section), end; s != end; ++s) {
    Section found{(*s)[1], "", {}, "", {}};
    const std::string body = (*s)[2];
    std::smatch match;
    if (std::regex_search(body, match, heading)) found.heading = withoutTags(match[1]);
    if (std::regex_search(body, match, log)) found.log = match[1];
    static const std::regex warning(R"re(<p class="warning">([^<]*)</p>)re");
    for (std::sregex_iterator w(body.begin(), body.end(), warning); w != end; ++w) {
      found.warnings.push_back((*w)[1]);
    }
    for (std::sregex_iterator p(body.begin(), body.end(), picture); p != end; ++p) {
      found.pictures.push_back((*p)[1]);
    }
    sections.push_back(found);
  }
  return sections;
}

void recordARun(const std::string &folder, bool trace = false) {
  Outputs outputs(settingsFor(folder, trace, 2));
  outputs.logged(commandOf(1 * kSecond, 0x12));
  outputs.logged(commandOf(1 * kSecond + 5, 0x24, {0xFF, 0x00}));
  outputs.refreshed(refreshOf(RefreshKind::Full, 0xF7, 1250000000, 3250000000));
  outputs.warned({4 * kSecond, WarningKind::NoWaveform});
  outputs.refreshed(refreshOf(RefreshKind::LoadOnly, 0x91, 4 * kSecond, 4100000000));
  outputs.refreshed(refreshOf(RefreshKind::Partial, 0xFF, 5318000000, 5718250000, whiteGlass(6)));
  outputs.logged(commandOf(6 * kSecond, 0x10, {0x01}));
}

TEST(IndexPage, EveryRefreshInOrderWithItsPicturesAndTheCommandsBeforeIt) {
  const std::string folder = freshFolder();
  ::testing::internal::CaptureStderr();
  recordARun(folder);
  ::testing::internal::GetCapturedStderr();
  const std::vector<Section> sections = sectionsOf(fileText(folder + "/index.html"));

  ASSERT_EQ(sections.size(), 4u);
  EXPECT_EQ(sections[0].id, "refresh-1");
  EXPECT_EQ(sections[0].heading,
            "Refresh 1 · full refresh (0x22 = F7) · t = 1.250000 s · lasted 2.000000 s");
  EXPECT_THAT(sections[0].pictures, ElementsAre("glass-001-full.png", "changes-001.png"));
  EXPECT_EQ(sections[0].log,
            "[   1.000000 s] 0x12 software reset\n"
            "[   1.000000 s] 0x24 write RAM (shown): 2 bytes: FF 00\n");
  // Displays nothing: a line with its log, no pictures.
  EXPECT_EQ(sections[1].heading,
            "Refresh 2 · load waveform for the temperature register (0x22 = 91) · t = 4.000000 s "
            "· lasted 0.100000 s · displays nothing");
  EXPECT_THAT(sections[1].pictures, ElementsAre());
  EXPECT_THAT(sections[1].log, HasSubstr("WARNING: "));
  EXPECT_THAT(sections[1].warnings,
              ElementsAre(::testing::StartsWith("[   4.000000 s] WARNING: 0x22 value 0x00 displays "
                                                "with no waveform loaded")));
  EXPECT_THAT(sections[0].warnings, ElementsAre());
  // Compared with the last refresh that displayed something.
  EXPECT_THAT(sections[2].pictures, ElementsAre("glass-003-partial.png", "changes-003.png"));
  EXPECT_THAT(fileText(folder + "/index.html"), HasSubstr("Changes since refresh 1"));
  EXPECT_EQ(sections[3].id, "since-last-refresh");
  EXPECT_THAT(sections[3].log, HasSubstr("0x10 deep sleep"));
}

// The demo's script is fixed, so the warning its full refreshes seconds apart
// give on every run is explained where it is shown: on the page, beside it,
// and on the console, after it. Other programs' warnings, and the demo's
// others, come as they are.
TEST(IndexPage, TheDemosExpectedWarningIsExplainedBesideIt) {
  const std::string note =
      "expected for the demo: its script is fixed and shows its screens a few seconds apart, "
      "each with a full refresh; a program of your own would space its full refreshes out";
  const WarningEvent fullTooSoon{kSecond, WarningKind::FullTooSoon, 0, 6 * kSecond, 180};
  const WarningEvent manyPartials{kSecond, WarningKind::ManyPartials, 0, 5};
  const struct {
    const char *name;
    bool demo;
    WarningEvent warning;
    bool explained;
  } cases[] = {
      {"the demo, full refreshes too close", true, fullTooSoon, true},
      {"the demo, many partials", true, manyPartials, false},
      {"another program, full refreshes too close", false, fullTooSoon, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = freshFolder() + "/" + std::to_string(&c - cases);
    Settings settings = settingsFor(folder);
    settings.echoWarnings = true;
    settings.demoScript = c.demo;
    ::testing::internal::CaptureStderr();
    {
      Outputs outputs(settings);
      outputs.warned(c.warning);
      outputs.refreshed(refreshOf(RefreshKind::Full, 0xF7, kSecond, 2 * kSecond));
    }
    const std::vector<std::string> console = linesOf(::testing::internal::GetCapturedStderr());
    const std::string page = fileText(folder + "/index.html");
    const auto warned = std::find_if(console.begin(), console.end(), [](const std::string &line) {
      return line.find("panel care: ") != std::string::npos;
    });
    ASSERT_NE(warned, console.end());
    if (c.explained) {
      ASSERT_NE(warned + 1, console.end());
      EXPECT_EQ(*(warned + 1), "epd-emulator: " + note);
      EXPECT_THAT(page, HasSubstr("<br><span class=\"expected\">" + note + "</span></p>"));
    } else {
      EXPECT_THAT(console, Not(::testing::Contains(::testing::HasSubstr("expected for the demo"))));
      EXPECT_THAT(page, Not(HasSubstr("expected for the demo")));
    }
  }
}

// A window into the shown memory, one into the second memory at the glass's
// top-left corner, and one on lines past the glass.
const std::vector<WrittenWindow> kPartialWindows = {
    {Ram::Shown, 8, 15, 100, 131, 256},
    {Ram::Previous, 0, 0, 249, 249, 1},
    {Ram::Shown, 0, 0, 250, 259, 10},
};

std::vector<std::string> outlinesOn(const std::string &page) {
  static const std::regex outline(R"re(<span class="(window[^"]*)" style="([^"]*)")re");
  std::vector<std::string> outlines;
  for (std::sregex_iterator o(page.begin(), page.end(), outline), end; o != end; ++o) {
    outlines.push_back((*o)[1].str() + " " + (*o)[2].str());
  }
  return outlines;
}

// The windows a refresh wrote, listed and outlined over its picture in
// fractions of the picture, in either view: nothing for a window off the glass.
TEST(IndexPage, OutlinesTheWindowsEachRefreshWroteOverItsPicture) {
  const struct {
    View view;
    std::vector<std::string> outlines;
    const char *listed;  // the first window, in the view's own terms
  } cases[] = {
      {View::Landscape,
       {"window left:47.2%;top:50%;width:12.8%;height:50%",
        "window previous left:0%;top:0%;width:0.4%;height:6.25%"},
       "<br>0x24 bytes 8-15, lines 100-131 (256 bytes) = landscape x 118-149, y 64-127"},
      {View::Portrait,
       {"window left:0%;top:47.2%;width:50%;height:12.8%",
        "window previous left:93.75%;top:0%;width:6.25%;height:0.4%"},
       "<br>0x24 bytes 8-15, lines 100-131 (256 bytes) = portrait x 0-63, y 118-149"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.view == View::Portrait ? "portrait" : "landscape");
    const std::string folder = freshFolder();
    Settings settings = settingsFor(folder);
    settings.view = c.view;
    ::testing::internal::CaptureStderr();
    {
      Outputs outputs(settings);
      RefreshRecord partial = refreshOf(RefreshKind::Partial, 0xFF, 1, 2);
      partial.windows = kPartialWindows;
      outputs.refreshed(partial);
    }
    ::testing::internal::GetCapturedStderr();
    const std::string page = fileText(folder + "/index.html");
    EXPECT_THAT(outlinesOn(page), ElementsAreArray(c.outlines));
    // Inside the picture's link, after the picture, so they lie over it.
    EXPECT_THAT(page, HasSubstr("alt=\"glass after refresh 1\"><span class=\"window\""));
    EXPECT_THAT(page, HasSubstr(c.listed));
    EXPECT_THAT(page, HasSubstr("<br>0x24 bytes 0, lines 250-259 (10 bytes) = off the glass"));
  }
}

TEST(IndexPage, LinksTheLogAndTheTraceWithTheCommandsThatOpenIt) {
  const struct {
    bool trace;
    const char *shows;
    const char *hides;
  } cases[] = {
      {true, "sigrok-cli -I vcd:compress=100000 -i trace.vcd -P spi:clk=SCLK:mosi=MOSI:cs=CS",
       "EPD_EMU_TRACE=1"},
      {false, "EPD_EMU_TRACE=1", "href=\"trace.vcd\""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.trace ? "with trace" : "without trace");
    const std::string folder = freshFolder();
    ::testing::internal::CaptureStderr();
    recordARun(folder, c.trace);
    ::testing::internal::GetCapturedStderr();
    const std::string page = fileText(folder + "/index.html");
    EXPECT_THAT(page, HasSubstr("<a href=\"protocol.log\">"));
    EXPECT_THAT(page, HasSubstr(c.shows));
    EXPECT_THAT(page, Not(HasSubstr(c.hides)));
  }
}

// The time line's marks, as their hover titles name them, in order.
TEST(IndexPage, TheTimeLineShowsResetsWritesBusyRefreshesAndSleep) {
  const std::string folder = freshFolder();
  ::testing::internal::CaptureStderr();
  {
    Outputs outputs(settingsFor(folder));
    outputs.logged(HardwareResetEvent{10000000, 10000000});
    outputs.logged(commandOf(20000000, 0x24, {0xFF}));
    outputs.logged(BusyEvent{30000000, 2000000000, BusyReason::Update, RefreshKind::Full, 0xF7});
    outputs.refreshed(refreshOf(RefreshKind::Full, 0xF7, 30000000, 2030000000));
    outputs.logged(commandOf(2040000000, 0x10, {0x01}));
    outputs.logged(HardwareResetEvent{4000000000, 10000000});
  }
  ::testing::internal::GetCapturedStderr();
  static const std::regex title(R"(<title>([^<]*) at [0-9.]+ s</title>)");
  const std::string page = fileText(folder + "/index.html");
  std::vector<std::string> titles;
  for (std::sregex_iterator t(page.begin(), page.end(), title), end; t != end; ++t) {
    titles.push_back((*t)[1]);
  }
  EXPECT_THAT(titles, ElementsAre("hardware reset", "0x24 write RAM (shown): 1 byte: FF",
                                  "busy for 2000.000 ms: full refresh (0x22 F7)",
                                  "refresh 1: full refresh", "hardware reset", "deep sleep"));
  EXPECT_THAT(page, HasSubstr("<a href=\"#refresh-1\">"));
}

// The axis under the time line: seconds in the first hour, a clock after it.
TEST(IndexPage, TheTimeLineAxisReadsAsAClockPastTheFirstHour) {
  const struct {
    std::uint64_t lastNs;
    const char *axis;
  } cases[] = {
      {2 * kSecond, "0.000 s|0.500 s|1.000 s|1.500 s|2.000 s"},
      {29971 * kSecond, "0:00:00|2:04:52|4:09:45|6:14:38|8:19:31"},
  };
  static const std::regex label(R"(<span>([^<]*)</span>)");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.axis);
    const std::string folder = freshFolder();
    ::testing::internal::CaptureStderr();
    {
      Outputs outputs(settingsFor(folder));
      outputs.logged(HardwareResetEvent{c.lastNs, 0});
    }
    ::testing::internal::GetCapturedStderr();
    const std::string page = fileText(folder + "/index.html");
    const std::size_t start = page.find("<div class=\"axis\">");
    ASSERT_NE(start, std::string::npos);
    const std::string axis = page.substr(start, page.find("</div>", start) - start);
    std::string labels;
    for (std::sregex_iterator l(axis.begin(), axis.end(), label), end; l != end; ++l) {
      labels += (labels.empty() ? "" : "|") + (*l)[1].str();
    }
    EXPECT_EQ(labels, c.axis);
  }
}

// A long run: pages of a bounded number of refreshes, linked both ways; each
// page is rewritten alone, so its size does not grow with the run.
TEST(IndexPage, ALongRunIsSplitIntoLinkedPages) {
  const std::string folder = freshFolder();
  const int refreshes = 2 * kRefreshesPerPage + 7;
  ::testing::internal::CaptureStderr();
  {
    Outputs outputs(settingsFor(folder));
    for (int i = 0; i < refreshes; ++i) {
      outputs.logged(commandOf(i * kSecond, 0x24, {0xFF}));
      outputs.refreshed(refreshOf(RefreshKind::Fast, 0xC7, i * kSecond + 1, i * kSecond + 2));
    }
  }
  ::testing::internal::GetCapturedStderr();
  const struct {
    const char *file;
    int first, count;
    const char *earlier, *later;
  } pages[] = {
      {"index.html", 1, kRefreshesPerPage, nullptr, "page-2.html"},
      {"page-2.html", kRefreshesPerPage + 1, kRefreshesPerPage, "index.html", "page-3.html"},
      {"page-3.html", 2 * kRefreshesPerPage + 1, 7, "page-2.html", nullptr},
  };
  for (const auto &p : pages) {
    SCOPED_TRACE(p.file);
    const std::string page = fileText(folder + "/" + p.file);
    const std::vector<Section> sections = sectionsOf(page);
    ASSERT_EQ(static_cast<int>(sections.size()), p.count);
    EXPECT_EQ(sections.front().id, "refresh-" + std::to_string(p.first));
    EXPECT_EQ(page.find(">earlier refreshes<") != std::string::npos, p.earlier != nullptr);
    EXPECT_EQ(page.find(">later refreshes<") != std::string::npos, p.later != nullptr);
    for (const char *linked : {p.earlier, p.later}) {
      if (linked) {
        EXPECT_THAT(page, HasSubstr(std::string("href=\"") + linked + "\""));
      }
    }
  }
  EXPECT_FALSE(std::filesystem::exists(folder + "/page-4.html"));
}

// Headless Chromium, run on a file of the folder; standard output is the DOM
// once loaded (and, with a virtual time budget, once that time has passed).
std::string domInBrowser(const std::string &chromium, const std::string &file,
                         const std::string &flags) {
  const std::string profile = file + "-browser-profile";
  std::filesystem::remove_all(profile);
  std::string command = shellQuoted(chromium) +
                        " --headless --disable-gpu --disable-quic --no-first-run"
                        " --disable-background-networking --disable-component-update"
                        " --disable-sync --hide-scrollbars --user-data-dir=" +
                        shellQuoted(profile) + " " + flags;
  if (geteuid() == 0) command += " --no-sandbox";
  command +=
      " " + shellQuoted("file://" + std::filesystem::absolute(file).string()) + " 2>/dev/null";
  const CommandResult result = runCommand(command);
  std::filesystem::remove_all(profile);
  EXPECT_EQ(result.exitCode, 0) << command;
  return result.output;
}

std::string attribute(const std::string &dom, const std::string &name) {
  std::smatch match;
  const std::regex pattern(name + "=\"([^\"]*)\"");
  return std::regex_search(dom, match, pattern) ? match[1].str() : "(no " + name + ")";
}

// A copy of the page beside it, with a script that reports what the browser
// made of it: how many pictures loaded, and whether any runs past the window.
std::string checkedCopy(const std::string &folder) {
  std::string page = fileText(folder + "/index.html");
  page.insert(page.rfind("</body>"), R"(<script>
window.addEventListener('load', function () {
  var images = document.querySelectorAll('img'), loaded = 0, widest = 0;
  for (var i = 0; i < images.length; i++) {
    if (images[i].naturalWidth > 0) loaded++;
    widest = Math.max(widest, images[i].getBoundingClientRect().right);
  }
  document.body.setAttribute('data-loaded', loaded + ' of ' + images.length);
  document.body.setAttribute('data-fits', String(widest <= document.documentElement.clientWidth));
});
</script>
)");
  std::ofstream(folder + "/check.html") << page;
  return folder + "/check.html";
}

TEST(IndexPage, EveryPictureLoadsAndFitsTheWindowInABrowser) {
  EPD_REQUIRE_TOOL(chromium, "EPD_CHROMIUM", "chromium");
  const std::string folder = freshFolder();
  ::testing::internal::CaptureStderr();
  recordARun(folder);
  ::testing::internal::GetCapturedStderr();
  const std::string check = checkedCopy(folder);

  for (const char *width : {"1400", "420"}) {
    SCOPED_TRACE(width);
    const std::string dom =
        domInBrowser(chromium, check, "--dump-dom --window-size=" + std::string(width) + ",900");
    EXPECT_EQ(attribute(dom, "data-loaded"), "4 of 4");
    EXPECT_EQ(attribute(dom, "data-fits"), "true");
  }
  // The same check sees a picture that is not there.
  std::filesystem::remove(folder + "/changes-003.png");
  EXPECT_EQ(attribute(domInBrowser(chromium, check, "--dump-dom"), "data-loaded"), "3 of 4");
  // For a person to look at.
  domInBrowser(
      chromium, folder + "/index.html",
      "--screenshot=" + shellQuoted(folder + "-screenshot.png") + " --window-size=1200,1400");
  EXPECT_TRUE(std::filesystem::exists(folder + "-screenshot.png"));
}

// The page polls status.js while the run goes on. Here a stand-in status file
// counts its reads in window.name (which a reload keeps) and says the run
// gained a refresh on the first read, is still going on the second and has
// ended on the third: the page reloads once, then stops polling.
TEST(IndexPage, WhileTheRunGoesOnThePageReloadsForANewRefreshAndStopsWhenItEnds) {
  EPD_REQUIRE_TOOL(chromium, "EPD_CHROMIUM", "chromium");
  const std::string folder = freshFolder();
  ::testing::internal::CaptureStderr();
  recordARun(folder);
  ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(fileText(folder + "/status.js"),
              HasSubstr("epdRunStatus({\"refreshes\": 3, \"running\": false"));

  std::ofstream(folder + "/status.js") << R"(
var reads = Number(window.name || 0) + 1;
window.name = String(reads);
var navigation = performance.getEntriesByType('navigation')[0].type;
document.body.setAttribute('data-reads', reads + ' ' + navigation);
epdRunStatus({refreshes: reads == 1 ? 4 : 3, running: reads < 3});
)";
  const std::string dom =
      domInBrowser(chromium, folder + "/index.html", "--dump-dom --virtual-time-budget=10000");
  EXPECT_EQ(attribute(dom, "data-reads"), "3 reload");
  EXPECT_THAT(dom, HasSubstr("The run has ended; this is all of it."));
}

// A run of `refreshes` fast refreshes, in pages.
void recordRefreshes(const std::string &folder, int refreshes) {
  ::testing::internal::CaptureStderr();
  {
    Outputs outputs(settingsFor(folder));
    for (int i = 0; i < refreshes; ++i) {
      outputs.refreshed(refreshOf(RefreshKind::Fast, 0xC7, i * kSecond + 1, i * kSecond + 2));
    }
  }
  ::testing::internal::GetCapturedStderr();
}

// A stand-in status.js: each read adds "page:in" or "page:out" (whether the
// page's newest refresh is in view) to window.name, which a reload and a move
// to another page keep, and shows the list in data-reads. The browser's own
// return to the earlier scroll position is off, so only the page's script
// brings the newest into view. `scrollsDownOnRead` 0 never scrolls.
void writeStandInStatus(const std::string &folder, int refreshesOnFirstRead, int refreshesLater,
                        int scrollsDownOnRead) {
  std::ofstream(folder + "/status.js") << R"(
history.scrollRestoration = 'manual';
var sections = document.querySelectorAll('section.refresh');
var newest = sections[sections.length - 1];
var seen = location.pathname.split('/').pop() + ':' +
    (newest.getBoundingClientRect().top < window.innerHeight ? 'in' : 'out');
var pages = (window.name ? window.name + ' ' : '') + seen;
window.name = pages;
var reads = pages.split(' ').length;
document.body.setAttribute('data-reads', pages);
if (reads == )" << scrollsDownOnRead << R"() window.scrollTo(0, document.body.scrollHeight);
epdRunStatus({refreshes: reads == 1 ? )"
                                       << refreshesOnFirstRead << " : " << refreshesLater
                                       << R"(, running: reads < 3});
)";
}

// While the run goes on, a reader who has the newest refresh in view (here
// from the first read on) finds the newest in view again after the reload; one
// who scrolled away from it stays where they were.
TEST(IndexPage, AReaderAtTheNewestRefreshKeepsItInViewAcrossReloads) {
  EPD_REQUIRE_TOOL(chromium, "EPD_CHROMIUM", "chromium");
  const struct {
    int scrollsDownOnRead;
    const char *reads;
    const char *says;
  } readers[] = {
      {1, "index.html:out index.html:in index.html:in", "The run has ended; this is all of it."},
      {0, "index.html:out index.html:out index.html:out", "The run has ended; this is all of it."},
  };
  for (const auto &reader : readers) {
    SCOPED_TRACE(reader.reads);
    const std::string folder = freshFolder() + "/" + std::to_string(reader.scrollsDownOnRead);
    std::filesystem::create_directories(folder);
    recordRefreshes(folder, 12);
    writeStandInStatus(folder, 13, 12, reader.scrollsDownOnRead);
    const std::string dom = domInBrowser(chromium, folder + "/index.html",
                                         "--dump-dom --window-size=1200,700 "
                                         "--virtual-time-budget=10000");
    EXPECT_EQ(attribute(dom, "data-reads"), reader.reads);
    EXPECT_THAT(dom, HasSubstr(reader.says));
  }
}

// A full page sends a reader on to the next one only when the newest refresh
// is in view (the stand-in scrolls down before its second read), and the next
// page opens at its newest refresh.
TEST(IndexPage, AFullPageGoesOnToTheNextOnlyForAReaderAtItsBottom) {
  EPD_REQUIRE_TOOL(chromium, "EPD_CHROMIUM", "chromium");
  const std::string folder = freshFolder();
  recordRefreshes(folder, kRefreshesPerPage + 6);
  writeStandInStatus(folder, kRefreshesPerPage + 6, kRefreshesPerPage + 6, 2);
  const std::string dom = domInBrowser(chromium, folder + "/index.html",
                                       "--dump-dom --window-size=1200,700 "
                                       "--virtual-time-budget=10000");
  EXPECT_EQ(attribute(dom, "data-reads"), "index.html:out index.html:out page-2.html:in");
  EXPECT_THAT(dom, HasSubstr("The run has ended; this is all of it."));
}

// A pinned refresh (its #refresh-N in the address) holds the page, even at the
// bottom of a full one.
TEST(IndexPage, APinnedRefreshKeepsThePageOnIt) {
  EPD_REQUIRE_TOOL(chromium, "EPD_CHROMIUM", "chromium");
  const std::string folder = freshFolder();
  recordRefreshes(folder, kRefreshesPerPage + 1);
  EXPECT_THAT(fileText(folder + "/index.html"), HasSubstr("href=\"#refresh-50\""));
  writeStandInStatus(folder, kRefreshesPerPage + 1, kRefreshesPerPage + 1, 0);
  const std::string dom = domInBrowser(chromium, folder + "/index.html#refresh-50",
                                       "--dump-dom --window-size=1200,700 "
                                       "--virtual-time-budget=10000");
  EXPECT_EQ(attribute(dom, "data-reads"), "index.html:in index.html:in index.html:in");
  EXPECT_THAT(dom, HasSubstr("Refresh 50 is pinned"));
}

}  // namespace
}  // namespace tests
