// The host's record of the panel: the host's time from an update to its
// first byte on the wire, and the time to find the region of a change of the
// 250 x 122 glass beside the time its windows then take on the wire (the
// send_us counter, by the emulator's clock at 8 MHz). The search should be a
// small fraction of the send.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "2in13_epd.h"
#include "console_silenced.h"
#include "epd_panel.h"
#include "epd_record.h"
#include "panel_emulator.h"
#include "panel_wiring.h"
#include "wiringPi.h"

namespace {

constexpr std::uint8_t kMasterActivation = 0x20;
constexpr std::uint8_t kWhite = 0xFF;

const EPD_PanelRow &panel213() { return *EPD_Panel_Find("2.13"); }

using Frame = std::vector<std::uint8_t>;

// A glass of text-like ink, and the same with `change` applied.
Frame glass() {
  Frame frame(EPD_Panel_FrameBytes(&panel213()), kWhite);
  for (std::size_t i = 0; i < frame.size(); i += 7) frame[i] = static_cast<std::uint8_t>(i * 37);
  return frame;
}

enum Change { kDigits, kFiveReadings, kWholeGlass };

Frame changed(Change change) {
  Frame frame = glass();
  const int lineBytes = panel213().bytesPerLine;
  const auto ink = [&](int fromLine, int toLine, int fromByte, int toByte) {
    for (int line = fromLine; line < toLine; ++line) {
      for (int byte = fromByte; byte < toByte; ++byte) frame[line * lineBytes + byte] ^= 0x5A;
    }
  };
  switch (change) {
    case kDigits:  // a clock's two digits: 40 columns, 3 bytes of rows
      ink(20, 60, 4, 7);
      break;
    case kFiveReadings:  // five readings across the glass
      for (int i = 0; i < 5; ++i) ink(10 + 48 * i, 30 + 48 * i, 2 * i + 1, 2 * i + 3);
      break;
    case kWholeGlass:
      ink(0, panel213().visibleHeight, 0, lineBytes);
      break;
  }
  return frame;
}

// A fresh emulated panel showing `before`, and its record (kept in the process).
EPD_Record *panelShowing(const Frame &before) {
  emulator::panel().powerOn(emulator::Settings{});
  EPD_Fault_Clear();
  EPD_GPIO_Init();
  EPD_Record *record = EPD_Record_Open(&panel213(), false);
  EPD_Record_Update(record, before.data());
  return record;
}

// The board's time from the update's first SPI byte to its refresh's start.
double sendMicroseconds(const Frame &before, const Frame &after) {
  const bench::ConsoleSilenced quiet;
  EPD_Record *record = panelShowing(before);
  emulator::panel().recordBoardCalls(true);
  EPD_Record_Update(record, after.data());
  emulator::panel().recordBoardCalls(false);
  EPD_Record_Close(record);
  std::uint64_t firstNs = 0;
  std::uint64_t activationNs = 0;
  bool command = false;  // the data/command line low
  for (const emulator::BoardCall &call : emulator::panel().boardCalls()) {
    if (call.type == emulator::BoardCall::Type::DigitalWrite && call.pin == PIN_DC) {
      command = call.value == LOW;
    }
    if (call.type != emulator::BoardCall::Type::SpiTransfer) continue;
    if (firstNs == 0) firstNs = call.atNs;
    const bool activation = command && call.bytes.size() == 1 && call.bytes[0] == kMasterActivation;
    if (activation && activationNs == 0) activationNs = call.atNs;
  }
  return static_cast<double>(activationNs - firstNs) / 1000.0;
}

void BM_RecordFindRegion(benchmark::State &state) {
  const Frame before = glass();
  const Frame after = changed(static_cast<Change>(state.range(0)));
  EPD_LandscapeRect windows[5];
  std::size_t count = 0;
  for (auto _ : state) {
    count = EPD_Record_Changed_Windows(&panel213(), before.data(), after.data(), windows);
    benchmark::DoNotOptimize(windows);
  }
  state.counters["windows"] = static_cast<double>(count);
  state.counters["send_us"] = sendMicroseconds(before, after);
}
BENCHMARK(BM_RecordFindRegion)->ArgName("digits_readings_whole")->DenseRange(kDigits, kWholeGlass);

// The board left failed to set up, the update does all it does before its
// first byte (the record's picture compared, the refresh chosen) and stops
// there, sending nothing.
void BM_RecordUpdateToFirstByte(benchmark::State &state) {
  const Frame before = glass();
  const Frame after = changed(static_cast<Change>(state.range(0)));
  const bench::ConsoleSilenced quiet;
  EPD_Record *record = panelShowing(before);
  emulator::Faults faults;
  faults.setupFails = true;
  emulator::panel().setFaults(faults);
  EPD_Fault_Clear();
  EPD_GPIO_Init();
  for (auto _ : state) {
    benchmark::DoNotOptimize(EPD_Record_Update_Start(record, after.data()));
  }
  EPD_Record_Close(record);
  emulator::panel().setFaults({});
  EPD_Fault_Clear();
}
BENCHMARK(BM_RecordUpdateToFirstByte)
    ->ArgName("digits_readings_whole")
    ->DenseRange(kDigits, kWholeGlass);

}  // namespace
