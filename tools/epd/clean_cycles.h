// epd clean: full refreshes of a black and then a white glass, which drive
// every pixel through both colours and clear the ghosts that partial
// refreshes leave.
#pragma once

#include "epd_record.h"
#include "epd_report.h"

namespace tools::epd {

// `cycles` times black then white, each refresh followed by deep sleep, and
// the panel makers' shortest gap between full refreshes waited out in deep
// sleep before each (the first counted from the last full refresh the record
// knows of). It ends on a white glass with both memories white, which the
// record then says.
EPD_Fault cleanGlass(EPD_Record &record, const EPD_PanelRow &panel, int cycles);

}  // namespace tools::epd
