/*
 * Keeps one fault and one quiet flag for the whole process. The driver notes faults and prints its
 * lines through here, and programs read, word and clear them through the C calls. Clear before an
 * operation, or an older fault hides the new one.
 */
#include "epd_report.h"

#include <stdio.h>

#include "board_failure.h"
#include "driver/epd_report_record.h"

namespace {

struct FaultWords {
  EPD_Fault fault;
  const char *message;
  const char *advice;
};

// The one wording of each fault: the exceptions, `epd` and `epd doctor` use it.
constexpr FaultWords kFaultWords[] = {
    {EPD_FAULT_NONE, "no fault", ""},
    {EPD_FAULT_BOARD, "the board cannot reach the panel",
     "the board's own line says why; epd doctor checks each part of it"},
    {EPD_FAULT_BOARD_SETUP, "the board library could not be set up",
     "on a Pi, the board's own line says why, and epd doctor checks each part "
     "(docs/raspberry-pi.md lists each)"},
    {EPD_FAULT_BUSY_STUCK, "the panel's busy line stayed high",
     "check the BUSY wire (it may touch 3.3 V) and the RST wire; a panel that is not powered "
     "can hold it too"},
    {EPD_FAULT_NO_ANSWER, "the panel did not answer: its busy line never rose",
     "check its power (VCC, GND) and the DIN, CLK, CS, DC and BUSY wires"},
};

// Searches by value, so the table's order is free except for its first entry, which also answers
// for a value not listed: 99 gives "no fault" and empty advice.
const FaultWords &wordsOf(EPD_Fault fault) {
  for (const FaultWords &words : kFaultWords) {
    if (words.fault == fault) return words;
  }
  return kFaultWords[0];
}

EPD_Fault keptFault = EPD_FAULT_NONE;
bool quiet = false;

}  // namespace

void driver::noteFault(EPD_Fault fault) {
  // A stuck busy line followed by no answer stays reported as the stuck line.
  if (keptFault == EPD_FAULT_NONE) keptFault = fault;
}

void driver::consoleLine(const char *line) {
  if (!quiet) puts(line);
}

extern "C" {

EPD_Fault EPD_Fault_Get(void) {
  // Asked afresh on each read and not stored, so it outranks a fault already kept.
  if (epd_board_failure() != nullptr) return EPD_FAULT_BOARD;
  return keptFault;
}

void EPD_Fault_Clear(void) {
  keptFault = EPD_FAULT_NONE;
  epd_board_clear_failure();
}

const char *EPD_Fault_Message(EPD_Fault fault) { return wordsOf(fault).message; }

const char *EPD_Fault_Advice(EPD_Fault fault) { return wordsOf(fault).advice; }

void EPD_Console_Quiet(int on) { quiet = on != 0; }

}  // extern "C"
