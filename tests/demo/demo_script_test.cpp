// The demo script's order of steps, as a recording board sees it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "console_capture.h"
#include "demo/demo.h"
#include "fake_board.h"
#include "golden_sequences.h"
#include "wire_view.h"

namespace {

using namespace tests;
using testing::ElementsAre;

// The stream cut at each pause: what came before the first, between each two,
// and after the last.
std::vector<Tokens> phasesBetweenPauses(const Tokens &tokens) {
  std::vector<Tokens> phases(1);
  for (const std::string &token : tokens) {
    phases.back().push_back(token);
    if (token.rfind("delay(", 0) == 0) phases.emplace_back();
  }
  return phases;
}

TEST(DemoScript, WhiteFrameTestScreenWhiteFrameEachFollowedBySleepAndAPause) {
  freshBoard();
  EXPECT_THAT(consoleLinesOf(Demo_Run),
              ElementsAre("2.13inch epaper demo\r", "Init gpio for wiringpi\r"));

  const std::string whiteAndSleep =
      std::string(kFullInitGolden) + " " + kWhiteFrameGolden + " " + kDeepSleepGolden;
  const std::vector<Tokens> phases = phasesBetweenPauses(wireView(fakeBoard().calls));
  ASSERT_EQ(phases.size(), 4u) << "three pauses";
  EXPECT_TRUE(
      sameStream(phases[0], golden("setup() pinMode(10,1) pinMode(0,1) pinMode(6,1) pinMode(5,0) "
                                   "pull(5,1) spiSetup(0,8000000) " +
                                   whiteAndSleep + " delay(3000)")));
  // phases[1] is the demonstration screen, drawn by the drawing library; it
  // ends with the second pause.
  EXPECT_EQ(phases[1].back(), "delay(3000)");
  EXPECT_TRUE(sameStream(phases[2], golden(whiteAndSleep + " delay(2000)")));
  EXPECT_TRUE(phases[3].empty()) << "nothing after the last pause";
}

}  // namespace
