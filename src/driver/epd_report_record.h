// The driver's side of epd_report.h: where its sequences note a fault and
// print a console line.
#pragma once

#include "epd_report.h"

namespace driver {

// Kept only when no fault is kept yet: later faults follow from the first.
void noteFault(EPD_Fault fault);

// One of the driver's console lines, unless the program asked for quiet.
void consoleLine(const char *line);

}  // namespace driver
