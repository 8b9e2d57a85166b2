// Reads the input as settings from the environment, then a program of board
// calls run against the emulated panel, with every output written into a
// temporary folder: no input may crash it or reach outside its memories.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "board_framing.h"
#include "panel_emulator.h"
#include "panel_wiring.h"
#include "wiringPi.h"
#include "wiringPiSPI.h"

namespace {

// The panel's pins first, so that most calls reach it, then one it is not on.
constexpr int kPins[] = {PIN_CS, PIN_RST, PIN_DC, PIN_BUSY, 3};
// Long enough for a whole frame and more, bounded so that one input stays fast.
constexpr int kLongestRun = 6000;
constexpr int kLongestBusyPoll = 20000;

class Input {
 public:
  Input(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
  int pin() { return kPins[next() % (sizeof kPins / sizeof kPins[0])]; }

 private:
  const std::uint8_t *data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

void step(Input &in, std::vector<unsigned char> &buffer) {
  switch (in.next() % 12) {
    case 0:
      digitalWrite(in.pin(), in.next() & 1);
      break;
    case 1:
      digitalRead(in.pin());
      break;
    case 2: {
      buffer.assign(in.next() % 64, 0);
      for (auto &b : buffer) b = in.next();
      wiringPiSPIDataRW(in.next() % 4 == 0 ? 1 : 0, buffer.data(), static_cast<int>(buffer.size()));
      break;
    }
    case 3:
      delay(in.next() * 20u);
      break;
    case 4:
      millis();
      break;
    case 5:
      pinMode(in.pin(), in.next() & 1);
      break;
    case 6:
      wiringPiSPISetup(in.next() % 3, (in.next() + 1) * 100000);
      break;
    case 7:
      wiringPiSetup();
      break;
    case 8: {
      support::board_framing::framedByte(false, in.next());
      for (int n = in.next() % 6; n > 0; --n) support::board_framing::framedByte(true, in.next());
      break;
    }
    case 9: {
      const std::uint8_t value = in.next();
      const int count = (in.next() << 8 | in.next()) % kLongestRun;
      for (int i = 0; i < count; ++i) support::board_framing::framedByte(true, value);
      break;
    }
    case 10: {
      for (int i = 0; i < kLongestBusyPoll && digitalRead(PIN_BUSY) == HIGH; ++i) {
      }
      break;
    }
    case 11: {
      emulator::Faults faults;
      const std::uint8_t bits = in.next();
      faults.setupFails = bits & 1;
      faults.noPanel = bits & 2;
      faults.busyStuckHigh = bits & 4;
      faults.refreshSlowdown = 1 + (bits >> 6);
      emulator::panel().setFaults(faults);
      break;
    }
  }
}

// The folder every input writes into; each run clears the one before.
class OutputFolder {
 public:
  OutputFolder() {
    char pattern[] = "/tmp/epd-emulator-fuzz-XXXXXX";
    if (mkdtemp(pattern)) path_ = pattern;
  }
  ~OutputFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string &path() const { return path_; }

 private:
  std::string path_;
};

constexpr int kMostSettings = 4;
constexpr int kLongestValue = 12;
constexpr int kLargestFuzzedScale = 2;

// A few EPD_EMU_* variables, each named by a byte (one past the known names is
// a misspelt one) with a short value, through the parser; then the outputs
// into the folder, or none, always without real-time pacing.
emulator::Settings settingsFrom(Input &in) {
  static const OutputFolder folder;
  static const std::vector<std::string> names = [] {
    std::vector<std::string> known = emulator::Settings::variableNames();
    known.push_back("EPD_EMU_SCALLE");
    return known;
  }();
  for (const std::string &name : names) unsetenv(name.c_str());
  const int count = in.next() % (kMostSettings + 1);
  for (int i = 0; i < count; ++i) {
    const std::string &name = names[in.next() % names.size()];
    std::string value;
    for (int length = in.next() % (kLongestValue + 1); length > 0; --length) {
      const char c = static_cast<char>(in.next());
      if (c != '\0') value += c;
    }
    setenv(name.c_str(), value.c_str(), 1);
  }
  emulator::Settings settings = emulator::Settings::fromEnvironment();
  settings.outputDir = (in.next() & 1) ? folder.path() : "";
  settings.pacing = emulator::Pacing::Instant;
  // Large pictures only cost time here; every scale is drawn the same way.
  settings.scale = std::min(settings.scale, kLargestFuzzedScale);
  return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  Input in(data, size);
  emulator::panel().powerOn(settingsFrom(in), emulator::Faults::fromEnvironment());
  std::vector<unsigned char> buffer;
  while (!in.empty()) step(in, buffer);
  emulator::panel().flush();
  // Read everything the API offers, so that a bad record shows up here.
  volatile std::uint8_t sink = emulator::panel().memory(emulator::Ram::Shown)[3999];
  sink = sink + emulator::panel().memory(emulator::Ram::Previous)[0] +
         emulator::panel().glass().sources[0];
  for (const auto &line : emulator::panel().protocolLog()) sink = sink + line.text.size();
  for (const auto &warning : emulator::panel().warnings()) sink = sink + warning.text.size();
  return 0;
}
