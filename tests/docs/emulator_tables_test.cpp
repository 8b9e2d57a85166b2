// The docs' tables of the emulator's settings and panels are the emulator's
// own tables: README.md lists the settings as the table that reads them,
// docs/emulator-model.md the panels and controllers as their rows; no page
// keeps a settings table of its own beside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "setting_listings.h"
#include "text_files.h"

namespace {

namespace fs = std::filesystem;
using tests::fileText;
using tests::linesOf;

const std::string kReadme = EPD_SOURCE_DIR "/README.md";
const std::string kModelPage = EPD_SOURCE_DIR "/docs/emulator-model.md";

// The block of `page` that starts with the first line of `listing`, as long as
// the listing, or empty when no line starts it.
std::string blockLike(const std::string &page, const std::string &listing) {
  const std::vector<std::string> wanted = linesOf(listing);
  const std::vector<std::string> lines = linesOf(page);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != wanted.front()) continue;
    std::string block;
    for (std::size_t j = i; j < lines.size() && j < i + wanted.size(); ++j)
      block += lines[j] + "\n";
    return block;
  }
  return "";
}

struct Listing {
  const char *what;
  const std::string &page;
  std::string text;
};

TEST(EmulatorTables, TheDocsListThemAsTheEmulatorHoldsThem) {
  const Listing listings[] = {
      {"the settings", kReadme, emulator::settingsTable()},
      {"the panels", kModelPage, emulator::panelsTable()},
      {"where the panels' values come from", kModelPage, emulator::panelSources()},
      {"the controllers", kModelPage, emulator::controllersTable()},
  };
  for (const Listing &listing : listings) {
    EXPECT_EQ(blockLike(fileText(listing.page), listing.text), listing.text)
        << listing.page << " should list " << listing.what << " as:\n"
        << listing.text;
  }
}

// A row that starts with a setting's name belongs to one of the listings.
TEST(EmulatorTables, NoPageKeepsASettingsTableOfItsOwn) {
  std::vector<fs::path> pages = {kReadme};
  for (const fs::directory_entry &entry : fs::directory_iterator(EPD_SOURCE_DIR "/docs")) {
    if (entry.path().extension() == ".md") pages.push_back(entry.path());
  }
  std::vector<std::string> listed;
  for (const std::string &listing : {emulator::settingsTable(), emulator::panelsTable()}) {
    for (const std::string &line : linesOf(listing)) listed.push_back(line);
  }
  for (const fs::path &page : pages) {
    for (const std::string &line : linesOf(fileText(page.string()))) {
      if (line.rfind("| `EPD_EMU_", 0) != 0) continue;
      EXPECT_NE(std::find(listed.begin(), listed.end(), line), listed.end())
          << page.filename() << " keeps a settings row of its own: " << line;
    }
  }
}

}  // namespace
