// The built clock program as a user runs it: the README's pictures are the
// glass pictures of its run, and words it does not take are refused.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "reference_picture.h"

namespace {

using namespace epd_test;
struct Picture {
  const char *docsName;
  const char *glassName;
};

constexpr Picture kPictures[] = {EPD_CLOCK_PICTURES};

int exitStatusOf(const std::string &command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ClockProgram, TheReadmePicturesAreThoseOfItsRun) {
  char pattern[] = "/tmp/epd-clock-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  // A program built for another processor runs under the build's emulator.
  const std::string command = "EPD_EMU_PACING=instant EPD_EMU_OUTPUT='" + folder + "' " +
                              EPD_TEST_EMULATOR + " '" + EPD_CLOCK_PROGRAM + "' " +
                              EPD_CLOCK_PICTURE_ARGS + " >/dev/null 2>&1";
  ASSERT_EQ(exitStatusOf(command), 0) << command;
  for (const Picture &picture : kPictures) {
    SCOPED_TRACE(picture.docsName);
    epd::GrayPicture glass;
    ASSERT_TRUE(epd::readGrayPng(folder + "/" + picture.glassName + ".png", glass));
    EXPECT_EQ(
        differenceFromReference(glass, std::string(EPD_DOCS_DIR "/") + picture.docsName + ".png",
                                EPD_TEST_OUTPUT_DIR, picture.docsName,
                                "Run: cmake --build build/default --target clock_pictures"),
        "");
  }
  std::system(("rm -rf '" + folder + "'").c_str());
}

TEST(ClockProgram, RefusesWhatItDoesNotTakeWithItsUsage) {
  for (const char *words : {"--ticks", "--ticks -1", "--ticks 86401", "--ticks 3x",
                            "--start 2026-02-30T00:00:00", "--seconds 3", "12"}) {
    SCOPED_TRACE(words);
    const std::string command = std::string("EPD_EMU_OUTPUT=none ") + EPD_TEST_EMULATOR + " '" +
                                EPD_CLOCK_PROGRAM + "' " + words + " 2>&1 >/dev/null";
    FILE *pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string errors;
    char chunk[256];
    while (fgets(chunk, sizeof chunk, pipe)) errors += chunk;
    const int status = pclose(pipe);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
    EXPECT_EQ(errors.rfind("usage: epd_clock [--ticks N] [--start YYYY-MM-DDTHH:MM:SS]\n", 0), 0u)
        << errors;
  }
}

}  // namespace
