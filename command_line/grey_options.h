// The grey mode's options: epd-image --grey 4 and epd show --grey.
#pragma once

#include <string>

#include "option_values.h"

namespace command_line {

// The grey mode's levels: the one count it has.
constexpr int kGreyLevels = 4;

// epd-image's --grey N: N must be the grey mode's 4.
bool parseGreyLevels(const std::string &value, OptionValues &values, std::string &error);
// epd's --grey, which takes no count.
bool setGreyLevels(const std::string &value, OptionValues &values, std::string &error);

}  // namespace command_line
