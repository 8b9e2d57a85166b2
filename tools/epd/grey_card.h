// epd grey-card: the calibration card of the grey mode's levels, and the
// choice of three of its patches kept for the panel.
#ifndef EPD_SHELL_GREY_CARD_H
#define EPD_SHELL_GREY_CARD_H

#include <ostream>
#include <string>
#include <vector>

namespace epd_shell {

extern const char kGreyCardUsage[];

// args[0] is "grey-card"; epd's exit status.
int runGreyCard(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

}  // namespace epd_shell

#endif
