#include "driver/epd_link.h"

#include "2in13_epd.h"
#include "driver/2in13_epd_commands.h"
#include "driver/epd_report_record.h"
#include "wiringPi.h"

namespace driver {

namespace {

constexpr int kInReset = LOW;
constexpr int kOutOfReset = HIGH;
constexpr int kPanelIdle = LOW;

constexpr unsigned int kResetPulseCounts = 10;

// A full refresh takes 2 to 3.5 s; a panel still busy after 10 s is not answering.
constexpr unsigned int kBusyTimeoutMs = 10000;
constexpr const char *kBusyTimeoutLine =
    "ERR:panel busy line still high after 10 s, giving up the wait\r";
// Reads of an idle busy line after a refresh's activation before the panel
// counts as not answering.
constexpr unsigned int kAnswerReads = 100;

}  // namespace

void command(uint8_t code, std::initializer_list<uint8_t> parameters) {
  command(code, parameters.begin(), parameters.size());
}

void command(uint8_t code, const uint8_t *parameters, size_t count) {
  Epaper_Write_Command(code);
  for (size_t i = 0; i < count; ++i) Epaper_Write_Data(parameters[i]);
}

bool waitWhileBusy() {
  const unsigned int startedMs = millis();
  bool sawBusy = false;
  while (digitalRead(PIN_BUSY) != kPanelIdle) {
    sawBusy = true;
    if (millis() - startedMs >= kBusyTimeoutMs) {
      noteFault(EPD_FAULT_BUSY_STUCK);
      consoleLine(kBusyTimeoutLine);
      return true;
    }
  }
  return sawBusy;
}

void resetPulse() {
  digitalWrite(PIN_RST, kInReset);
  delay_xms(kResetPulseCounts);
  digitalWrite(PIN_RST, kOutOfReset);
  delay_xms(kResetPulseCounts);
}

void activate(uint8_t sequence) {
  startActivation(sequence);
  awaitActivation(sequence);
}

void startActivation(uint8_t sequence) {
  command(kDisplayUpdateControl2, {sequence});
  command(kMasterActivation);
}

void awaitActivation(uint8_t sequence) {
  // A loaded waveform may be over before the first read, so only a display counts.
  if (waitWhileBusy() || (sequence & kDisplayStage) == 0) return;
  // A refresh keeps busy high for a large part of a second at the least, but
  // the line may rise a little after the activation: a few more reads tell a
  // late rise, then waited out, from a panel that is not there.
  for (unsigned int read = 0; read < kAnswerReads; ++read) {
    if (digitalRead(PIN_BUSY) != kPanelIdle) {
      waitWhileBusy();
      return;
    }
  }
  noteFault(EPD_FAULT_NO_ANSWER);
}

bool busyLineHigh() { return digitalRead(PIN_BUSY) != kPanelIdle; }

}  // namespace driver
