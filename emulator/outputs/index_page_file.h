// index.html (and page-2.html, ... in a long run), rewritten after each
// refresh. Only the current page's refreshes and the log lines since the last
// refresh are kept, each bounded, so a long run's memory and the time to
// rewrite a page stay flat.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "index_page.h"
#include "page_timeline.h"
#include "recorder.h"

namespace emulator {

class IndexPageFile final : public Recorder {
 public:
  IndexPageFile(std::string folder, const Settings &settings);

  void logged(const ProtocolEvent &event) override;
  void warned(const WarningEvent &warning) override;
  void refreshed(const RefreshRecord &refresh) override;
  // A refresh still running is named as interrupted.
  void runEnded(std::uint64_t atNs) override;
  void resumed(const Glass &glass) override;
  // Shows what came since the last refresh (the final deep sleep, say).
  void flush() override;
  ~IndexPageFile() override { flush(); }

  // Beyond this many log lines between two refreshes the page shows a count.
  static constexpr std::size_t kMostLinesPerRefresh = 400;
  static constexpr std::size_t kMostWarningsShown = 20;

 private:
  void addLine(std::string line);
  // The current page, with the lines since its last refresh.
  void write();
  void writePage(const PageContents &contents);

  std::string folder_;
  const PanelRow *panel_;
  bool demoScript_;
  PageContents contents_;
  Timeline timeline_;
  std::vector<std::string> lines_;
  std::uint64_t linesLeftOut_ = 0;
  std::vector<PageWarning> warnings_;
  std::optional<BusyEvent> lastBusy_;
  int lastShown_ = 0;  // the last refresh that displayed something
  bool failureReported_ = false;
  bool unwritten_ = false;  // lines or marks the page does not show yet
};

}  // namespace emulator
