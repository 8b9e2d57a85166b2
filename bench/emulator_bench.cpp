// Wire bytes per second through the board calls into the emulated panel,
// framed as the driver frames them: one chip-select frame per byte.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "board_framing.h"
#include "panel_emulator.h"
#include "panel_wiring.h"
#include "wiringPi.h"

namespace {

constexpr unsigned char kWriteShownMemory = 0x24;

void setUpBoard(const emulator::Settings &settings) {
  emulator::panel().powerOn(settings);
  support::board_framing::setUpBoard();
  // Polls without a timeout until the busy pin drops; only then is the command sent.
  while (digitalRead(PIN_BUSY) == HIGH) {
  }
  // Sent once here, so the timed loop holds nothing but data bytes.
  support::board_framing::command(kWriteShownMemory);
}

void sendFrames(benchmark::State &state) {
  for (auto _ : state) {
    // Many frames per pass keep the loop's own cost small. The counters below repeat the 4000 and
    // must change with it; the cast makes the values cycle through 0 to 255.
    for (int i = 0; i < 4000; ++i)
      support::board_framing::framedByte(true, static_cast<unsigned char>(i));
  }
  state.SetItemsProcessed(state.iterations() * 4000);
  state.counters["bytes_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()) * 4000,
                                                     benchmark::Counter::kIsRate);
}

void BM_EmulatorWireBytes(benchmark::State &state) {
  setUpBoard({});
  sendFrames(state);
}
BENCHMARK(BM_EmulatorWireBytes);

void BM_EmulatorWireBytesWithTrace(benchmark::State &state) {
  const std::string dir =
      (std::filesystem::temp_directory_path() / "epd-emulator-bench-trace").string();
  emulator::Settings settings;
  settings.outputDir = dir;
  settings.trace = true;
  setUpBoard(settings);
  sendFrames(state);
  emulator::panel().flush();
  // Replaces the settings that name the trace directory before it is deleted, outside the timed
  // loop like the flush.
  emulator::panel().powerOn({});
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EmulatorWireBytesWithTrace);

}  // namespace
