// What the recorders are told: line levels, bytes with their timing and
// refreshes, in time order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "panel_driving.h"
#include "panel_emulator.h"
#include "wiringPi.h"
#include "wiringPiSPI.h"

namespace {

using namespace tests;
using emulator::Line;
using emulator::panel;

struct Event {
  std::uint64_t startNs;
  std::uint64_t endNs;  // a byte lasts its eight clock periods
  std::string what;
};

class EventList : public emulator::Recorder {
 public:
  explicit EventList(std::vector<Event> &events) : events_(events) {}
  void lineChanged(std::uint64_t atNs, Line line, bool high) override {
    events_.push_back({atNs, atNs, lineName(line) + (high ? " high" : " low")});
  }
  void spiByte(std::uint64_t startNs, std::uint8_t value, std::uint32_t clockHz) override {
    events_.push_back(
        {startNs, startNs + 8'000'000'000ull / clockHz, "byte " + std::to_string(value)});
  }
  void refreshed(const emulator::RefreshRecord &record) override {
    events_.push_back({record.endNs, record.endNs, "refreshed"});
  }

 private:
  static std::string lineName(Line line) {
    switch (line) {
      case Line::ChipSelect:
        return "cs";
      case Line::DataCommand:
        return "dc";
      case Line::Reset:
        return "reset";
      case Line::Busy:
        return "busy";
      default:
        return "other";
    }
  }
  std::vector<Event> &events_;
};

TEST(RecorderEvents, LevelsAndBytesArriveInTimeOrderEvenWhenBusyDropsMidByte) {
  std::vector<Event> events;
  powerOnAndSetUp();
  waitWhileBusy();
  panel().attachRecorder(std::make_unique<EventList>(events));
  command(0x22, {0xF7});
  command(0x20);
  delay(3499);                // the full refresh takes 3.5 s
  wiringPiSPISetup(0, 1000);  // an 8 ms byte, across the refresh's end
  data(0xAB);

  // The trace is drawn from the line and byte events: each must start after
  // the one before it has ended.
  std::vector<std::string> lines;
  const Event *previousOnWire = nullptr;
  for (const Event &event : events) {
    lines.push_back(event.what);
    if (event.what == "refreshed") continue;
    if (previousOnWire) {
      EXPECT_GE(event.startNs, previousOnWire->endNs)
          << previousOnWire->what << " then " << event.what;
    }
    previousOnWire = &event;
  }
  const std::vector<std::string> expected = {
      "cs low",  "byte 34", "cs high",  "cs low",    "dc high",   "byte 247",
      "cs high", "cs low",  "dc low",   "byte 32",   "busy high", "cs high",
      "cs low",  "dc high", "byte 171", "refreshed", "busy low",  "cs high"};
  EXPECT_EQ(lines, expected);
}

}  // namespace
