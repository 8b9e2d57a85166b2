/*
 * Runs the driver's white-screen sequence from C, with failure reporting switched on first.
 */
#include "told_program.h"

#include "2in13_epd.h"
#include "board_failure.h"
#include "epd_report.h"

void initialiseAndShowWhiteAskingToBeTold(void) {
  epd_board_report_failures(1);
  EPD_Fault_Clear();
  EPD_GPIO_Init();
  EPD_HW_Init();
  EPD_WhiteScreen_White();
}
