// The README's table of panels lists the driver's rows, each once, with the
// glass and frame its row gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "epd_panel.h"
#include "text_files.h"

namespace {

using tests::fileText;
using tests::linesOf;

TEST(PanelsTable, TheReadmeListsEveryRowWithItsGlassAndFrame) {
  const std::vector<std::string> lines = linesOf(fileText(EPD_SOURCE_DIR "/README.md"));
  std::size_t listed = 0;
  // Counts lines that look like a panel row, with a first cell in backticks and a × somewhere,
  // whatever name they hold.
  for (const std::string &line : lines)
    listed += line.rfind("| `", 0) == 0 && line.find(" × ") != std::string::npos;
  std::size_t rows = 0;
  // A null row marks the end of the driver's table, so rows ends up as its length.
  for (; EPD_Panel_At(rows) != nullptr; ++rows) {
    const EPD_PanelRow &row = *EPD_Panel_At(rows);
    SCOPED_TRACE(row.name);
    // Height comes before width. Only this prefix is compared, so cells after the controller's
    // name may say anything.
    const std::string start =
        std::string("| `") + row.name + "` | " + std::to_string(row.visibleHeight) + " × " +
        std::to_string(row.visibleWidth) + " | " + std::to_string(EPD_Panel_FrameBytes(&row)) +
        " bytes | " + row.controller->name + " |";
    int found = 0;
    for (const std::string &line : lines) found += line.rfind(start, 0) == 0;
    EXPECT_EQ(found, 1) << "README.md should have one line starting " << start;
  }
  // Once each driver row is found exactly once, a larger listed count means a row with no panel
  // behind it.
  EXPECT_EQ(listed, rows) << "a README row for a panel the driver does not have";
}

}  // namespace
