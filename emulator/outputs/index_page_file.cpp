/*
 * Gathers log lines, warnings and refreshes as the run reports them and rewrites the current HTML
 * page from them. Lines and warnings wait in their own lists until a refresh arrives and takes
 * both as what led to it; lines that follow the last refresh are shown by themselves. A refresh
 * that finds the page full starts the next page. New lines alone only mark the page as out of
 * date, so they show after the next flush or refresh.
 */
#include "index_page_file.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "console.h"
#include "output_folder.h"
#include "output_names.h"
#include "output_text.h"
#include "protocol_text.h"
#include "replaced_file.h"

namespace emulator {

IndexPageFile::IndexPageFile(std::string folder, const Settings &settings)
    : folder_(std::move(folder)),
      panel_(settings.panel),
      demoScript_(settings.demoScript),
      timeline_(*settings.panel) {
  contents_.panel = settings.panel;
  contents_.page = 1;
  contents_.refreshesSoFar = 0;
  contents_.hasNextPage = false;
  contents_.trace = settings.trace;
  contents_.view = settings.view;
  contents_.scale = settings.scale;
  // Gives the reader a page to open before the first refresh.
  write();
}

// Keeps the first lines and counts the rest: 450 lines between two refreshes give 400 shown and 50
// left out.
void IndexPageFile::addLine(std::string line) {
  unwritten_ = true;
  if (lines_.size() < kMostLinesPerRefresh) {
    lines_.push_back(std::move(line));
  } else {
    ++linesLeftOut_;
  }
}

void IndexPageFile::logged(const ProtocolEvent &event) {
  // Kept for runEnded, which tells from the last busy period whether the run's end cut a refresh
  // short.
  if (const auto *busy = std::get_if<BusyEvent>(&event)) lastBusy_ = *busy;
  timeline_.logged(event);
  addLine(timedLine(eventTime(event), protocolLine(event, *panel_)));
}

void IndexPageFile::warned(const WarningEvent &warning) {
  const std::string line = timedLine(warning.atNs, "WARNING: " + warningText(warning));
  if (warnings_.size() < kMostWarningsShown) {
    warnings_.push_back({line, demoScript_ ? demoScriptNote(warning.kind) : ""});
  }
  addLine(line);
}

void IndexPageFile::refreshed(const RefreshRecord &refresh) {
  std::optional<PageContents> fullPage;
  // With 50 refreshes listed, the 51st closes page 1 and becomes the first entry of page 2.
  if (static_cast<int>(contents_.refreshes.size()) == kRefreshesPerPage) {
    // The full page makes way for the next one and links it once it is written.
    fullPage = contents_;
    fullPage->hasNextPage = true;
    fullPage->timelineHtml = timeline_.html();
    ++contents_.page;
    contents_.hasNextPage = false;
    contents_.refreshes.clear();
    timeline_.startAt(timeline_.endNs());
  }
  const bool displays = refresh.displayed;
  // The pictures are written just before (or failed to be): never link one that is not there.
  const auto inFolder = [&](const std::string &name) {
    std::error_code error;
    return std::filesystem::exists(outputPath(folder_, name), error);
  };
  const bool pictured = displays && inFolder(names::glass(refresh.number, refresh.kind)) &&
                        inFolder(names::changes(refresh.number));
  contents_.refreshes.push_back({refresh.number, refresh.kind, refresh.name, refresh.updateControl2,
                                 refresh.startNs, refresh.endNs, refresh.glass.firstVisibleColumn,
                                 displays, pictured, lastShown_, std::move(lines_), linesLeftOut_,
                                 std::move(warnings_), refresh.windows});
  // Set after the entry is added, so a refresh is compared with the one shown before it, not with
  // itself.
  if (displays) lastShown_ = refresh.number;
  // A moved-from vector has no promised contents, so both are emptied explicitly.
  lines_.clear();
  warnings_.clear();
  linesLeftOut_ = 0;
  timeline_.refreshed(refresh);
  contents_.refreshesSoFar = refresh.number;
  write();
  if (fullPage) writePage(*fullPage);
}

void IndexPageFile::runEnded(std::uint64_t atNs) {
  if (!lastBusy_ || !cutShort(*lastBusy_, atNs)) return;
  contents_.interrupted = interruptedText(*lastBusy_, atNs);
  // Also marks the page as out of date, so the next flush shows the interruption.
  addLine(timedLine(atNs, contents_.interrupted));
}

void IndexPageFile::resumed(const Glass &glass) {
  std::error_code error;
  contents_.found = std::filesystem::exists(outputPath(folder_, names::found()), error);
  contents_.foundFirstVisibleColumn = glass.firstVisibleColumn;
  write();
}

void IndexPageFile::flush() {
  if (unwritten_) write();
}

void IndexPageFile::write() {
  unwritten_ = false;
  contents_.timelineHtml = timeline_.html();
  contents_.sinceLastRefresh = lines_;
  contents_.sinceLastRefreshLeftOut = linesLeftOut_;
  writePage(contents_);
}

void IndexPageFile::writePage(const PageContents &contents) {
  std::string error;
  const std::string path = outputPath(folder_, names::page(contents.page));
  if (replaceFile(path, indexPageHtml(contents), &error)) {
    // A success arms the report again: a row of failures is told once, a later row once more.
    failureReported_ = false;
  } else if (!failureReported_) {
    reportToUser("cannot write the index page " + error);
    failureReported_ = true;
  }
}

}  // namespace emulator
