// epd grey-card: the calibration card of the grey mode's levels, and the
// choice of three of its patches kept for the panel.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tools::epd {

extern const char kGreyCardUsage[];

// args[0] is "grey-card"; epd's exit status.
int runGreyCard(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

}  // namespace tools::epd
