// What epd --help and each command's --help say.
#ifndef EPD_SHELL_EPD_USAGE_H
#define EPD_SHELL_EPD_USAGE_H

#include "epd_request.h"

namespace epd_shell {

extern const char kUsage[];
extern const char kConversionHelp[];
extern const char kDoctorUsage[];

const char *usageOf(Command command);

}  // namespace epd_shell

#endif
