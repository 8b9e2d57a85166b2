// The host's record of the panel across epd processes on the emulated panel:
// what each command then sends, the glass it leaves and what epd status
// says; a record that cannot be trusted means a full refresh, never a
// failure; and a day of one-minute updates keeps to the panel-care cadence.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "epd_panel_care.h"
#include "epd_run.h"
#include "glass_reading.h"
#include "png_file.h"
#include "reference_picture.h"
#include "text_files.h"

namespace {

using namespace tests;

using EpdRecord = EpdRun;

constexpr int kWidth = 250;
constexpr int kHeight = 122;

// The refresh kinds a run's emulator lines name, in order: "full", "partial".
std::string refreshKinds(const std::string &lines) {
  static const std::regex refresh("refresh [0-9]+ \\(([a-z-]+),");
  std::string kinds;
  for (std::sregex_iterator m(lines.begin(), lines.end(), refresh), end; m != end; ++m) {
    kinds += (kinds.empty() ? "" : ",") + (*m)[1].str();
  }
  return kinds;
}

support::GrayPicture readPicture(const std::string &path) {
  support::GrayPicture picture;
  EXPECT_TRUE(support::readGrayPng(path, picture)) << path;
  return picture;
}

struct Step {
  const char *shell;     // run in the folder first, or nullptr
  const char *words;     // epd's, or nullptr
  const char *settings;  // emulator settings for it
  const char *kinds;     // the refreshes it runs
  const char *glass;     // the picture the glass then shows, or nullptr: not looked at
  const char *status;    // a line of epd status after it
};

struct Sequence {
  const char *name;
  std::vector<Step> steps;
};

const char kKnown[] = "glass: the picture the host last sent";
const char kNoRecord[] = "glass: unknown (no record yet)";
const char kOnePartial[] = "partial refreshes since the last full one: 1 ";

TEST_F(EpdRecord, ProcessSequencesLeaveTheGlassAndTheRecordTheySay) {
  const std::string a = picture("a.png", kWidth, kHeight);
  support::GrayPicture changed = readPicture(a);
  for (int y = 30; y < 50; ++y) {
    for (int x = 100; x < 140; ++x) changed.pixels[y * kWidth + x] = 0;
  }
  ASSERT_TRUE(support::writeGrayPng(folder_ + "/b.png", changed));
  picture("a29.png", 296, 128);
  const bool root = ::getuid() == 0;
  const Sequence sequences[] = {
      {"show, then update in another process",
       {{nullptr, "show a.png", "", "full", "a.png",
         "partial refreshes since the last full one: 0"},
        {nullptr, "update b.png", "", "partial", "b.png", kOnePartial}}},
      {"an update with nothing changed sends nothing",
       {{nullptr, "show a.png", "", "full", "a.png", kKnown},
        {nullptr, "update a.png", "", "", "a.png",
         "partial refreshes since the last full one: 0"}}},
      {"a reboot between them",
       {{nullptr, "show a.png", "", "full", "a.png", kKnown},
        {nullptr, "update b.png", "EPD_EMU_BOOT=2", "full", "b.png", nullptr},
        {nullptr, "update a.png", "EPD_EMU_BOOT=2", "partial", "a.png", nullptr}}},
      {"the record deleted",
       {{nullptr, "show a.png", "", "full", "a.png", kKnown},
        {"rm state/epaper/*.record", "update b.png", "", "full", "b.png", kKnown}}},
      {"the record damaged",
       {{nullptr, "show a.png", "", "full", "a.png", kKnown},
        {"f=$(ls state/epaper/*.record) && head -c 300 \"$f\" > t && mv t \"$f\"", "status", "", "",
         "a.png", "glass: unknown (the record is damaged)"},
        {nullptr, "update b.png", "", "full", "b.png", kKnown}}},
      {"the record of another panel",
       {{nullptr, "show a29.png --panel 2.9", "", "full", nullptr, nullptr},
        {nullptr, "status", "", "", nullptr, "glass: unknown (the record is for the 2.9 panel"},
        {nullptr, "update b.png", "", "full", "b.png", kKnown}}},
      {"an old record of epd's own",
       {{"mkdir -p state/epaper && printf 'epaper panel record 2\\n' > state/epaper/x.record && "
         "rm -rf out",
         "show a.png", "", "full", "a.png", kKnown},
        {"f=$(ls state/epaper/*out.record) && printf 'epaper panel record 2\\nplace x\\n' > \"$f\"",
         "update b.png", "", "full", "b.png", kKnown}}},
      {"forgotten",
       {{nullptr, "show a.png --forget", "", "full", "a.png", kNoRecord},
        {nullptr, "update b.png", "", "full", "b.png", kKnown},
        {nullptr, "status --forget", "", "", "b.png", kNoRecord},
        {nullptr, "update a.png", "", "full", "a.png", kKnown}}},
      // A panel replaced while the machine runs cannot be told from the old
      // one: the partial update draws over the new panel's noise, and
      // --forget is the way out.
      {"the emulated panel replaced while the record says otherwise",
       {{nullptr, "show a.png", "", "full", "a.png", kKnown},
        {nullptr, "update b.png", "EPD_EMU_PANEL=new", "partial", nullptr, kOnePartial},
        {nullptr, "update b.png --forget", "", "full", "b.png", kNoRecord}}},
  };
  for (const Sequence &sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    std::system(("rm -rf '" + folder_ + "/state' '" + output_ + "'").c_str());
    for (const Step &step : sequence.steps) {
      SCOPED_TRACE(step.words);
      if (step.shell != nullptr) {
        ASSERT_EQ(std::system(("cd '" + folder_ + "' && " + std::string(step.shell)).c_str()), 0);
      }
      const EpdStreams run = epdStreams(step.words, step.settings);
      ASSERT_EQ(run.exitCode, 0) << run.err;
      EXPECT_EQ(refreshKinds(run.err), step.kinds) << run.err;
      if (step.glass != nullptr) {
        EXPECT_EQ(differenceFromExpected(visibleGlass(glassKept()),
                                         readPicture(folder_ + "/" + step.glass), folder_,
                                         "record-glass"),
                  "");
      }
      if (step.status != nullptr) {
        const std::string said = epdStreams("status", step.settings).out;
        EXPECT_NE(said.find(step.status), std::string::npos) << said;
      }
    }
  }
  if (root) {
    // Another user's record, which only root can make here.
    std::system(("rm -rf '" + folder_ + "/state' '" + output_ + "'").c_str());
    ASSERT_EQ(epd("show a.png").exitCode, 0);
    ASSERT_EQ(std::system(("chown 65534 '" + folder_ + "'/state/epaper/*.record").c_str()), 0);
    EXPECT_NE(epdStreams("status").out.find("the record belongs to another user"),
              std::string::npos);
    const EpdStreams run = epdStreams("update b.png");
    EXPECT_EQ(refreshKinds(run.err), "full") << run.err;
  }
}

// The emulator's panel-care checks look across runs into one folder, as a
// powered panel's ghosts and wear do: by the wall time its clock stands for.
TEST_F(EpdRecord, TheEmulatorsCareChecksGoOnAcrossRuns) {
  picture("a.png", kWidth, kHeight);
  picture("corner.png", 40, 24);
  struct Case {
    const char *name;
    std::vector<std::pair<int, const char *>> runs;  // seconds on, epd's words
    const char *lastSays;  // in the last run's lines, or "" for no care warning
  } cases[] = {
      {"full refreshes a minute apart",
       {{0, "show a.png"}, {60, "show a.png"}},
       "panel care: full-screen refresh 60.1 s after the one before"},
      {"full refreshes four minutes apart", {{0, "show a.png"}, {240, "show a.png"}}, ""},
      {"six partial refreshes in a row, ten seconds apart",
       {{0, "show a.png"},
        {10, "update corner.png --at 8,8"},
        {20, "update corner.png --at 8,8"},
        {30, "update corner.png --at 8,8"},
        {40, "update corner.png --at 8,8"},
        {50, "update corner.png --at 8,8"},
        {60, "update corner.png --at 8,8"}},
       "panel care: more than 5 partial refreshes in a row"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::system(("rm -rf '" + folder_ + "/state' '" + output_ + "'").c_str());
    std::string said;
    for (const auto &[seconds, words] : c.runs) {
      const EpdStreams run =
          epdStreams(words, "EPD_EMU_CLOCK_START=" + std::to_string(1'800'000'000 + seconds));
      ASSERT_EQ(run.exitCode, 0) << run.err;
      said = run.err;
    }
    if (*c.lastSays == '\0') {
      EXPECT_EQ(said.find("panel care"), std::string::npos) << said;
    } else {
      EXPECT_NE(said.find(c.lastSays), std::string::npos) << said;
    }
  }
}

// A program killed during its refresh leaves no record: the memories are
// neither what the record said before nor what it would have said after, so
// the next program refreshes in full.
TEST_F(EpdRecord, AProgramKilledOnTheWayLeavesNoRecord) {
  picture("a.png", kWidth, kHeight);
  const std::string b = flatPicture("b.png", kWidth, kHeight, 0);
  ASSERT_EQ(epd("show a.png").exitCode, 0);
  // The log the show leaves names its activation too.
  std::remove((output_ + "/protocol.log").c_str());
  // exec: the process killed is the program itself.
  ASSERT_EQ(runCommand("(cd '" + folder_ + "' && XDG_STATE_HOME='" + folder_ +
                       "/state' EPD_EMU_PACING=realtime EPD_EMU_OUTPUT='" + output_ + "' exec " +
                       EPD_TEST_EMULATOR + " '" + EPD_PROGRAM + "' show b.png) >/dev/null 2>&1 & " +
                       "echo $! > '" + folder_ + "/show.pid'")
                .exitCode,
            0);
  waitForText(output_ + "/protocol.log", "0x20 master activation", std::chrono::seconds(60));
  // Killed, and gone (tail --pid returns once it is), before the next run
  // asks for the panel that it held.
  ASSERT_EQ(std::system(("pid=$(cat '" + folder_ + "/show.pid') && kill -9 $pid && " +
                         "tail --pid=$pid -f /dev/null")
                            .c_str()),
            0);
  EXPECT_NE(epdStreams("status").out.find("glass: unknown (no record yet)"), std::string::npos);
  const EpdStreams run = epdStreams("update b.png");
  EXPECT_EQ(refreshKinds(run.err), "full") << run.err;
  EXPECT_EQ(differenceFromExpected(visibleGlass(glassKept()), readPicture(b), folder_, "killed"),
            "");
}

// The record is the user's alone, and put in place whole.
TEST_F(EpdRecord, TheRecordIsReadableByItsUserAlone) {
  picture("a.png", kWidth, kHeight);
  ASSERT_EQ(epd("show a.png").exitCode, 0);
  const CommandResult modes = runCommand("cd '" + folder_ +
                                         "' && stat -c '%a' state/epaper state/epaper/*.record && "
                                         "ls -A state/epaper | wc -l");
  EXPECT_EQ(modes.output, "700\n600\n1\n");
}

// One update a minute for a day, each a process of its own as cron or a
// timer starts it, the emulator's clock a minute on each time: a partial
// update each minute with a full refresh every few, never more partial ones
// in a row than the panel makers allow nor full ones closer than they
// advise, no panel-care warning, and the glass the last picture.
TEST_F(EpdRecord, ADayOfOneMinuteUpdatesKeepsToThePanelCareCadence) {
  constexpr int kMinutes = 24 * 60;
  constexpr int kPictures = 7;
  const std::string base = picture("p.png", kWidth, kHeight);
  support::GrayPicture art = readPicture(base);
  for (int i = 0; i < kPictures; ++i) {
    // A reading that changes in one corner, as a dashboard's does.
    for (int y = 90; y < 110; ++y) {
      for (int x = 180; x < 240; ++x)
        art.pixels[y * kWidth + x] = ((x + y + i) % (i + 2)) ? 255 : 0;
    }
    ASSERT_TRUE(support::writeGrayPng(folder_ + "/p" + std::to_string(i) + ".png", art));
  }
  // The loop runs the program itself, so that the test's cost per minute is
  // the program's own.
  std::ofstream(folder_ + "/day.sh") << "m=0\n"
                                     << "while [ $m -lt " << kMinutes << " ]; do\n"
                                     << "  echo \"minute $m\" >&2\n"
                                     << "  EPD_EMU_CLOCK_START=$((1800000000 + 60 * m)) $RUN "
                                        "\"$EPD\" update \"p$((m % "
                                     << kPictures << ")).png\" || exit 1\n"
                                     << "  m=$((m + 1))\n"
                                     << "done\n";
  const std::string errors = folder_ + "/day.txt";
  const CommandResult day = runCommand(
      "cd '" + folder_ + "' && unset EPD_PANEL EPD_EMU_MODEL && XDG_STATE_HOME='" + folder_ +
      "/state' EPD_EMU_PACING=instant EPD_EMU_SCALE=1 EPD_EMU_OUTPUT='" + output_ + "' RUN='" +
      EPD_TEST_EMULATOR + "' EPD='" + EPD_PROGRAM + "' sh day.sh 2>'" + errors + "'");
  ASSERT_EQ(day.exitCode, 0) << fileText(errors).substr(0, 2000);
  const std::string said = fileText(errors);
  EXPECT_EQ(said.find("WARNING"), std::string::npos);
  EXPECT_EQ(said.find("panel care"), std::string::npos);
  std::vector<std::string> minutes;
  std::istringstream lines(said);
  for (std::string l; std::getline(lines, l);) {
    if (l.rfind("minute ", 0) == 0) {
      minutes.emplace_back();
    } else if (!minutes.empty()) {
      minutes.back() += l + "\n";
    }
  }
  ASSERT_EQ(minutes.size(), static_cast<std::size_t>(kMinutes));
  int partialsInARow = 0;
  int lastFull = -1;
  int fulls = 0;
  for (int m = 0; m < kMinutes; ++m) {
    const std::string kinds = refreshKinds(minutes[m]);
    ASSERT_TRUE(kinds == "full" || kinds == "partial") << "minute " << m << ": " << minutes[m];
    if (kinds == "full") {
      if (lastFull >= 0) {
        EXPECT_GE((m - lastFull) * 60, EPD_LEAST_SECONDS_BETWEEN_FULL_REFRESHES) << "minute " << m;
      }
      lastFull = m;
      partialsInARow = 0;
      ++fulls;
    } else {
      ++partialsInARow;
      EXPECT_LE(partialsInARow, EPD_PARTIALS_PER_FULL_REFRESH) << "minute " << m;
    }
  }
  EXPECT_EQ(fulls, kMinutes / (EPD_PARTIALS_PER_FULL_REFRESH + 1));
  EXPECT_EQ(differenceFromExpected(
                visibleGlass(glassKept()),
                readPicture(folder_ + "/p" + std::to_string((kMinutes - 1) % kPictures) + ".png"),
                folder_, "day-glass"),
            "");
}

}  // namespace

namespace {

using namespace tests;

using ReadmeTimer = EpdRun;

constexpr char kReadmeProgram[] = "build/default/tools/epd/epd";
constexpr char kReadmePicture[] = "/tmp/dashboard.png";

std::string replaced(std::string text, const std::string &what, const std::string &with) {
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

// The README's loop of processes, as written, from the top of the tree: the
// refreshes alternate as advised, with no care warning, and the glass shows
// the last dashboard.
TEST_F(ReadmeTimer, TheLoopOfProcessesRefreshesAsAdvised) {
  std::string loop;
  for (const std::string &line : linesOf(fileText(EPD_SOURCE_DIR "/README.md"))) {
    if (line.rfind("for m in ", 0) == 0) loop = line;
  }
  ASSERT_FALSE(loop.empty()) << "no loop found in the README";
  const std::string picture = folder_ + "/dashboard.png";
  // The script runs epd itself: a program built for another processor runs
  // through its emulator, by a wrapper of that name.
  std::string program = EPD_PROGRAM;
  if (!std::string(EPD_TEST_EMULATOR).empty()) {
    program = folder_ + "/epd";
    std::ofstream(program) << "#!/bin/sh\nexec " EPD_TEST_EMULATOR " '" EPD_PROGRAM "' \"$@\"\n";
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
  }
  loop = replaced(replaced(loop, kReadmeProgram, program), kReadmePicture, picture);
  const std::string errors = folder_ + "/loop.txt";
  const CommandResult run =
      runCommand("cd " EPD_SOURCE_DIR
                 " && export PYTHON=/usr/bin/python3 EPD_EMU_PACING=instant "
                 "XDG_STATE_HOME=" +
                 shellQuoted(folder_ + "/state") + " EPD_EMU_OUTPUT=" + shellQuoted(output_) +
                 " && " + loop + " 2>" + shellQuoted(errors));
  const std::string said = fileText(errors);
  ASSERT_EQ(run.exitCode, 0) << said;
  EXPECT_EQ(refreshKinds(said),
            "full,partial,partial,partial,partial,partial,full,partial,partial,partial,partial,"
            "partial");
  EXPECT_EQ(said.find("WARNING"), std::string::npos) << said;
  support::GrayPicture drawn = readPicture(picture);
  for (std::uint8_t &pixel : drawn.pixels) pixel = pixel >= 128 ? 255 : 0;
  EXPECT_EQ(differenceFromExpected(visibleGlass(glassKept()), drawn, folder_, "timer-glass"), "");
}

}  // namespace
