#include "atomic_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace epd_image {
namespace {

constexpr mode_t kNewFileMode = 0666;

}  // namespace

// Creates an empty temporary file beside path, fills it, then renames it over
// path. The temporary file is gone whatever happens.
bool writeTextAtomically(const std::string &path, const std::string &text, std::string &error) {
  std::string pattern = path + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  // mkstemp makes the file private; the output gets the usual permissions.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, kNewFileMode & ~mask);
  close(fd);
  const std::string temporary(name.data());
  std::FILE *file = std::fopen(temporary.c_str(), "wb");
  const bool written =
      file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
  const bool closed = file != nullptr && std::fclose(file) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = path + ": " + std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

bool writePngAtomically(const std::string &path, const epd::GrayPicture &picture,
                        std::string &error) {
  const std::string bytes = epd::encodeGrayPng(picture);
  if (bytes.empty()) {
    error = path + ": PNG encoding failed";
    return false;
  }
  return writeTextAtomically(path, bytes, error);
}

}  // namespace epd_image
