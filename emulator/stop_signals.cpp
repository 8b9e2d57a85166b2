#include "stop_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace emulator {
namespace {

// SIGPIPE too: a program whose output pipe closed (`program | head`) would
// otherwise end before its outputs are finished.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

int signalPipe[2] = {-1, -1};

// Only a write is safe in a signal handler; the work is done by the thread. A
// second signal ends the program at once, in case finishing hangs; but not a
// second SIGPIPE, which a program writing into a closed pipe raises at once:
// those are ignored until the thread has finished (the writes fail with EPIPE
// all the same), so that a program writing in a loop does not flood the
// thread's pipe with them.
void forwardSignal(int number) {
  const int saved = errno;
  signal(number, number == SIGPIPE ? SIG_IGN : SIG_DFL);
  const unsigned char byte = static_cast<unsigned char>(number);
  [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
  errno = saved;
}

void waitForStop(void (*finish)()) {
  unsigned char byte = 0;
  while (read(signalPipe[0], &byte, 1) < 0 && errno == EINTR) {
  }
  finish();
  signal(byte, SIG_DFL);
  raise(byte);
}

bool leftToUs(int number) {
  struct sigaction current {};
  return sigaction(number, nullptr, &current) == 0 && current.sa_handler == SIG_DFL;
}

}  // namespace

void finishOnStopSignals(void (*finish)()) {
  if (signalPipe[0] >= 0 || pipe2(signalPipe, O_CLOEXEC) != 0) return;
  struct sigaction action {};
  action.sa_handler = forwardSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int number : kStopSignals) {
    if (leftToUs(number)) sigaction(number, &action, nullptr);
  }
  if (leftToUs(SIGXFSZ)) signal(SIGXFSZ, SIG_IGN);
  std::thread(waitForStop, finish).detach();
}

}  // namespace emulator
