/*
 * Holds one board failure at a time: the flag answers the boards' frequent question, and the C
 * calls below read or clear the text behind it.
 */
#include "board_failure_record.h"

#include "board_failure.h"

namespace board {
namespace {

struct FailureRecord {
  bool programHears = false;
  std::string line;
};

FailureRecord &record() {
  static FailureRecord kept;
  return kept;
}

}  // namespace

bool failureKept = false;

bool programHearsBoardFailures() { return record().programHears; }

void keepBoardFailure(const std::string &line) {
  if (failureKept) return;
  failureKept = true;
  record().line = line;
}

}  // namespace board

extern "C" {

void epd_board_report_failures(int report) { board::record().programHears = report != 0; }

// The pointer leads into the kept string, so it must be read before the next clear.
const char *epd_board_failure(void) {
  return board::failureKept ? board::record().line.c_str() : nullptr;
}

void epd_board_clear_failure(void) {
  board::failureKept = false;
  board::record().line.clear();
}

}  // extern "C"
