// epd status: what the host's record of the panel says, in lines a person
// reads, and what the next update will therefore send.
#pragma once

#include <string>

#include "epd_record.h"

namespace tools::epd {

std::string recordStatusText(const EPD_PanelRow &panel, const EPD_RecordStatus &status);

}  // namespace tools::epd
