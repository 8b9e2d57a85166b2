#include "console.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace emulator {

namespace {

bool writeAll(int fd, const std::string &text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

// SIGPIPE is held back on this thread for the write; one that the write
// raised, and that was not waiting before, is taken so that it never arrives.
void reportToUser(const std::string &message) {
  sigset_t pipeSignal, before, pending;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
  // Asked before the write: a second SIGPIPE would merge with one already pending, and that one
  // belongs to the program.
  sigpending(&pending);
  const bool waitingBefore = sigismember(&pending, SIGPIPE) == 1;
  const int saved = errno;
  if (!writeAll(STDERR_FILENO, "epd-emulator: " + message + "\n") && errno == EPIPE &&
      !waitingBefore) {
    const timespec noWait{};
    // The zero timeout takes the signal without waiting, before the old mask comes back and would
    // let it through.
    sigtimedwait(&pipeSignal, nullptr, &noWait);
  }
  errno = saved;
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace emulator
