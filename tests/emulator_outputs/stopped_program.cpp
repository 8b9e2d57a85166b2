// A program that leaves a warning still being counted when it ends, then ends
// as its first argument says: "return", "exit", or "wait" (for a signal). Its
// second argument picks the mistake.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "2in13_epd.h"

namespace {

void makeTheMistake(const char *mistake) {
  if (std::strcmp(mistake, "forgets-gpio-init") == 0) {
    EPD_HW_Init();
  } else {
    EPD_GPIO_Init();
    EPD_HW_Init();
    EPD_DeepSleep();
    EPD_WhiteScreen_White();
  }
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) return 2;
  makeTheMistake(argv[2]);
  if (std::strcmp(argv[1], "exit") == 0) std::exit(0);
  if (std::strcmp(argv[1], "wait") == 0) {
    std::printf("waiting\n");
    std::fflush(stdout);
    for (;;) pause();
  }
  return 0;
}
