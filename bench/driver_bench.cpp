// What the driver costs on the emulated panel (instant pacing, no outputs):
// one framed data byte, and one whole frame with its full refresh.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "2in13_epd.h"
#include "2in13_epd_commands.h"
#include "console_silenced.h"
#include "panel_emulator.h"

namespace {

void startInitialisedPanel() {
  epdemu::panel().powerOn(epdemu::Settings{});
  {
    ConsoleSilenced silenced;
    EPD_GPIO_Init();
  }
  EPD_HW_Init();
}

void BM_DataByte(benchmark::State &state) {
  startInitialisedPanel();
  Epaper_Write_Command(epd::kWriteShownMemory);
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

}  // namespace
