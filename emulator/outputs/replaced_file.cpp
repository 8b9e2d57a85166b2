#include "replaced_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "output_names.h"

namespace emulator {
namespace {

constexpr int kNameTries = 16;
// Created 0666 so that the umask decides, as for any file the user's program writes.
constexpr mode_t kFileMode = 0666;

// Random per process, so that two runs (or a run and a planted name) seldom
// meet; when they do, the exclusive create tries the next tag.
unsigned long long nextTag() {
  static std::atomic<unsigned long long> counter{0};
  static const unsigned long long base =
      static_cast<unsigned long long>(std::random_device{}()) << 32 | std::random_device{}();
  return base + counter.fetch_add(1);
}

// Exclusive: a name that is already there, file or symlink, is never opened.
int createTemporary(const std::string &path, std::string &temporary) {
  const std::filesystem::path target(path);
  const std::string fileName = target.filename().string();
  if (fileName.empty()) {
    errno = EINVAL;
    return -1;
  }
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    temporary = (target.parent_path() / names::temporary(fileName, nextTag())).string();
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void setError(std::string *error, const std::string &path) {
  if (error) *error = path + ": " + std::strerror(errno);
}

}  // namespace

bool replaceFile(const std::string &path, std::string_view bytes, std::string *error) {
  std::string temporary;
  const int fd = createTemporary(path, temporary);
  if (fd < 0) {
    setError(error, path);
    return false;
  }
  bool done = writeAll(fd, bytes);
  done = close(fd) == 0 && done;
  done = done && std::rename(temporary.c_str(), path.c_str()) == 0;
  if (done) return true;
  setError(error, path);
  unlink(temporary.c_str());
  return false;
}

int replaceWithEmptyFile(const std::string &path) {
  std::string temporary;
  const int fd = createTemporary(path, temporary);
  if (fd < 0 || std::rename(temporary.c_str(), path.c_str()) == 0) return fd;
  const int reason = errno;
  close(fd);
  unlink(temporary.c_str());
  errno = reason;
  return -1;
}

ReservedReplacement::ReservedReplacement(std::string path, std::size_t bytes)
    : path_(std::move(path)), bytes_(bytes) {
  fd_ = createTemporary(path_, temporary_);
  if (fd_ >= 0 && !writeAll(fd_, std::string(bytes_, ' '))) {
    close(fd_);
    unlink(temporary_.c_str());
    fd_ = -1;
  }
}

ReservedReplacement::~ReservedReplacement() {
  if (fd_ < 0) return;
  close(fd_);
  unlink(temporary_.c_str());
}

// Overwritten in place and cut to length: neither needs a block the disk has
// not already given.
bool ReservedReplacement::replaceWith(std::string_view bytes, std::string *error) {
  if (fd_ < 0 || bytes.size() > bytes_) {
    if (error) *error = path_ + ": no room was reserved for it";
    return false;
  }
  bool done = lseek(fd_, 0, SEEK_SET) == 0 && writeAll(fd_, bytes) &&
              ftruncate(fd_, static_cast<off_t>(bytes.size())) == 0;
  done = close(fd_) == 0 && done;
  fd_ = -1;
  done = done && std::rename(temporary_.c_str(), path_.c_str()) == 0;
  if (done) return true;
  setError(error, path_);
  unlink(temporary_.c_str());
  return false;
}

void removeLeftTemporaries(const std::string &folder) {
  std::error_code error;
  for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
    if (names::isTemporary(entry.path().filename().string())) {
      std::filesystem::remove(entry.path(), error);
    }
  }
}

}  // namespace emulator
