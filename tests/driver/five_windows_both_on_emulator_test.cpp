// Five windows twice on the same places, as a clock tick does: the helper that
// also writes the second memory keeps the glass clean on a panel that leaves
// that memory as it was.
#include <gtest/gtest.h>

#include <cstdint>

#include "2in13_epd.h"
#include "epd_part_window.h"
#include "glass_reading.h"
#include "panel_emulator.h"
#include "pictures.h"

namespace {

using emulator::panel;
using emulator::SecondMemoryAfterRefresh;

using FiveWindows = void (*)(unsigned, unsigned, const uint8_t *, unsigned, unsigned,
                             const uint8_t *, unsigned, unsigned, const uint8_t *, unsigned,
                             unsigned, const uint8_t *, unsigned, unsigned, const uint8_t *,
                             unsigned, unsigned);

constexpr unsigned kDigitBytes = 256;
constexpr unsigned kColumn = 32;  // landscape rows 32 to 95

const uint8_t *digit(unsigned d) { return Num + d * kDigitBytes; }

// Five 32-line windows side by side, one line apart from the next's opening line.
void tick(FiveWindows send, const uint8_t *a, const uint8_t *b, const uint8_t *d,
          const uint8_t *e) {
  send(kColumn, 201, a, kColumn, 169, b, kColumn, 137, gImage_numdot, kColumn, 105, d, kColumn, 73,
       e, 32, 64);
}

// "88:88" lights every segment; "10:71" turns most of them white again.
emulator::Frame glassAfterTwoTicks(FiveWindows send, SecondMemoryAfterRefresh secondMemory) {
  emulator::Settings settings;
  settings.secondMemory = secondMemory;
  panel().powerOn(settings);
  EPD_GPIO_Init();
  EPD_HW_Init();
  EPD_SetRAMValue_BaseMap(gImage_basemap);
  tick(send, digit(8), digit(8), digit(8), digit(8));
  tick(send, digit(1), digit(0), digit(7), digit(1));
  return tests::glassFrame();
}

struct Case {
  const char *name;
  FiveWindows send;
  SecondMemoryAfterRefresh secondMemory;
  bool clean;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class FiveWindowsTwice : public testing::TestWithParam<Case> {};

TEST_P(FiveWindowsTwice, ShowTheSecondTickAsAPanelThatKeepsTheShownImageDoes) {
  const emulator::Frame clean =
      glassAfterTwoTicks(EPD_Dis_Part_myself, SecondMemoryAfterRefresh::TakesShownImage);
  const emulator::Frame glass = glassAfterTwoTicks(GetParam().send, GetParam().secondMemory);
  EXPECT_EQ(glass == clean, GetParam().clean);
  if (GetParam().clean && GetParam().send == EPD_Dis_Part_myself_Both) {
    EXPECT_TRUE(panel().memory(emulator::Ram::Previous) == panel().memory(emulator::Ram::Shown));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Driver, FiveWindowsTwice,
    testing::Values(Case{"PanelLeavesTheSecondMemoryStale", EPD_Dis_Part_myself,
                         SecondMemoryAfterRefresh::Untouched, false},
                    Case{"HelperOnAPanelThatLeavesIt", EPD_Dis_Part_myself_Both,
                         SecondMemoryAfterRefresh::Untouched, true},
                    Case{"HelperOnAPanelThatKeepsTheShownImage", EPD_Dis_Part_myself_Both,
                         SecondMemoryAfterRefresh::TakesShownImage, true},
                    // Every tick rewrites all five windows, so the exchange is unseen.
                    Case{"PlainOnAPanelThatSwaps", EPD_Dis_Part_myself,
                         SecondMemoryAfterRefresh::Swapped, true},
                    Case{"HelperOnAPanelThatSwaps", EPD_Dis_Part_myself_Both,
                         SecondMemoryAfterRefresh::Swapped, true},
                    Case{"HelperOnAPanelWithPingPongOff", EPD_Dis_Part_myself_Both,
                         SecondMemoryAfterRefresh::PingPongOption, true}),
    [](const testing::TestParamInfo<Case> &testCase) { return testCase.param.name; });

}  // namespace
