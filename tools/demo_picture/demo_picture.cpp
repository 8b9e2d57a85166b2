/*
 * Runs the demo script on the shared emulated panel and renders the glass recorded at one of its
 * refreshes.
 */
#include "demo_picture.h"

#include "demo/demo.h"
#include "glass_render.h"
#include "panel_emulator.h"

namespace tools::demo_picture {

namespace {

constexpr int kReadmeScale = 3;
constexpr std::size_t kScriptRefreshes = 3;
constexpr std::size_t kTestScreenRefresh = 1;

}  // namespace

support::GrayPicture demoScreenPicture() {
  emulator::panel().powerOn(emulator::Settings{});
  Demo_Run();
  const std::vector<emulator::RefreshRecord> &refreshes = emulator::panel().refreshes();
  // An exact count keeps the index below in range and pointing at the intended screen.
  if (refreshes.size() != kScriptRefreshes) return {};
  return emulator::renderGlass(refreshes[kTestScreenRefresh].glass, kReadmeScale);
}

}  // namespace tools::demo_picture
