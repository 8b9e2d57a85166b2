// What epd --help and each command's --help say: their words, and the option
// lines of the option table.
#pragma once

#include <string>

#include "epd_request.h"

namespace tools::epd {

std::string usage();
// The options that make a picture black and white, for show and update.
std::string conversionHelp();
extern const char kDoctorUsage[];

std::string usageOf(Subcommand command);

}  // namespace tools::epd
