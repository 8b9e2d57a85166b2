// Beyond the board library's interface: how a board failure reaches the
// program. By default a board that cannot reach the panel (no GPIO chip, no SPI
// device, no permission, a line held by another program, the panel in use)
// says so in one line on standard error and ends the program before anything
// is sent, as a C program that asked for nothing else expects. A host program
// that must clean up and report instead (a shell tool, a language binding)
// asks to be told: the board then keeps the failure's line, sends nothing to
// the panel and answers every read as an idle line until the failure is
// cleared, and the program reads the line with epd_board_failure().
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Nonzero: keep board failures for the program instead of ending it.
void epd_board_report_failures(int report);
// The line of the first board failure since the last clear, or NULL.
const char *epd_board_failure(void);
// Forgets the failure; the next wiringPiSetup tries the board afresh.
void epd_board_clear_failure(void);

#ifdef __cplusplus
}
#endif
