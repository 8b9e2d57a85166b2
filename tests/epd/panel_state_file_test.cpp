// panel-state.bin: what one run leaves is what the next reads, and anything
// else under the name is refused with a reason rather than guessed at.
#include "panel_state_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "output_names.h"

namespace {

using namespace emulator;

// Fills both memories and the glass with different patterns, so that swapped memories or swapped
// coordinates show up: at x 1, y 0 the shown memory holds 7 and the previous one 1, while at x 0,
// y 1 they hold 1 and 3. Larger values wrap at 256.
PanelSnapshot sampleSnapshot() {
  PanelSnapshot snapshot;
  for (unsigned y = 0; y < kRamLines; ++y) {
    for (unsigned x = 0; x < kRamLineBytes; ++x) {
      snapshot.memories.store(Ram::Shown, x, y, static_cast<std::uint8_t>(x * 7 + y));
      snapshot.memories.store(Ram::Previous, x, y, static_cast<std::uint8_t>(x + y * 3));
    }
  }
  for (std::size_t i = 0; i < snapshot.glass.sources.size(); ++i) {
    // As 31 is odd, any 256 bytes in a row all differ, so a shifted glass does not pass for the
    // right one; byte 9 is 279 - 256 = 23.
    snapshot.glass.sources[i] = static_cast<std::uint8_t>(i * 31);
  }
  snapshot.rest = PanelRest::AsleepKeepingMemory;
  return snapshot;
}

std::string scratchFolder() {
  char pattern[] = "/tmp/epd-state-XXXXXX";
  // EXPECT is used because the function returns a value. There is no fixture here, so each test
  // removes its own folder.
  EXPECT_NE(mkdtemp(pattern), nullptr);
  return pattern;
}

void writeBytes(const std::string &path, const std::string &bytes) {
  // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
  // before the reader opens it. Binary mode keeps them unchanged.
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(PanelStateFile, WhatIsWrittenIsReadBack) {
  const std::string folder = scratchFolder();
  const std::string path = folder + "/" + names::kPanelState;
  const PanelSnapshot written = sampleSnapshot();
  writeBytes(path, encodePanelState(written));
  PanelSnapshot read;
  std::string why;
  ASSERT_EQ(readPanelState(path, read, why), PanelStateRead::Restored) << why;
  EXPECT_EQ(read.rest, written.rest);
  EXPECT_EQ(read.glass.sources, written.glass.sources);
  for (Ram which : {Ram::Shown, Ram::Previous}) {
    for (unsigned y = 0; y < kRamLines; ++y) {
      for (unsigned x = 0; x < kRamLineBytes; ++x) {
        // ASSERT stops at the first byte that differs instead of reporting a whole memory of them.
        ASSERT_EQ(read.memories.at(which, x, y), written.memories.at(which, x, y));
      }
    }
  }
  std::system(("rm -rf '" + folder + "'").c_str());
}

struct BadForm {
  const char *name;
  // Puts the bad form at the path. The makers that alter the good bytes take them by value, so
  // each changes its own copy and the next form starts from good ones again.
  std::function<void(const std::string &path, const std::string &good)> make;
  const char *why;
};

TEST(PanelStateFile, BadFormsAreRefusedWithTheirReason) {
  const std::string good = encodePanelState(sampleSnapshot());
  const BadForm forms[] = {
      {"missing", [](const std::string &, const std::string &) {}, ""},
      {"truncated",
       [](const std::string &path, const std::string &bytes) {
         writeBytes(path, bytes.substr(0, bytes.size() / 2));
       },
       "is truncated"},
      {"one byte changed",
       [](const std::string &path, std::string bytes) {
         // Flipping one bit changes the byte whatever it held. The length and the first bytes stay
         // right, so the checksum is what gives it away.
         bytes[bytes.size() / 2] ^= 0x10;
         writeBytes(path, bytes);
       },
       "is damaged (its checksum does not match)"},
      {"another version",
       [](const std::string &path, std::string bytes) {
         // The checksum is not brought up to date, so the reason expected here also requires the
         // version to be judged before the checksum.
         bytes[8] = 7;
         writeBytes(path, bytes);
       },
       "is version 7; this emulator reads versions 1 and 2"},
      {"another panel size",
       [](const std::string &path, std::string bytes) {
         // The checksum is left stale here as well: the size must be refused before it is
         // compared.
         bytes[16] = 99;
         writeBytes(path, bytes);
       },
       "is for a panel of another size"},
      {"another file",
       [](const std::string &path, const std::string &) { writeBytes(path, "P6\n1 1\n255\nabc"); },
       "is not a panel state file"},
      {"a symlink to a good one",
       [](const std::string &path, const std::string &bytes) {
         // The target is a good state, so a reader that followed the link would restore it; the
         // refusal has to come from the link itself.
         writeBytes(path + ".real", bytes);
         // A failed ASSERT in here leaves only the lambda, not the test, and compiles because the
         // lambda returns nothing.
         ASSERT_EQ(symlink((path + ".real").c_str(), path.c_str()), 0);
       },
       "is a symlink, not a state file"},
      {"a folder",
       [](const std::string &path, const std::string &) {
         ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
       },
       "is not a regular file"},
  };
  for (const BadForm &form : forms) {
    SCOPED_TRACE(form.name);
    // A new folder for each form keeps a file, link or folder made by the one before from standing
    // at the path.
    const std::string folder = scratchFolder();
    const std::string path = folder + "/" + names::kPanelState;
    form.make(path, good);
    PanelSnapshot read;
    std::string why;
    const PanelStateRead result = readPanelState(path, read, why);
    // The form without a reason is the absent file, which has its own result, Missing, apart from
    // the files that are there but unusable.
    if (*form.why == '\0') {
      EXPECT_EQ(result, PanelStateRead::Missing);
    } else {
      EXPECT_EQ(result, PanelStateRead::Unusable);
      EXPECT_EQ(why, form.why);
    }
    std::system(("rm -rf '" + folder + "'").c_str());
  }
}

}  // namespace
