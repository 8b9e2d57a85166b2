/*
 * Turns both forms of --grey into the same greyLevels: epd-image's count is compared as text, so
 * "4" passes and "04" fails, while epd's switch reads no word.
 */
#include "grey_options.h"

#include "printable_text.h"

namespace command_line {

bool parseGreyLevels(const std::string &value, OptionValues &values, std::string &error) {
  if (value != std::to_string(kGreyLevels)) {
    error = "--grey takes " + std::to_string(kGreyLevels) + ", the grey mode's levels, not " +
            support::quoted(value);
    return false;
  }
  values.greyLevels = kGreyLevels;
  return true;
}

bool setGreyLevels(const std::string &, OptionValues &values, std::string &) {
  values.greyLevels = kGreyLevels;
  return true;
}

}  // namespace command_line
