// The Linux backend on the fake kernel: kernel calls per frame in both
// chip-select modes, and the processor time of the driver's wait through a
// refresh. Times spent in the fake say nothing of a Pi; the counts do.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>

#include "2in13_epd.h"
#include "console_silenced.h"
#include "driver/2in13_epd_commands.h"
#include "fake_devices.h"
#include "fake_kernel.h"
#include "pin_map.h"
#include "wiringPi.h"

namespace {

using tests::FakeDevices;
using tests::FakeKernel;
using tests::kSpiDriverChipSelect;

constexpr std::chrono::milliseconds kRefresh(200);

unsigned lineOf(int pin) { return static_cast<unsigned>(linux_board::broadcomGpioOf(pin)); }

void startPanel(FakeKernel &kernel, bool kernelChipSelect) {
  if (kernelChipSelect) kernel.heldLines[lineOf(PIN_CS)] = kSpiDriverChipSelect;
  bench::ConsoleSilenced silencedOutput;
  bench::ConsoleSilenced silencedErrors(STDERR_FILENO);
  EPD_GPIO_Init();
  digitalWrite(PIN_CS, HIGH);  // says once that chip select is the kernel's
}

// Range 0: chip select by hand (the overlay that frees it); 1: the kernel's.
void BM_FrameWriteKernelCalls(benchmark::State &state) {
  FakeKernel kernel;
  FakeDevices devices(kernel, std::filesystem::temp_directory_path().string() + "/");
  startPanel(kernel, state.range(0) == 1);
  std::array<std::uint8_t, EPD_FRAME_BYTES> frame{};
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i);
  double calls = 0;
  double messages = 0;
  for (auto _ : state) {
    kernel.calls.clear();
    kernel.spiMessages = 0;
    kernel.wire.clear();
    Epaper_Write_Command(driver::kWriteShownMemory);
    for (std::uint8_t byte : frame) Epaper_Write_Data(byte);
    millis();  // sends what is still queued
    calls = static_cast<double>(kernel.calls.size());
    messages = kernel.spiMessages;
  }
  state.counters["kernel_calls"] = calls;
  state.counters["spi_messages"] = messages;
  state.SetLabel(state.range(0) == 1 ? "kernel chip select" : "chip select by hand");
}
BENCHMARK(BM_FrameWriteKernelCalls)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Wall time is the refresh; CPU is what the waiting thread spent of it.
void BM_BusyWaitThroughRefresh(benchmark::State &state) {
  FakeKernel kernel;
  FakeDevices devices(kernel, std::filesystem::temp_directory_path().string() + "/");
  startPanel(kernel, false);
  for (auto _ : state) {
    kernel.fallAfter(lineOf(PIN_BUSY), kRefresh);
    Epaper_READBUSY();
  }
  state.counters["refresh_ms"] = static_cast<double>(kRefresh.count());
}
BENCHMARK(BM_BusyWaitThroughRefresh)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
