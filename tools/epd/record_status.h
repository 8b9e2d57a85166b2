// epd status: what the host's record of the panel says, in lines a person
// reads, and what the next update will therefore send.
#ifndef EPD_SHELL_RECORD_STATUS_H
#define EPD_SHELL_RECORD_STATUS_H

#include <string>

#include "epd_record.h"

namespace epd_shell {

std::string recordStatusText(const EPD_PanelRow &panel, const EPD_RecordStatus &status);

}  // namespace epd_shell

#endif
