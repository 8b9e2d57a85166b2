// Where the host keeps its state of the panel: the record and the grey levels
// written by earlier versions are only found again if the folder and the
// file names stay exactly these.
#include "state/state_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace {

struct Environment {
  const char *state;  // nullptr: unset
  const char *home;
  const char *place;
  const char *ending;
  const char *file;
};

// setenv needs a real string, so null has to go to unsetenv. The final 1 overwrites what the
// previous case left behind.
void setOrUnset(const char *name, const char *value) {
  if (value == nullptr) {
    unsetenv(name);
  } else {
    setenv(name, value, 1);
  }
}

TEST(StateFolder, PlaceFilesKeepTheirNamesAndFolder) {
  // A relative XDG_STATE_HOME is passed over for HOME, and with no absolute path in either the
  // name is empty. Slashes, colons and spaces each become an underscore, so "a/../b" turns into
  // the plain file name "a_.._b" and cannot climb out of the folder.
  const Environment cases[] = {
      {"/s", "/h", "emulator:/tmp/out dir", ".record", "/s/epaper/emulator__tmp_out_dir.record"},
      {"/s", "/h", "spidev0.0-gpio", ".grey-levels", "/s/epaper/spidev0.0-gpio.grey-levels"},
      {"relative", "/h", "a/../b", ".grey-shown", "/h/.local/state/epaper/a_.._b.grey-shown"},
      {nullptr, "/h", "Zz9", ".record", "/h/.local/state/epaper/Zz9.record"},
      {nullptr, "relative", "p", ".record", ""},
      {nullptr, nullptr, "p", ".record", ""},
  };
  for (const Environment &given : cases) {
    setOrUnset("XDG_STATE_HOME", given.state);
    setOrUnset("HOME", given.home);
    EXPECT_EQ(state::placeFile(given.place, given.ending), given.file) << given.place;
  }
}

TEST(StateFolder, MakesTheFolderAndThoseAboveItForTheUserAlone) {
  // A writable array, because mkdtemp puts the name it chose in place of the X's.
  char base[] = "/tmp/state_folder_test.XXXXXX";
  ASSERT_NE(mkdtemp(base), nullptr);
  // Neither of the two levels exists yet, so one call has to make both.
  const std::string folder = std::string(base) + "/state/epaper";
  ASSERT_TRUE(state::makeFolder(folder));
  EXPECT_TRUE(state::makeFolder(folder)) << "a folder already there";
  struct stat status {};
  ASSERT_EQ(stat(folder.c_str(), &status), 0);
  EXPECT_TRUE(S_ISDIR(status.st_mode));
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  // The kernel lets nobody make folders in /proc, so this fails even for root.
  EXPECT_FALSE(state::makeFolder("/proc/state_folder_test/epaper"));
  // Innermost first, since only an empty folder can be removed.
  std::remove(folder.c_str());
  std::remove((std::string(base) + "/state").c_str());
  std::remove(base);
}

}  // namespace
