// What the output tests share: a fresh folder per test, the recorders fed as
// the emulator feeds them, and glass contents built pixel by pixel.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "recorder.h"
#include "recorders.h"
#include "text_files.h"

namespace tests {

// An empty folder named after the running test.
std::string freshFolder();

// A glass showing white everywhere, with nothing hidden shifted.
emulator::Glass whiteGlass(int firstVisibleColumn = 0);
void paintBlack(emulator::Glass &glass, int line, int column);

emulator::RefreshRecord refreshOf(emulator::RefreshKind kind, std::uint8_t updateControl2,
                                  std::uint64_t startNs, std::uint64_t endNs,
                                  const emulator::Glass &glass = whiteGlass());

// A command with its parameters, as the model logs it.
emulator::CommandEvent commandOf(std::uint64_t atNs, std::uint8_t code,
                                 std::initializer_list<std::uint8_t> parameters = {});

// Every recorder that makeRecorders gives, each told every event.
class Outputs {
 public:
  explicit Outputs(const emulator::Settings &settings)
      : recorders_(emulator::makeRecorders(settings)) {}

  std::size_t count() const { return recorders_.size(); }
  void lineChanged(std::uint64_t atNs, emulator::Line line, bool high);
  void spiByte(std::uint64_t startNs, std::uint8_t dataOut, std::uint32_t clockHz);
  void logged(const emulator::ProtocolEvent &event);
  void warned(const emulator::WarningEvent &warning);
  void refreshed(const emulator::RefreshRecord &refresh);
  void flush();
  void runEnded(std::uint64_t atNs);

 private:
  std::vector<std::unique_ptr<emulator::Recorder>> recorders_;
  int refreshes_ = 0;
};

// The links of the folder's pages to files that are not there, as
// "index.html -> glass-002-full.png".
std::vector<std::string> missingLinks(const std::string &folder);

emulator::Settings settingsFor(const std::string &folder, bool trace = false, int scale = 1);

}  // namespace tests
