// The whole demo script (three full frames, their refreshes and pauses) on the
// emulated panel in instant pacing, without outputs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "demo.h"
#include "panel_emulator.h"

namespace {

// The script's console lines would otherwise mix with the benchmark's report.
class ConsoleSilenced {
 public:
  ConsoleSilenced() : saved_(dup(STDOUT_FILENO)) {
    std::fflush(stdout);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    close(nowhere);
  }
  ~ConsoleSilenced() {
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

void BM_DemoScript(benchmark::State &state) {
  double virtualSeconds = 0;
  {
    ConsoleSilenced silenced;
    for (auto _ : state) {
      epdemu::panel().powerOn(epdemu::Settings{});
      Demo_Run();
      virtualSeconds = static_cast<double>(epdemu::panel().nowNs()) / 1e9;
    }
  }
  state.counters["virtual_s"] = virtualSeconds;
}
BENCHMARK(BM_DemoScript)->Unit(benchmark::kMillisecond);

}  // namespace
