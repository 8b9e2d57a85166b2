#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "demo.h"

namespace {

constexpr const char *kUsage =
    "usage: epd-demo\n"
    "  takes no arguments: shows the demonstration screen, then idles until stopped (Ctrl-C)\n";

bool asksForHelp(const char *argument) {
  return strcmp(argument, "--help") == 0 || strcmp(argument, "-h") == 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc > 1) {
    if (argc == 2 && asksForHelp(argv[1])) {
      fputs(kUsage, stdout);
      return 0;
    }
    fprintf(stderr, "epd-demo: takes no arguments, not '%s'\n", argv[1]);
    fputs(kUsage, stderr);
    return 2;
  }
  // The program never exits, so console lines sent to a pipe or a log would
  // otherwise wait in the buffer for ever.
  setvbuf(stdout, nullptr, _IOLBF, 0);
  Demo_Run();
  // Standard output carries only the demo's own console lines.
  fputs("epd-demo: the script is done; idling until stopped (Ctrl-C)\n", stderr);
  // Idle until stopped from outside, without touching the panel or a processor.
  for (;;) pause();
}
