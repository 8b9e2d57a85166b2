// A program that leaves a warning still being counted when it ends, then ends
// as its first argument says. Its second argument picks the mistake.
//   return, exit          returns from main, calls exit
//   wait                  waits for a signal
//   return-while-stopped  stops itself with SIGTERM as it returns from main
//   keeps-its-handlers    ignores SIGHUP (as under nohup) and handles SIGTERM
//                         itself before its first board call; says whether the
//                         emulator left both so, waits for SIGTERM, exits 3
//   writes-into-the-pipe  writes lines on standard output until the pipe closes
//   stderr-pipe-closed    runs with a standard error whose reader is gone
//   pauses                pauses for a minute in a board call
//   refreshes             starts a full refresh of a black frame and waits for it
//                         to end
//   file-size-limited     runs under a limit on the size of the files it writes
//                         (as `ulimit -f` sets it), refreshes and sleeps
// The mistake "none" initialises the panel as it should; "asks-to-be-told"
// does so having asked to be told of board failures, and prints the board's
// failure line, if any.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "2in13_epd.h"
#include "board_failure.h"
#include "wiringPi.h"

namespace {

constexpr unsigned kLongPauseMs = 60000;
// Room for the run's status, short of its page, its log and its pictures.
constexpr rlim_t kFileSizeLimitBytes = 1024;

volatile sig_atomic_t terminated = 0;
void onTerminate(int) { terminated = 1; }

bool is(const char *argument, const char *name) { return std::strcmp(argument, name) == 0; }

void makeTheMistake(const char *mistake) {
  if (is(mistake, "forgets-gpio-init")) {
    EPD_HW_Init();
  } else if (is(mistake, "none")) {
    EPD_GPIO_Init();
    EPD_HW_Init();
  } else if (is(mistake, "asks-to-be-told")) {
    epd_board_report_failures(1);
    EPD_GPIO_Init();
    EPD_HW_Init();
    const char *failure = epd_board_failure();
    std::printf("board failure: %s\n", failure ? failure : "none");
  } else {
    EPD_GPIO_Init();
    EPD_HW_Init();
    EPD_DeepSleep();
    EPD_WhiteScreen_White();
  }
}

bool handlersAsSet() {
  struct sigaction hangUp {
  }, terminate{};
  return sigaction(SIGHUP, nullptr, &hangUp) == 0 && hangUp.sa_handler == SIG_IGN &&
         sigaction(SIGTERM, nullptr, &terminate) == 0 && terminate.sa_handler == onTerminate;
}

void say(const char *line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) return 2;
  const char *ending = argv[1];
  if (is(ending, "keeps-its-handlers")) {
    signal(SIGHUP, SIG_IGN);
    signal(SIGTERM, onTerminate);
  }
  if (is(ending, "file-size-limited")) {
    const rlimit limit{kFileSizeLimitBytes, kFileSizeLimitBytes};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
  }
  if (is(ending, "stderr-pipe-closed")) {
    int errorPipe[2];
    if (pipe(errorPipe) != 0) return 2;
    close(errorPipe[0]);
    dup2(errorPipe[1], STDERR_FILENO);
  }
  makeTheMistake(argv[2]);
  if (is(ending, "exit")) std::exit(0);
  if (is(ending, "wait")) {
    say("waiting");
    for (;;) pause();
  }
  if (is(ending, "return-while-stopped")) kill(getpid(), SIGTERM);
  if (is(ending, "keeps-its-handlers")) {
    say(handlersAsSet() ? "handlers as set" : "handlers changed");
    while (!terminated) pause();
    return 3;
  }
  if (is(ending, "writes-into-the-pipe")) {
    for (;;) say("waiting");
  }
  if (is(ending, "pauses")) {
    say("pausing");
    delay(kLongPauseMs);
  }
  if (is(ending, "file-size-limited")) {
    EPD_WhiteScreen_White();
    EPD_DeepSleep();
  }
  if (is(ending, "refreshes")) {
    say("refreshing");
    const std::vector<uint8_t> black(EPD_FRAME_BYTES, 0x00);
    EPD_WhiteScreen_ALL(black.data());
  }
  return 0;
}
