// A program written for another panel of the family, run as a process with
// the emulator's settings from the environment: it writes a picture for the
// panel its first argument names and shows it with a full refresh, or, with
// "nothing" after the name, only sets the board up.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "board_framing.h"
#include "panel_driving.h"
#include "panel_writer.h"

namespace {

constexpr std::uint8_t kWriteShown = 0x24;
constexpr std::uint8_t kFullRefresh = 0xF7;
constexpr int kUsage = 2;

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) return kUsage;
  const tests::PanelShape *shape = nullptr;
  for (const tests::PanelShape &known : tests::familyShapes()) {
    if (std::strcmp(argv[1], known.model) == 0) shape = &known;
  }
  if (!shape) return kUsage;
  support::board_framing::setUpBoard();
  tests::waitWhileBusy();
  if (argc > 2 && std::strcmp(argv[2], "nothing") == 0) return 0;
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(shape->bytesPerLine() * shape->lines));
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 7);
  tests::writeFrame(*shape, kWriteShown, frame);
  tests::activate(kFullRefresh);
  return 0;
}
