// Keeps the toolkit's console lines (standard output, or the stream given) out
// of the benchmark's report while alive.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace bench {

class ConsoleSilenced {
 public:
  explicit ConsoleSilenced(int stream = STDOUT_FILENO) : stream_(stream), saved_(dup(stream)) {
    std::fflush(nullptr);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, stream_);
    close(nowhere);
  }
  ~ConsoleSilenced() {
    std::fflush(nullptr);
    dup2(saved_, stream_);
    close(saved_);
  }
  ConsoleSilenced(const ConsoleSilenced &) = delete;
  ConsoleSilenced &operator=(const ConsoleSilenced &) = delete;

 private:
  int stream_;
  int saved_;
};

}  // namespace bench
