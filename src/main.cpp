#include <stdio.h>
#include <unistd.h>

#include "demo/demo.h"

// The demo takes no arguments and ignores any it is given.
int main() {
  // The program never exits, so console lines sent to a pipe or a log would
  // otherwise wait in the buffer for ever.
  setvbuf(stdout, nullptr, _IOLBF, 0);
  Demo_Run();
  // Standard output carries only the demo's own console lines.
  fputs("epd-demo: the script is done; idling until stopped (Ctrl-C)\n", stderr);
  // Idle until stopped from outside, without touching the panel or a processor.
  for (;;) pause();
}
