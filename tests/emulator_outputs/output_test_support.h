// What the output tests share: a fresh folder per test, the recorders fed as
// the emulator feeds them, and glass contents built pixel by pixel.
#ifndef EPD_TESTS_EMULATOR_OUTPUTS_OUTPUT_TEST_SUPPORT_H
#define EPD_TESTS_EMULATOR_OUTPUTS_OUTPUT_TEST_SUPPORT_H

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "recorder.h"
#include "recorders.h"
#include "text_files.h"

namespace epd_test {

// An empty folder named after the running test.
std::string freshFolder();

// A glass showing white everywhere, with nothing hidden shifted.
epdemu::Glass whiteGlass(int firstVisibleColumn = 0);
void paintBlack(epdemu::Glass &glass, int line, int column);

epdemu::RefreshRecord refreshOf(epdemu::RefreshKind kind, std::uint8_t updateControl2,
                                std::uint64_t startNs, std::uint64_t endNs,
                                const epdemu::Glass &glass = whiteGlass());

// A command with its parameters, as the model logs it.
epdemu::CommandEvent commandOf(std::uint64_t atNs, std::uint8_t code,
                               std::initializer_list<std::uint8_t> parameters = {});

// Every recorder that makeRecorders gives, each told every event.
class Outputs {
 public:
  explicit Outputs(const epdemu::Settings &settings)
      : recorders_(epdemu::makeRecorders(settings)) {}

  std::size_t count() const { return recorders_.size(); }
  void lineChanged(std::uint64_t atNs, epdemu::Line line, bool high);
  void spiByte(std::uint64_t startNs, std::uint8_t dataOut, std::uint32_t clockHz);
  void logged(const epdemu::ProtocolEvent &event);
  void warned(const epdemu::WarningEvent &warning);
  void refreshed(const epdemu::RefreshRecord &refresh);
  void flush();
  void runEnded(std::uint64_t atNs);

 private:
  std::vector<std::unique_ptr<epdemu::Recorder>> recorders_;
  int refreshes_ = 0;
};

// The links of the folder's pages to files that are not there, as
// "index.html -> glass-002-full.png".
std::vector<std::string> missingLinks(const std::string &folder);

epdemu::Settings settingsFor(const std::string &folder, bool trace = false, int scale = 1);

}  // namespace epd_test

#endif
