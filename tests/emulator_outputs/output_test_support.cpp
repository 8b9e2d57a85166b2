/*
 * Builds the inputs the output tests feed in and reads back what the outputs left on disk. A test
 * takes a fresh folder, turns it into settings, and constructs Outputs from them; each event it
 * then reports is passed straight on to the recorders, in their stored order. With no recorders
 * the calls do nothing beyond counting refreshes. Glass contents and refresh records are plain
 * values, so a test can change one before handing it over.
 */
#include "output_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "glass_reading.h"
#include "panel_terms.h"

namespace tests {

using emulator::CommandEvent;
using emulator::Glass;
using emulator::Line;
using emulator::ProtocolEvent;
using emulator::RefreshKind;
using emulator::RefreshRecord;
using emulator::Settings;
using emulator::WarningEvent;

std::string freshFolder() {
  // Null outside a running test, so this may be called only from within one.
  const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  for (char &c : name) {
    // A slash, as gtest puts in the names of parameterized tests, would otherwise nest folders.
    if (c == '/') c = '_';
  }
  // Under the working folder (the build tree's), so that two builds tested at
  // once never share a folder.
  const std::filesystem::path folder =
      std::filesystem::current_path() / "output-test-folders" / name;
  // A second call in the same test returns the same path and wipes what the first call's user put
  // there.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.string();
}

Glass whiteGlass(int firstVisibleColumn) {
  Glass glass;
  glass.sources.fill(0xFF);
  glass.firstVisibleColumn = firstVisibleColumn;
  return glass;
}

void paintBlack(Glass &glass, int line, int column) {
  // The leftmost column is the highest bit, and a cleared bit is black: column 10 is byte 1, mask
  // 0x20, so the byte is ANDed with 0xDF and its other pixels stay.
  glass.sources[glassOffset(line, column / 8)] &=
      static_cast<std::uint8_t>(~(0x80 >> (column % 8)));
}

RefreshRecord refreshOf(RefreshKind kind, std::uint8_t updateControl2, std::uint64_t startNs,
                        std::uint64_t endNs, const Glass &glass) {
  // The number is left unset here; Outputs::refreshed assigns it.
  RefreshRecord record{kind, updateControl2, startNs, endNs, glass, {}, {}, {}, {}};
  // The names and power of the model's usual sequence of each kind.
  switch (kind) {
    case RefreshKind::Full:
      record.name = "full refresh";
      break;
    case RefreshKind::Fast:
      record.name = "fast refresh";
      break;
    case RefreshKind::Partial:
      record.name = "partial refresh";
      break;
    case RefreshKind::PowerOn:
      record.name = "power on";
      record.powerAfter = {true, true};
      break;
    case RefreshKind::PowerOff:
      record.name = "power off";
      break;
    case RefreshKind::LoadOnly:
      record.name = "load waveform for the temperature register";
      break;
  }
  record.displayed =
      kind == RefreshKind::Full || kind == RefreshKind::Fast || kind == RefreshKind::Partial;
  return record;
}

void Outputs::lineChanged(std::uint64_t atNs, Line line, bool high) {
  for (auto &recorder : recorders_) recorder->lineChanged(atNs, line, high);
}

void Outputs::spiByte(std::uint64_t startNs, std::uint8_t dataOut, std::uint32_t clockHz) {
  for (auto &recorder : recorders_) recorder->spiByte(startNs, dataOut, clockHz);
}

CommandEvent commandOf(std::uint64_t atNs, std::uint8_t code,
                       std::initializer_list<std::uint8_t> parameters) {
  CommandEvent event{atNs, code, parameters.size()};
  // The copy checks no bounds: the list must fit in event.parameters.
  std::copy(parameters.begin(), parameters.end(), event.parameters);
  return event;
}

void Outputs::logged(const ProtocolEvent &event) {
  for (auto &recorder : recorders_) recorder->logged(event);
}

void Outputs::warned(const WarningEvent &warning) {
  for (auto &recorder : recorders_) recorder->warned(warning);
}

// Numbered as the model's event log numbers them.
void Outputs::refreshed(const RefreshRecord &refresh) {
  // Works on a copy, as the caller's record is const; any number already in it is overwritten, and
  // the first refresh gets 1.
  RefreshRecord numbered = refresh;
  numbered.number = ++refreshes_;
  for (auto &recorder : recorders_) recorder->refreshed(numbered);
}

void Outputs::runEnded(std::uint64_t atNs) {
  for (auto &recorder : recorders_) recorder->runEnded(atNs);
}

void Outputs::flush() {
  for (auto &recorder : recorders_) recorder->flush();
}

std::vector<std::string> missingLinks(const std::string &folder) {
  // The name must run to the closing quote without '#', '?' or ':', so "https:" addresses and
  // links such as "page.html#top" are skipped entirely.
  static const std::regex link(R"#((?:src|href)="([^"#?:]+)")#");
  std::vector<std::string> missing;
  for (const auto &entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".html") continue;
    // Kept in a named variable because the regex iterator points into it.
    const std::string html = fileText(entry.path().string());
    for (std::sregex_iterator it(html.begin(), html.end(), link), end; it != end; ++it) {
      const std::string name = (*it)[1];
      if (!std::filesystem::exists(folder + "/" + name) && name != "trace.vcd")
        missing.push_back(entry.path().filename().string() + " -> " + name);
    }
  }
  return missing;
}

Settings settingsFor(const std::string &folder, bool trace, int scale) {
  Settings settings;
  settings.outputDir = folder;
  settings.trace = trace;
  settings.scale = scale;
  return settings;
}

}  // namespace tests
