// Wire bytes per second through the board calls into the emulated panel,
// framed as the driver frames them: one chip-select frame per byte.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "panel_emulator.h"
#include "wiringPi.h"
#include "wiringPiSPI.h"

namespace {

constexpr int kChipSelect = 10;
constexpr int kDataCommand = 6;
constexpr int kBusy = 5;
constexpr unsigned char kWriteShownRam = 0x24;

void framedByte(int dataCommandLevel, unsigned char value) {
  digitalWrite(kChipSelect, HIGH);
  digitalWrite(kChipSelect, LOW);
  digitalWrite(kDataCommand, dataCommandLevel);
  wiringPiSPIDataRW(0, &value, 1);
  digitalWrite(kChipSelect, HIGH);
}

void setUpBoard(const epdemu::Settings &settings) {
  epdemu::panel().powerOn(settings);
  wiringPiSetup();
  wiringPiSPISetup(0, 8000000);
  while (digitalRead(kBusy) == HIGH) {
  }
  framedByte(LOW, kWriteShownRam);
}

void sendFrames(benchmark::State &state) {
  for (auto _ : state) {
    for (int i = 0; i < 4000; ++i) framedByte(HIGH, static_cast<unsigned char>(i));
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
  epdemu::Settings settings;
  settings.outputDir = dir;
  settings.trace = true;
  setUpBoard(settings);
  sendFrames(state);
  epdemu::panel().flush();
  epdemu::panel().powerOn({});
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EmulatorWireBytesWithTrace);

}  // namespace
