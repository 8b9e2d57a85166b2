#include "index_page_file.h"

#include "console.h"
#include "output_folder.h"
#include "output_names.h"
#include "output_text.h"
#include "protocol_text.h"
#include "replaced_file.h"

namespace epdemu {

IndexPageFile::IndexPageFile(std::string folder, const Settings &settings)
    : folder_(std::move(folder)) {
  contents_.page = 1;
  contents_.refreshesSoFar = 0;
  contents_.hasNextPage = false;
  contents_.trace = settings.trace;
  contents_.view = settings.view;
  contents_.scale = settings.scale;
  write();
}

void IndexPageFile::addLine(std::string line) {
  unwritten_ = true;
  if (lines_.size() < kMostLinesPerRefresh) {
    lines_.push_back(std::move(line));
  } else {
    ++linesLeftOut_;
  }
}

void IndexPageFile::logged(const ProtocolEvent &event) {
  timeline_.logged(event);
  addLine(timedLine(eventTime(event), protocolLine(event)));
}

void IndexPageFile::warned(const WarningEvent &warning) {
  const std::string line = timedLine(warning.atNs, "WARNING: " + warningText(warning));
  if (warnings_.size() < kMostWarningsShown) warnings_.push_back(line);
  addLine(line);
}

void IndexPageFile::refreshed(const RefreshRecord &refresh) {
  if (static_cast<int>(contents_.refreshes.size()) == kRefreshesPerPage) {
    // The full page learns of the next one, then makes way for it.
    contents_.hasNextPage = true;
    write();
    ++contents_.page;
    contents_.hasNextPage = false;
    contents_.refreshes.clear();
    timeline_.startAt(timeline_.endNs());
  }
  const bool displays = refresh.displayed;
  contents_.refreshes.push_back({refresh.number, refresh.kind, refresh.name, refresh.updateControl2,
                                 refresh.startNs, refresh.endNs, refresh.glass.firstVisibleColumn,
                                 displays, lastShown_, std::move(lines_), linesLeftOut_,
                                 std::move(warnings_), refresh.windows});
  if (displays) lastShown_ = refresh.number;
  lines_.clear();
  warnings_.clear();
  linesLeftOut_ = 0;
  timeline_.refreshed(refresh);
  contents_.refreshesSoFar = refresh.number;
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
  std::string error;
  const std::string path = outputPath(folder_, names::page(contents_.page));
  if (replaceFile(path, indexPageHtml(contents_), &error)) {
    failureReported_ = false;
  } else if (!failureReported_) {
    reportToUser("cannot write the index page " + error);
    failureReported_ = true;
  }
}

}  // namespace epdemu
