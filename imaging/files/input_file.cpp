/*
 * Reads a regular file or standard input whole into a string, up to a fixed limit. A path is
 * opened first and then judged through its descriptor, while standard input goes straight to the
 * reading loop whatever its kind. That loop keeps the limit itself, because a pipe has no size to
 * ask for and a file may grow after it was checked.
 */
#include "input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace imaging {
namespace {

constexpr std::size_t kChunkBytes = std::size_t{1} << 16;
constexpr std::size_t kBytesPerMebibyte = std::size_t{1} << 20;

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

std::string tooLarge(const std::string &path) {
  return path + ": larger than " + std::to_string(kLargestInputBytes / kBytesPerMebibyte) +
         " MiB, the most epd-image reads";
}

// Reads to the end or one byte past the limit, whichever comes first.
bool readBounded(int fd, const std::string &path, std::string &bytes, std::string &error) {
  bytes.clear();
  char chunk[kChunkBytes];
  // Exactly 64 MiB is still accepted: the loop runs once more, read returns 0 and that is success.
  // Any byte beyond it ends the loop and leads to the refusal.
  while (bytes.size() <= kLargestInputBytes) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got == 0) return true;
    if (got < 0) {
      // A signal interrupted the read before it delivered anything, so trying again loses no data.
      if (errno == EINTR) continue;
      error = path + ": " + std::strerror(errno);
      return false;
    }
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  error = tooLarge(path);
  return false;
}

}  // namespace

std::string inputName(const std::string &path) {
  return path == kStandardStream ? "standard input" : path;
}

bool readInputFile(const std::string &path, std::string &bytes, std::string &error) {
  if (path == kStandardStream) return readBounded(STDIN_FILENO, inputName(path), bytes, error);
  // Without blocking, so that a FIFO with no writer is refused rather than
  // waited on; the kind is checked on what was opened.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  struct stat status {};
  bool read = false;
  if (fstat(fd, &status) != 0) {
    error = path + ": " + std::strerror(errno);
  } else if (!S_ISREG(status.st_mode)) {
    error = path + ": is " + kindOf(status.st_mode) +
            ", not a file; give a file, or - for standard input";
  } else if (static_cast<std::size_t>(status.st_size) > kLargestInputBytes) {
    // The size is already known here, so a large file is refused without reading any of it.
    error = tooLarge(path);
  } else {
    read = readBounded(fd, path, bytes, error);
  }
  close(fd);
  return read;
}

}  // namespace imaging
