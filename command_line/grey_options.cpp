#include "grey_options.h"

#include "printable_text.h"

namespace epd_command_line {

bool parseGreyLevels(const std::string &value, OptionValues &values, std::string &error) {
  if (value != std::to_string(kGreyLevels)) {
    error = "--grey takes " + std::to_string(kGreyLevels) + ", the grey mode's levels, not " +
            epd::quoted(value);
    return false;
  }
  values.greyLevels = kGreyLevels;
  return true;
}

bool setGreyLevels(const std::string &, OptionValues &values, std::string &) {
  values.greyLevels = kGreyLevels;
  return true;
}

}  // namespace epd_command_line
