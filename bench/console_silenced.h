// Keeps the toolkit's console lines out of the benchmark's report while alive.
#ifndef EPD_BENCH_CONSOLE_SILENCED_H
#define EPD_BENCH_CONSOLE_SILENCED_H

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

class ConsoleSilenced {
 public:
  ConsoleSilenced() : saved_(dup(STDOUT_FILENO)) {
    std::fflush(stdout);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    close(nowhere);
  }
  ~ConsoleSilenced() {
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }
  ConsoleSilenced(const ConsoleSilenced &) = delete;
  ConsoleSilenced &operator=(const ConsoleSilenced &) = delete;

 private:
  int saved_;
};

#endif
