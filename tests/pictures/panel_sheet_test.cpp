// The committed sheet of panels shows the demonstration screen as every
// panel's emulated glass shows it now.
#include "panel_sheet.h"

#include <gtest/gtest.h>

#include "reference_picture.h"

namespace {

using namespace tests;

TEST(PanelSheet, CommittedSheetShowsEveryPanelsGlassNow) {
  EXPECT_EQ(
      differenceFromReference(
          tools::panel_sheet::panelSheet(), EPD_PANELS_PNG, EPD_TEST_OUTPUT_DIR, "panels",
          "Run: cmake --preset default && cmake --build --preset default --target panels_sheet"),
      "");
}

}  // namespace
