// epd as a user runs it, one command a process on the emulated panel: the
// panel keeps what the last command left, as a powered panel does between
// programs, and input epd cannot use leaves the panel untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "epd_request.h"
#include "epd_run.h"
#include "external_tool.h"
#include "frame_conversion.h"
#include "glass_reading.h"
#include "output_names.h"
#include "panel_emulator.h"
#include "panel_geometry.h"
#include "panel_state_file.h"
#include "panel_steps.h"
#include "panel_terms.h"
#include "picture_placement.h"
#include "png_file.h"
#include "text_files.h"
#include "tool_run.h"

namespace {

using namespace tests;

using EpdProgram = EpdRun;

// Runs the same show and update twice: as two epd processes that share just what the first left in
// the output folder and the record, then as direct calls in this process on a freshly powered
// panel. The two glasses must match, so anything lost between processes shows as a difference.
TEST_F(EpdProgram, ShowThenUpdateInTwoProcessesGiveTheGlassOfOneProgramDoingBoth) {
  const std::string whole = picture("whole.png", kLandscapeWidth, kGlassRows);
  const std::string corner = picture("corner.png", 40, 21);
  ASSERT_EQ(epd("show whole.png").exitCode, 0);
  // Row 9 and a height of 21 lie off the grid of eight rows a byte, so the window sent is wider
  // than the picture. The rows beside it must come back from the first picture, which the second
  // process has to know.
  const CommandResult update = epd("update corner.png --at 203,9");
  ASSERT_EQ(update.exitCode, 0);
  EXPECT_NE(update.output.find("the panel as the last run left it"), std::string::npos)
      << update.output;
  // The page's first picture is the glass as the second run found it.
  support::GrayPicture found;
  EXPECT_TRUE(support::readGrayPng(output_ + "/glass-000-found.png", found));
  FILE *page = std::fopen((output_ + "/index.html").c_str(), "r");
  ASSERT_NE(page, nullptr);
  std::string html;
  // Read in pieces of up to 4096 bytes. The chunk has no terminator and the last read is usually
  // short, so append is given the count; a read of 0 bytes ends the loop.
  char chunk[4096];
  while (std::size_t got = std::fread(chunk, 1, sizeof chunk, page)) html.append(chunk, got);
  std::fclose(page);
  // Offsets in the page stand for the order of its pictures. The found glass gets its own check
  // against npos, because the comparison after it is about order and not about presence.
  const std::size_t foundAt = html.find("<img src=\"glass-000-found.png\"");
  EXPECT_NE(foundAt, std::string::npos);
  EXPECT_LT(foundAt, html.find("<img src=\"glass-001-partial.png\""));

  // The same two commands in one program, on a panel of its own.
  emulator::panel().powerOn(emulator::Settings{});
  // One record serves both calls below. It carries what is known of the panel from the show to the
  // update, the part that the record on disk plays between the two epd runs.
  const tools::epd::PanelRecord record = tools::epd::openRecord(imaging::defaultPanel(), false);
  support::GrayPicture art;
  ASSERT_TRUE(support::readGrayPng(whole, art));
  // The conversion of a default Request stands for a command line without options, as the epd runs
  // above were given none. A changed default therefore moves both sides of the comparison
  // together.
  tools::epd::showFrame(*record,
                        imaging::convertToFrame(art, tools::epd::Request{}.conversion).bytes,
                        tools::epd::Refresh::Full);
  // The same variable is filled again; the whole picture has been turned into a frame and shown by
  // now, so nothing below needs it.
  ASSERT_TRUE(support::readGrayPng(corner, art));
  tools::epd::PlacedPicture placed;
  std::string problem;
  // Placing can fail, and then the reason is in problem. On success placed holds both the frame
  // and the rectangle to refresh, and updateRect needs the two together. The 203 and 9 repeat the
  // --at of the command above.
  ASSERT_TRUE(tools::epd::placePicture(imaging::defaultPanel(), art, 203, 9, 0,
                                       tools::epd::Request{}.conversion.quantise, placed, problem))
      << problem;
  tools::epd::updateRect(*record, placed.frame, placed.rect);

  // The left side is what the two processes left in the folder, the right side the panel emulated
  // in this process.
  EXPECT_EQ(glassLeftBehind(), tests::glassFrame());
  // Nothing in this test asks for sleep, so the steps themselves must have left the controller in
  // it.
  EXPECT_EQ(emulator::panel().state(), emulator::ControllerState::DeepSleep);
}

// Draws one text through the program and again through placeText, and compares the glasses. The
// degree sign takes two bytes in UTF-8, so the text is 7 characters in 8 bytes and a width counted
// in bytes would be too large.
TEST_F(EpdProgram, TextIsDrawnInItsFontWhereItIsAsked) {
  ASSERT_EQ(epd("clear").exitCode, 0);
  ASSERT_EQ(epd("text '21.5 °C' --at 120,70 --font 16").exitCode, 0);

  emulator::panel().powerOn(emulator::Settings{});
  const tools::epd::PanelRecord record = tools::epd::openRecord(imaging::defaultPanel(), false);
  // The counterpart of the clear command above: both panels must start from the same white glass
  // and hold a known picture before a partial update.
  tools::epd::clearGlass(*record);
  tools::epd::PlacedPicture placed;
  std::string problem;
  ASSERT_TRUE(
      tools::epd::placeText(imaging::defaultPanel(), "21.5 °C", {16}, 120, 70, 0, placed, problem))
      << problem;
  // The rectangle must be as wide as the text measures in the 16-row font. Comparing the glasses
  // alone would miss a wrong font chosen in both runs.
  EXPECT_EQ(placed.rect.width, Gui_Text_Width("21.5 °C", &Font16_Utf8));
  tools::epd::updateRect(*record, placed.frame, placed.rect);

  const emulator::Frame glass = glassLeftBehind();
  EXPECT_EQ(glass, tests::glassFrame());
  // 0xFF is a byte of eight white pixels, so a count equal to the size means a blank glass. Two
  // blank glasses would also be equal, which is why the comparison above needs this one beside it.
  EXPECT_NE(std::count(glass.begin(), glass.end(), 0xFF), static_cast<long>(glass.size()))
      << "no ink on the glass";
}

// In each case a show leaves a state file, shell words or a setting make it unusable or unwanted,
// and the clear that follows must still exit 0 without claiming to have found the old panel.
TEST_F(EpdProgram, ANewPanelIsSaidOnceAndTheRunGoesOn) {
  picture("whole.png", kLandscapeWidth, kGlassRows);
  struct Case {
    const char *name;
    const char *before;  // shell words run in the folder first
    const char *settings;
    const char *said;  // "" for nothing about the state
    const char *alsoSaid;
  } cases[] = {
      {"state file truncated", "head -c 100 out/panel-state.bin > t && mv t out/panel-state.bin",
       "", "panel-state.bin is truncated; starting from a new panel", ""},
      {"a new panel asked for", "", "EPD_EMU_PANEL=new", "", ""},
      // Root may write anywhere: a folder under the name stands for a state
      // that cannot be read or replaced.
      {"a folder in the way", "rm out/panel-state.bin && mkdir out/panel-state.bin", "",
       "panel-state.bin is not a regular file; starting from a new panel",
       "the panel's state is not kept for the next run"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Shown anew for each case, so that out/panel-state.bin exists for the shell words to cut or
    // remove. The case that puts a folder in its place has to stay last: the folder remains, and a
    // later show could not replace it.
    ASSERT_EQ(epd("show whole.png").exitCode, 0);
    // With no words to run, true takes their place; a command line that ends in && is a syntax
    // error in the shell and would fail the assertion.
    ASSERT_EQ(std::system(("cd '" + folder_ + "' && " + (*c.before ? c.before : "true")).c_str()),
              0);
    const CommandResult clear = epd("clear", c.settings);
    EXPECT_EQ(clear.exitCode, 0);
    for (const char *line : {c.said, c.alsoSaid}) {
      // An empty string marks a line that is not expected. It has to be skipped, as find matches
      // an empty string at once and the check would say nothing.
      if (*line) {
        EXPECT_NE(clear.output.find(line), std::string::npos) << clear.output;
      }
    }
    EXPECT_EQ(clear.output.find("the panel as the last run left it"), std::string::npos)
        << clear.output;
  }
}

// Nothing in this test succeeds in driving the panel, so the output folder stays empty from the
// first case to the last and any file in it is the fault of the case just run.
TEST_F(EpdProgram, RefusedWordsAndPicturesSendNothing) {
  picture("whole.png", kLandscapeWidth, kGlassRows);
  picture("corner.png", 40, 21);
  picture("small.png", 32, 32);
  picture("lying.png", kLandscapeWidth, kGlassRows);
  // A half turn keeps width and height, so with --rotate 180 this is still 122 x 250 and its 250
  // rows cannot fit the glass's 122.
  picture("upright.png", kGlassRows, kLandscapeWidth);
  std::ofstream(folder_ + "/garbage.txt") << "not a picture\n";
  // A photo cut short, which libjpeg would decode with its lower part white.
  const std::string photo = folder_ + "/photo.jpg";
  ASSERT_TRUE(writeJpeg(photo, asymmetricPicture(kLandscapeWidth, kGlassRows), JpegColours::Grey));
  const std::string bytes = fileText(photo);
  // The first half keeps the start of the file, so it is still recognised as a JPEG and the
  // refusal comes from the decoder and not from the check of the file's kind.
  std::ofstream(folder_ + "/short.jpg", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  // The edge cases miss by one pixel: at 211,0 the picture of 40 columns ends at 251 of 250, and
  // at 0,102 its 21 rows end at 123 of 122.
  struct Case {
    const char *words;
    // 2 when the words themselves are refused, 1 when the words are fine but the picture or the
    // text cannot be read, does not fit or draws nothing.
    int status;
    const char *said;
  } cases[] = {
      {"", 2, "epd: no command given; see epd --help"},
      {"paint whole.png", 2,
       "epd: unknown command \"paint\"; the commands are show, update, text, clear, sleep, image, "
       "doctor, clean, show-url, grey-card and status"},
      {"show", 2, "epd show: show takes one picture"},
      {"show whole.png whole.png", 2, "epd show: show takes one picture"},
      {"show whole.png --refresh slow", 2, "epd show: --refresh takes full or fast"},
      {"show whole.png --dither", 2, "epd show: --dither needs a value"},
      {"show whole.png --threshold 257", 2, "epd show: --threshold takes a grey level"},
      {"show whole.png --at 1,2", 2, "epd show: unknown option --at for show"},
      {"update corner.png", 1,
       "epd update: corner.png is 40 x 21; a frame takes 250 x 122 (or 250 x 128 with the hidden "
       "rows); --at X,Y places a smaller picture"},
      {"update corner.png --at 3", 2, "epd update: --at takes X,Y"},
      {"update corner.png --at 1,2 --fit", 2, "epd update: unknown option --fit for update"},
      {"clear whole.png", 2, "epd clear: clear takes no picture"},
      {"text hello", 2, "epd text: text needs --at X,Y"},
      {"text hello world --at 1,1", 2, "epd text: text takes one text (quote it)"},
      {"text hello --at 1,1 --font 9", 2,
       "epd text: --font takes a font's height (8, 12, 16, 20, 24)"},
      {"text hello --at 1,1 --invert", 2, "epd text: unknown option --invert for text"},
      {"text -Inf --at 1,1", 2,
       "epd text: unknown option -Inf for text; a text that starts with - goes after --, as in "
       "epd text --at 8,90 -- \"-Inf\""},
      {"text '' --at 1,1", 1, "epd text: \"\" draws nothing"},
      {"text 'far too long a line' --at 200,0", 1, "epd text: \"far too long a line\" is 323 x 24"},
      {"sleep --invert", 2, "epd sleep: sleep takes no options"},
      {"clear --probe", 2, "epd clear: unknown option --probe for clear; see epd clear --help"},
      {"show missing.png", 1, "epd show: missing.png"},
      {"show small.png", 1, "epd show: small.png is 32 x 32"},
      {"show short.jpg", 1,
       "epd show: short.jpg: damaged or truncated JPEG (Premature end of JPEG file)"},
      {"update corner.png --at 211,0", 1,
       "epd update: corner.png is 40 x 21; at 211,0 it reaches past"},
      {"update corner.png --at 0,102", 1,
       "epd update: corner.png is 40 x 21; at 0,102 it reaches past"},
      {"show - < garbage.txt", 1, "epd show: standard input: neither a PNG nor a JPEG file"},
      {"update - --at 0,0 < garbage.txt", 1,
       "epd update: standard input: neither a PNG nor a JPEG file"},
      {"show - < small.png", 1, "epd show: standard input is 32 x 32"},
      {"show lying.png --rotate 45", 2, "epd show: --rotate takes 0, 90, 180 or 270"},
      {"update upright.png --at 0,0 --rotate 180", 1,
       "epd update: upright.png is 122 x 250; at 0,0 it reaches past the glass's 250 x 122"},
      {"show lying.png --rotate 90", 1,
       "epd show: lying.png is 250 x 122; a frame takes 122 x 250 (or 128 x 250 with the hidden "
       "columns); --landscape takes it as it lies, --fit scales it"},
      {"text hello --at 0,0 --box 40", 2, "epd text: --box takes W,H"},
      {"text hello --at 0,0 --align middle", 2,
       "epd text: --align takes left, centre (or center) or right"},
      {"text 'one two three' --at 0,0 --box 40,24", 1,
       "epd text: \"one two three\" does not fit the box of 40 x 24 in the font 24 rows tall: "
       "\"e two three\" is left over; give a larger --box or a smaller --font"},
      {"clean --cycles 0", 2, "epd clean: --cycles takes a whole number from 1 to 20"},
      {"clean --box 1,1", 2, "epd clean: clean takes no options"},
      {"show-url", 2, "epd show-url: show-url takes one page, a URL or a file"},
      {"show-url page.html --every 0", 2, "epd show-url: --every takes seconds from 1 to 86400"},
      {"show-url page.html --wait-ms soon", 2, "epd show-url: --wait-ms takes milliseconds"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.words);
    const CommandResult run = epd(c.words);
    EXPECT_EQ(run.exitCode, c.status);
    // Matched from the first character, so a line of the emulator's before epd's own fails too.
    // Just the start is compared, which lets long messages be cut short in the table.
    EXPECT_EQ(run.output.rfind(c.said, 0), 0u) << run.output;
    // The first newline must be the last character: one line, and ended.
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
    EXPECT_TRUE(outputFiles().empty()) << "the panel was driven";
  }
}

// The emulator's faults stand for what goes wrong on a Pi; each is named by
// the check it fails, with what to do.
TEST_F(EpdProgram, DoctorNamesTheFailingPartForEachFault) {
  struct Case {
    // An empty name sets the variable to nothing, which is a run without a fault.
    const char *fault;
    const char *words;
    int status;
    const char *said;
  } cases[] = {
      {"", "doctor", 0, "--    a panel answers: not tried"},
      {"", "doctor --probe", 0,
       "ok    a panel answers a reset with its busy line\nevery check passed"},
      {"setup-fails", "doctor --probe", 1,
       "FAIL  the board library sets up (GPIO chip found)\n      what to do: the board library "
       "could not open the GPIO chip"},
      {"no-panel", "doctor --probe", 1,
       "FAIL  a panel answers a reset with its busy line\n      what to do: busy never rose"},
      {"busy-stuck", "doctor --probe", 1,
       "FAIL  a panel answers a reset with its busy line\n      what to do: busy stays high"},
      {"", "doctor --verbose", 0, "--    a panel answers: not tried"},
      {"", "doctor --wiring", 2, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.fault) + " " + c.words);
    // Built by hand instead of through epd(), to drop standard error: what is checked is the
    // report on standard output. The wrong option --wiring therefore has no text to expect, just
    // its status.
    const std::string command = "EPD_EMU_PACING=instant EPD_EMU_FAULT='" + std::string(c.fault) +
                                "' " + EPD_TEST_EMULATOR + " '" + EPD_PROGRAM + "' " + c.words +
                                " 2>/dev/null";
    const CommandResult run = runCommand(command);
    EXPECT_EQ(run.exitCode, c.status);
    EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
    // Compares two truths: FAIL is missing exactly when the status is not 1. A passing report that
    // names a failure is caught, and so is status 1 without a named failure.
    EXPECT_EQ(run.output.find("FAIL") == std::string::npos, c.status != 1) << run.output;
  }
}

// Each check runs in a process of its own on the emulator, which says the same
// of its settings and its output folder in each: said once, on standard error,
// and never among the checks.
TEST_F(EpdProgram, DoctorTellsTheEmulatorsWordsOnceOnStandardError) {
  // Leaves a panel in the output folder, which the second case needs for the emulator to have
  // something to say about it.
  ASSERT_EQ(epd("clear").exitCode, 0);
  struct Case {
    const char *settings;
    const char *said;
  } cases[] = {
      {"EPD_EMU_FAULT=bogus", "EPD_EMU_FAULT names \"bogus\""},
      // The folder holds a panel from the run before.
      {"", "the panel as the last run left it"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.said);
    const EpdStreams run = epdStreams("doctor --probe", c.settings);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out.find("epd-emulator"), std::string::npos) << run.out;
    const std::size_t first = run.err.find(c.said);
    EXPECT_NE(first, std::string::npos) << run.err;
    // Searching again from one past the first hit finds a repeat wherever it stands, as there
    // would be if the words of each check's process were passed on.
    EXPECT_EQ(run.err.find(c.said, first + 1), std::string::npos) << "said twice:\n" << run.err;
  }
}

// In the build tree the page is named in the sources; installed, where it is
// installed (the install test).
TEST_F(EpdProgram, DoctorPointsAtTheDocsPageOnTheBoardLibrary) {
  // No --probe here: the board library's setup is checked in a plain doctor run too, unlike the
  // panel's answer, which is tried on request.
  const EpdStreams run = epdStreams("doctor", "EPD_EMU_FAULT=setup-fails");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("(docs/raspberry-pi.md in the toolkit's sources lists each)"),
            std::string::npos)
      << run.out;
}

TEST_F(EpdProgram, EveryCommandExplainsItselfAndExitsZero) {
  for (const char *words : {"--help", "show --help", "update --help", "text --help", "clear --help",
                            "sleep --help", "image --help", "doctor --help"}) {
    SCOPED_TRACE(words);
    // Standard error is dropped, so the usage has to be on standard output, where a pager or a
    // pipe would get it.
    const std::string command =
        std::string(EPD_TEST_EMULATOR) + " '" + EPD_PROGRAM + "' " + words + " 2>/dev/null";
    const CommandResult run = runCommand(command);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("Usage"), std::string::npos) << run.output;
  }
}

// The line epd says of its own, after whatever the emulator said first.
std::string epdLine(const std::string &output) {
  // The blank after epd matters: it passes over the name epd-emulator in the emulator's lines. All
  // that follows is kept, so callers can still tell whether a second line came after. Without a
  // match the result is empty.
  const std::size_t start = output.find("epd ");
  return start == std::string::npos ? "" : output.substr(start);
}

bool anyGlassPicture(const std::vector<std::string> &files) {
  return std::any_of(files.begin(), files.end(),
                     [](const std::string &name) { return name.rfind("glass-", 0) == 0; });
}

// A partial update needs a panel whose memories hold a picture epd put there
// in this boot; the host cannot read the panel, so it keeps a record.
TEST_F(EpdProgram, UpdatesNeedAPanelThatShowsAKnownPicture) {
  picture("whole.png", kLandscapeWidth, kGlassRows);
  picture("corner.png", 40, 21);
  struct Case {
    const char *name;
    const char *before;  // epd words, or shell words after "sh:"
    const char *words;
    int status;
    const char *settings;  // for the update
  } cases[] = {
      {"a panel nothing was shown on", nullptr, "update corner.png --at 203,9", 1, ""},
      {"text on it", nullptr, "text 12 --at 8,8", 1, ""},
      {"after a full show", "show whole.png", "update corner.png --at 203,9", 0, ""},
      {"after a clear", "clear", "text 12 --at 8,8", 0, ""},
      // The fast refresh writes one memory: the update writes the other first.
      {"after a fast show", "show whole.png --refresh fast", "update corner.png --at 203,9", 0, ""},
      {"a record of another boot", "show whole.png", "update corner.png --at 203,9", 1,
       "EPD_EMU_BOOT=2"},
      {"a record forgotten", "show whole.png", "update corner.png --at 203,9 --forget", 1, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Both go: the state folder holds the host's record, the output folder the emulated panel.
    // Either one left over would let a case start from the picture of the case before.
    std::system(("rm -rf '" + folder_ + "/state' '" + output_ + "'").c_str());
    if (c.before != nullptr && std::string(c.before).rfind("sh:", 0) != 0) {
      ASSERT_EQ(epd(c.before).exitCode, 0);
    } else if (c.before != nullptr) {
      ASSERT_EQ(epd("show whole.png").exitCode, 0);
      ASSERT_EQ(std::system(("cd '" + folder_ + "' && " + std::string(c.before + 3)).c_str()), 0);
    }
    const std::vector<std::string> filesBefore = outputFiles();
    // The settings reach this run and not the one before it. With EPD_EMU_BOOT=2 the record just
    // written belongs to another boot, and the update is refused though the picture was shown.
    const CommandResult run = epd(c.words, c.settings);
    EXPECT_EQ(run.exitCode, c.status) << run.output;
    if (c.status == 1) {
      EXPECT_NE(epdLine(run.output).find("the panel shows no picture this machine put there"),
                std::string::npos)
          << run.output;
      EXPECT_NE(run.output.find("epd show PICTURE or epd clear first"), std::string::npos);
      EXPECT_EQ(anyGlassPicture(outputFiles()), anyGlassPicture(filesBefore)) << "a refresh ran";
    }
  }
}

// The emulator's faults stand for a Pi's: each is one line and its own exit
// status, and a board that cannot be set up is sent nothing.
TEST_F(EpdProgram, PanelAndBoardFaultsAreOneLineAndTheirOwnStatus) {
  picture("whole.png", kLandscapeWidth, kGlassRows);
  struct Case {
    const char *fault;
    // 4 when the board cannot be set up, 3 when the board works but the panel's busy line does not
    // behave.
    int status;
    const char *said;
    // Listed for each fault, since not every command can notice every fault.
    std::vector<const char *> commands;
  } cases[] = {
      {"setup-fails",
       4,
       "the board library could not be set up; ",
       {"show whole.png", "clear", "sleep"}},
      // Sleep starts no refresh: nothing tells a missing panel there.
      {"no-panel",
       3,
       "the panel did not answer: its busy line never rose; check its power",
       {"show whole.png", "clear"}},
      {"busy-stuck",
       3,
       "the panel's busy line stayed high; check the BUSY wire",
       {"show whole.png", "clear", "sleep"}},
  };
  for (const Case &c : cases) {
    for (const char *words : c.commands) {
      SCOPED_TRACE(std::string(c.fault) + " " + words);
      // A fresh folder for each run, so that the protocol log read below holds nothing from an
      // earlier command.
      std::system(("rm -rf '" + output_ + "'").c_str());
      const CommandResult run = epd(words, std::string("EPD_EMU_FAULT=") + c.fault);
      EXPECT_EQ(run.exitCode, c.status);
      const std::string line = epdLine(run.output);
      EXPECT_NE(line.find(c.said), std::string::npos) << run.output;
      EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line: " << line;
      if (c.status == 4) {
        // The log marks a command byte sent to the panel this way; with the board not set up there
        // must be none.
        EXPECT_EQ(fileText(output_ + "/protocol.log").find("] 0x"), std::string::npos)
            << "a command reached the panel";
      }
    }
  }
  // A failed show leaves nothing known to update.
  ASSERT_EQ(epd("show whole.png").exitCode, 0);
  // The good show before it gives the failed one a record to spoil. Without that, the text below
  // would be refused merely because nothing had been shown, and the check would prove nothing.
  EXPECT_EQ(epd("show whole.png", "EPD_EMU_FAULT=no-panel").exitCode, 3);
  EXPECT_EQ(epd("text 1 --at 8,8").exitCode, 1);
}

// Another run holds the output folder (the demo, idling after its script):
// epd stops before it sends anything, naming the holder, instead of driving
// a panel whose pictures nobody would see.
TEST_F(EpdProgram, AFolderInUseByAnotherRunIsABoardFault) {
  picture("whole.png", kLandscapeWidth, kGlassRows);
  const std::string demoErrors = folder_ + "/demo.stderr";
  // The shell puts the demo in the background and returns at once; its process number goes to a
  // file so that it can be stopped later. It is given the same output folder as epd's runs.
  ASSERT_EQ(std::system(("EPD_EMU_PACING=instant EPD_EMU_OUTPUT='" + output_ + "' " +
                         EPD_TEST_EMULATOR + " '" + EPD_DEMO_PROGRAM + "' >/dev/null 2>'" +
                         demoErrors + "' & echo $! > '" + folder_ + "/demo.pid'")
                            .c_str()),
            0);
  // The demo must have finished its own refreshes first. A picture it added between the two
  // listings would look like one made by epd.
  waitForText(demoErrors, "idling until stopped", std::chrono::seconds(60));
  // Keeps the names of glass pictures and sorts them, so that the two listings compare equal
  // whatever order the folder is read in and whatever else is in it.
  const auto glassPictures = [this] {
    std::vector<std::string> files = outputFiles();
    files.erase(
        std::remove_if(files.begin(), files.end(),
                       [](const std::string &name) { return name.rfind("glass-", 0) != 0; }),
        files.end());
    std::sort(files.begin(), files.end());
    return files;
  };
  const std::vector<std::string> demoPictures = glassPictures();
  const CommandResult run = epd("show whole.png");
  const std::vector<std::string> picturesAfter = glassPictures();
  // Stopped after the second listing, so nothing the demo writes on its way out is counted, and
  // before the checks, so that it is gone whatever they find.
  std::system(("kill $(cat '" + folder_ + "/demo.pid')").c_str());
  EXPECT_EQ(run.exitCode, 4) << run.output;
  // Compared up to the opening of the bracket, because the process number after it differs from
  // run to run.
  EXPECT_EQ(epdLine(run.output)
                .rfind("epd show: the board cannot reach the panel: the emulator's "
                       "output folder " +
                           output_ + " is in use by " +
                           processNameOf(EPD_DEMO_PROGRAM, EPD_TEST_EMULATOR) + " (pid ",
                       0),
            0u)
      << run.output;
  EXPECT_EQ(picturesAfter, demoPictures) << "the second run refreshed the panel";
}

}  // namespace
