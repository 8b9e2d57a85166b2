// What epd --help and each command's --help say: their words, and the option
// lines of the option table.
#ifndef EPD_SHELL_EPD_USAGE_H
#define EPD_SHELL_EPD_USAGE_H

#include <string>

#include "epd_request.h"

namespace epd_shell {

std::string usage();
// The options that make a picture black and white, for show and update.
std::string conversionHelp();
extern const char kDoctorUsage[];

std::string usageOf(Subcommand command);

}  // namespace epd_shell

#endif
