// epd-image: PNG pictures to byte arrays for the panel and back; see --help.
#include <iostream>

#include "epd_image_commands.h"

int main(int argc, char **argv) {
  return command_line::runEpdImage(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                   std::cerr);
}
