// The whole demo script (three full frames, their refreshes and pauses) on the
// emulated panel in instant pacing, without outputs.
#include <benchmark/benchmark.h>

#include "console_silenced.h"
#include "demo/demo.h"
#include "panel_emulator.h"

namespace {

void BM_DemoScript(benchmark::State &state) {
  double virtualSeconds = 0;
  {
    bench::ConsoleSilenced silenced;
    for (auto _ : state) {
      emulator::panel().powerOn(emulator::Settings{});
      Demo_Run();
      virtualSeconds = static_cast<double>(emulator::panel().nowNs()) / 1e9;
    }
  }
  state.counters["virtual_s"] = virtualSeconds;
}
BENCHMARK(BM_DemoScript)->Unit(benchmark::kMillisecond);

}  // namespace
