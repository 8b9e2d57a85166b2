// What the driver costs on the emulated panel (instant pacing, no outputs):
// one framed data byte, one whole frame with its full refresh, and one clock
// digit's window with its partial refresh.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "2in13_epd.h"
#include "console_silenced.h"
#include "driver/2in13_epd_commands.h"
#include "epd_part_window.h"
#include "panel_emulator.h"

namespace {

void startInitialisedPanel() {
  emulator::panel().powerOn(emulator::Settings{});
  {
    bench::ConsoleSilenced silenced;
    EPD_GPIO_Init();
  }
  EPD_HW_Init();
}

void BM_DataByte(benchmark::State &state) {
  startInitialisedPanel();
  Epaper_Write_Command(driver::kWriteShownMemory);
  std::uint8_t value = 0;
  for (auto _ : state) Epaper_Write_Data(value++);
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations());
}
BENCHMARK(BM_DataByte);

void BM_FullFrameWithRefresh(benchmark::State &state) {
  startInitialisedPanel();
  std::array<std::uint8_t, EPD_FRAME_BYTES> frame{};
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i);
  for (auto _ : state) EPD_WhiteScreen_ALL(frame.data());
  state.SetBytesProcessed(state.iterations() * EPD_FRAME_BYTES);
}
BENCHMARK(BM_FullFrameWithRefresh)->Unit(benchmark::kMicrosecond);

// A 48 x 24 landscape window (144 bytes) from a drawn frame; virtual_ms is how
// long one update holds the caller on a board, the modelled refresh included.
void BM_PartialWindowWithRefresh(benchmark::State &state) {
  startInitialisedPanel();
  std::array<std::uint8_t, EPD_FRAME_BYTES> frame{};
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i);
  EPD_SetRAMValue_BaseMap(frame.data());
  const std::uint64_t startNs = emulator::panel().nowNs();
  for (auto _ : state) EPD_Dis_Part_Rect(frame.data(), {30, 16, 48, 24});
  state.counters["virtual_ms"] =
      static_cast<double>(emulator::panel().nowNs() - startNs) / 1e6 / state.iterations();
}
BENCHMARK(BM_PartialWindowWithRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
