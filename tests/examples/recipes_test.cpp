// The drawing guide's recipes as a user runs them: each program on the
// emulator shows the picture the guide shows, and the guide's code is the
// code that was built.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "reference_picture.h"
#include "text_files.h"

namespace {

using namespace tests;
struct Recipe {
  const char *name;
  const char *program;
};

constexpr Recipe kRecipes[] = {EPD_RECIPES};

TEST(DrawingRecipes, EachShowsTheGuidesPicture) {
  for (const Recipe &recipe : kRecipes) {
    SCOPED_TRACE(recipe.name);
    char pattern[] = "/tmp/epd-recipe-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    // A program built for another processor runs under the build's emulator.
    const std::string command = "EPD_EMU_PACING=instant EPD_EMU_OUTPUT='" + folder + "' " +
                                EPD_TEST_EMULATOR + " '" + recipe.program + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    support::GrayPicture glass;
    ASSERT_TRUE(support::readGrayPng(folder + "/glass-001-full.png", glass));
    const std::string name = std::string("recipe-") + recipe.name;
    EXPECT_EQ(
        differenceFromReference(glass, EPD_DOCS_DIR "/" + name + ".png", EPD_TEST_OUTPUT_DIR, name,
                                "Run: cmake --preset default && cmake --build --preset default "
                                "--target recipe_pictures"),
        "");
    std::system(("rm -rf '" + folder + "'").c_str());
  }
}

TEST(DrawingRecipes, TheGuideShowsTheirCodeAsBuilt) {
  const std::string guide = fileText(EPD_DOCS_DIR "/drawing.md");
  for (const char *source :
       {"recipe.h", "recipe_main.c", "text.c", "frame.c", "picture.c", "weather.c"}) {
    const std::string code = fileText(std::string(EPD_RECIPE_SOURCES "/") + source);
    ASSERT_FALSE(code.empty()) << source;
    EXPECT_NE(guide.find("```c\n" + code + "```\n"), std::string::npos)
        << "docs/drawing.md does not show examples/drawing/" << source << " as it is";
  }
}

}  // namespace
