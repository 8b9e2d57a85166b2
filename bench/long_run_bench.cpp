// A long program run with every output on: the heap it holds and the time each
// refresh costs must stay flat however many refreshes came before.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "board_framing.h"
#include "console_silenced.h"
#include "panel_emulator.h"
#include "panel_wiring.h"
#include "wiringPi.h"

namespace {

constexpr unsigned char kWriteShownMemory = 0x24;
constexpr unsigned char kUpdateControl2 = 0x22;
constexpr unsigned char kPartialSequence = 0xFF;
constexpr unsigned char kMasterActivation = 0x20;
constexpr int kFrameBytes = 4000;
// Enough refreshes to fill several index pages before measuring from.
constexpr int kWarmUpRefreshes = 120;

void partialRefresh(int round) {
  support::board_framing::command(kWriteShownMemory);
  for (int i = 0; i < kFrameBytes; ++i)
    support::board_framing::framedByte(true, static_cast<unsigned char>(i + round));
  support::board_framing::command(kUpdateControl2, {kPartialSequence});
  support::board_framing::command(kMasterActivation);
  while (digitalRead(PIN_BUSY) == HIGH) {
  }
}

std::size_t heapInUse() { return mallinfo2().uordblks; }

// As a program run keeps its records: only the latest of each. The argument is
// the picture scale (3 is a program run's default).
void BM_EmulatorLongRunPerRefresh(benchmark::State &state) {
  const std::string dir =
      (std::filesystem::temp_directory_path() / "epd-emulator-bench-long-run").string();
  std::filesystem::remove_all(dir);
  emulator::Settings settings;
  settings.outputDir = dir;
  settings.scale = static_cast<int>(state.range(0));
  settings.keepRecords = false;
  bench::ConsoleSilenced quiet(STDERR_FILENO);
  emulator::panel().powerOn(settings);
  support::board_framing::setUpBoard();
  int round = 0;
  for (; round < kWarmUpRefreshes; ++round) partialRefresh(round);
  const std::size_t heapBefore = heapInUse();
  for (auto _ : state) partialRefresh(round++);
  const double refreshes = static_cast<double>(state.iterations());
  state.counters["heap_growth_bytes_per_refresh"] =
      (static_cast<double>(heapInUse()) - static_cast<double>(heapBefore)) / refreshes;
  state.counters["refreshes"] = round;
  emulator::panel().powerOn({});
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EmulatorLongRunPerRefresh)
    ->Arg(1)
    ->Arg(3)
    ->Iterations(2000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
