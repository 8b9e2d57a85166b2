/*
 * Reads files back as text and waits for a file to hold an expected text. The wait loops over
 * three steps: set an inotify watch near the file, read the file, then poll for events. One
 * deadline, fixed at the start, bounds all the rounds together.
 */
#include "text_files.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace tests {

std::string fileText(const std::string &path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

std::vector<std::string> linesOf(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

namespace {

std::string folderOf(const std::string &path) {
  const std::size_t slash = path.rfind('/');
  // "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".", the two names at which watchNear
  // stops climbing.
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// A watch on the file's folder, or on the nearest folder above it that is
// there yet, so that the folder's making wakes the wait too.
int watchNear(int watcher, std::string folder) {
  constexpr std::uint32_t kChanges = IN_CREATE | IN_MODIFY | IN_MOVED_TO | IN_CLOSE_WRITE;
  int watch;
  // With only /tmp present, /tmp/a/b is tried first, then /tmp/a, then /tmp. The result is
  // negative if even the last folder cannot be watched.
  while ((watch = inotify_add_watch(watcher, folder.c_str(), kChanges)) < 0 && folder != "/" &&
         folder != ".") {
    folder = folderOf(folder);
  }
  return watch;
}

}  // namespace

std::string waitForText(const std::string &path, const std::string &text,
                        std::chrono::milliseconds deadline) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until = Clock::now() + deadline;
  const int watcher = inotify_init1(IN_CLOEXEC);
  std::string contents;
  for (;;) {
    // The watch must come before the read: a write landing between the read and the poll is then
    // already queued as an event and not missed.
    const int watch = watchNear(watcher, folderOf(path));
    if ((contents = fileText(path)).find(text) != std::string::npos) break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    pollfd changed{watcher, POLLIN, 0};
    if (watch < 0 || left.count() <= 0 || poll(&changed, 1, static_cast<int>(left.count())) != 1) {
      // One last read picks up text written as the time ran out. The caller gets whatever is
      // there, with or without the text.
      contents = fileText(path);
      break;
    }
    alignas(inotify_event) char events[4096];
    if (read(watcher, events, sizeof events) < 0) break;
    inotify_rm_watch(watcher, watch);
  }
  close(watcher);
  return contents;
}

}  // namespace tests
