// Beyond the fixed interface: what the panel operations have to report. The
// fixed functions return nothing and print their console lines; a program that
// must tell its user what went wrong (a shell tool, a language binding) reads
// the fault after a call, and may keep the console lines off its standard
// output, which its own output may be using.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef enum {
  EPD_FAULT_NONE = 0,
  // The board library could not reach the panel; epd_board_failure() says why.
  EPD_FAULT_BOARD,
  // wiringPiSetup or wiringPiSPISetup returned a failure.
  EPD_FAULT_BOARD_SETUP,
  // The busy line was still high when the driver gave up waiting.
  EPD_FAULT_BUSY_STUCK,
  // The busy line never rose after a refresh was started: no panel answers.
  EPD_FAULT_NO_ANSWER,
} EPD_Fault;

// The first fault since the last EPD_Fault_Clear; a board failure comes first,
// since it is the cause of what the driver saw after it.
EPD_Fault EPD_Fault_Get(void);
// Forgets the fault, the board's included; call it before an operation.
void EPD_Fault_Clear(void);
// What failed, in a few words ("the panel's busy line stayed high").
const char *EPD_Fault_Message(EPD_Fault fault);
// What to do about it, for the user; "" for EPD_FAULT_NONE.
const char *EPD_Fault_Advice(EPD_Fault fault);

// Nonzero: the driver's console lines are not printed (its faults are kept
// all the same). Zero, the default, prints them as the fixed interface does.
void EPD_Console_Quiet(int quiet);

#ifdef __cplusplus
}
#endif
