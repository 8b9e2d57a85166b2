// Keeps the toolkit's console lines out of the benchmark's report while alive.
#ifndef EPD_BENCH_CONSOLE_SILENCED_H
#define EPD_BENCH_CONSOLE_SILENCED_H

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

class ConsoleSilenced {
 public:
  // Standard output by default; standard error for the emulator's lines.
  explicit ConsoleSilenced(int fd = STDOUT_FILENO) : fd_(fd), saved_(dup(fd)) {
    std::fflush(nullptr);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, fd_);
    close(nowhere);
  }
  ~ConsoleSilenced() {
    std::fflush(nullptr);
    dup2(saved_, fd_);
    close(saved_);
  }
  ConsoleSilenced(const ConsoleSilenced &) = delete;
  ConsoleSilenced &operator=(const ConsoleSilenced &) = delete;

 private:
  int fd_;
  int saved_;
};

#endif
