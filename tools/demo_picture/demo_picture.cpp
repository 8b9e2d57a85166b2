#include "demo_picture.h"

#include "demo/demo.h"
#include "glass_render.h"
#include "panel_emulator.h"

namespace {

constexpr int kReadmeScale = 3;
constexpr std::size_t kScriptRefreshes = 3;
constexpr std::size_t kTestScreenRefresh = 1;

}  // namespace

epd::GrayPicture demoScreenPicture() {
  epdemu::panel().powerOn(epdemu::Settings{});
  Demo_Run();
  const std::vector<epdemu::RefreshRecord> &refreshes = epdemu::panel().refreshes();
  if (refreshes.size() != kScriptRefreshes) return {};
  return epdemu::renderGlass(refreshes[kTestScreenRefresh].glass, kReadmeScale);
}
