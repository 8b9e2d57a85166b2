#include "board_failure_record.h"

#include "board_failure.h"

namespace board {
namespace {

struct FailureRecord {
  bool programHears = false;
  bool failed = false;
  std::string line;
};

FailureRecord &record() {
  static FailureRecord kept;
  return kept;
}

}  // namespace

bool programHearsBoardFailures() { return record().programHears; }

void keepBoardFailure(const std::string &line) {
  if (record().failed) return;
  record().failed = true;
  record().line = line;
}

bool boardFailed() { return record().failed; }

}  // namespace board

extern "C" {

void epd_board_report_failures(int report) { board::record().programHears = report != 0; }

const char *epd_board_failure(void) {
  return board::record().failed ? board::record().line.c_str() : nullptr;
}

void epd_board_clear_failure(void) {
  board::record().failed = false;
  board::record().line.clear();
}

}  // extern "C"
