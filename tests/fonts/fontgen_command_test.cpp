// fontgen --from as a user runs it: an option it cannot use is refused before
// anything is written, in one line that says what was wrong and what it takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "external_tool.h"

namespace {

// A BDF font of one blank glyph, and a file that only an outline font reader
// would open: the options are refused before it is.
constexpr char kBdf[] =
    "STARTFONT 2.1\nFONT_ASCENT 4\nFONT_DESCENT 1\n"
    "STARTCHAR A\nENCODING 65\nDWIDTH 4 0\nBBX 0 0 0 0\nBITMAP\nENDCHAR\nENDFONT\n";
constexpr char kOutline[] = "not read\n";

class FontgenCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ + "/tiny.bdf") << kBdf;
    std::ofstream(folder_ + "/face.ttf") << kOutline;
  }

  // Its exit status and what it wrote on standard error.
  tests::CommandResult run(const std::string &arguments) const {
    return tests::runCommand("cd " + tests::shellQuoted(folder_) + " && " + EPD_TEST_EMULATOR +
                             " " + tests::shellQuoted(EPD_FONTGEN) + " " + arguments +
                             " 2>&1 >/dev/null");
  }

  bool wroteAnything() const {
    return std::filesystem::exists(folder_ + "/out.cpp") ||
           std::filesystem::exists(folder_ + "/out.h");
  }

  // One for each test, as ctest runs them side by side.
  const std::string folder_ = std::string(EPD_TEST_OUTPUT_DIR) + "/fontgen_command/" +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name();
};

TEST_F(FontgenCommand, RefusesAnOptionItCannotUseInOneLineOfWhatIsAllowed) {
  constexpr int kUsage = 2;
  struct Case {
    const char *arguments;
    const char *line;
  };
  const Case cases[] = {
      {"--from face.ttf --name Face --size 1e3 out.cpp",
       "fontgen: --size 1e3: the cell height must be a whole number of pixels, 1 to 64\n"},
      {"--from face.ttf --name Face --size 16px out.cpp",
       "fontgen: --size 16px: the cell height must be a whole number of pixels, 1 to 64\n"},
      {"--from face.ttf --name Face --size -5 out.cpp",
       "fontgen: --size -5: the cell height must be a whole number of pixels, 1 to 64\n"},
      {"--from face.ttf --name Face --size 0 out.cpp",
       "fontgen: --size 0: the cell height must be 1 to 64 pixels\n"},
      {"--from face.ttf --name Face --size 65 out.cpp",
       "fontgen: --size 65: the cell height must be 1 to 64 pixels\n"},
      {"--from face.ttf --name Face --size 10000 out.cpp",
       "fontgen: --size 10000: the cell height must be 1 to 64 pixels\n"},
      {"--from face.ttf --name Face --size 99999999999999999999 out.cpp",
       "fontgen: --size 99999999999999999999: the cell height must be 1 to 64 pixels\n"},
      {"--from face.ttf --name Face out.cpp",
       "fontgen: an outline font needs --size, the cell height in pixels (1 to 64)\n"},
      {"--from tiny.bdf --name Tiny --size 0 out.cpp",
       "fontgen: tiny.bdf is a BDF font, drawn at its own size; leave out --size\n"},
      {"--from tiny.bdf --name 12pt out.cpp",
       "fontgen: --name \"12pt\" is not a C identifier; use letters, digits and _, not a digit "
       "first, and no C or C++ keyword\n"},
      {"--from tiny.bdf --name Mono-32 out.cpp",
       "fontgen: --name \"Mono-32\" is not a C identifier; use letters, digits and _, not a "
       "digit first, and no C or C++ keyword\n"},
      {"--from tiny.bdf --name int out.cpp",
       "fontgen: --name \"int\" is not a C identifier; use letters, digits and _, not a digit "
       "first, and no C or C++ keyword\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.arguments);
    SetUp();
    const tests::CommandResult result = run(c.arguments);
    EXPECT_EQ(result.exitCode, kUsage);
    EXPECT_EQ(result.output, c.line);
    EXPECT_FALSE(wroteAnything());
  }
}

TEST_F(FontgenCommand, WritesTheSourceAndHeaderOfAGoodName) {
  const tests::CommandResult result = run("--from tiny.bdf --name Tiny_2 out.cpp");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, "");
  EXPECT_TRUE(std::filesystem::exists(folder_ + "/out.cpp"));
  EXPECT_TRUE(std::filesystem::exists(folder_ + "/out.h"));
}

}  // namespace
