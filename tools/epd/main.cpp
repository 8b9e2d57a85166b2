// epd: show, update, clear and put to sleep the panel from the shell; see --help.
#include <iostream>

#include "epd_command.h"

int main(int argc, char **argv) {
  return tools::epd::runEpd(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
