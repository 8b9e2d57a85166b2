#include "replaced_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <regex>
#include <system_error>

namespace epdemu {
namespace {

constexpr const char *kTemporaryMark = "part-";
constexpr int kNameTries = 16;
// Created 0666 so that the umask decides, as for any file the user's program writes.
constexpr mode_t kFileMode = 0666;

// A dot first: a temporary is not one of the outputs a person looks for.
std::string temporaryPath(const std::string &path) {
  static std::atomic<unsigned> counter{0};
  static const unsigned seed = std::random_device{}();
  const std::filesystem::path target(path);
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, "%x%x%x", static_cast<unsigned>(getpid()), seed,
                counter.fetch_add(1));
  return (target.parent_path() / ("." + target.filename().string() + "." + kTemporaryMark + suffix))
      .string();
}

// Exclusive: a name that is already there, file or symlink, is never opened.
int createTemporary(const std::string &path, std::string &temporary) {
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    temporary = temporaryPath(path);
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

void removeLeftTemporaries(const std::string &folder) {
  static const std::regex ours(std::string(R"(\..+\.)") + kTemporaryMark + "[0-9a-f]+");
  std::error_code error;
  for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
    if (std::regex_match(entry.path().filename().string(), ours)) {
      std::filesystem::remove(entry.path(), error);
    }
  }
}

}  // namespace epdemu
