/*
 * Sends finished bytes to standard output, into an existing device or FIFO, or into a file that is
 * replaced as a whole. What stat finds at the path decides between the last two, and a symbolic
 * link is resolved before its target is replaced. Failures come back as text built from errno, so
 * each reason is made before another call can change it.
 */
#include "output_destination.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "input_file.h"

namespace imaging {
namespace {

constexpr mode_t kNewFileMode = 0666;

std::string reason(const std::string &path) { return path + ": " + std::strerror(errno); }

bool writeAll(int fd, const std::string &bytes) {
  // write may take fewer bytes than offered: if 4 of 10 are taken, the next call offers the 6 from
  // offset 4. A result of 0 counts as failure, so the loop cannot spin.
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

// A device or FIFO stays what it is: the bytes go into it.
bool writeInto(const std::string &path, const std::string &bytes, std::string &error) {
  const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = reason(path);
    return false;
  }
  const bool written = writeAll(fd, bytes);
  if (!written) error = reason(path);
  // close can report a write error that was held back until then. If writing had already failed,
  // that first reason is kept.
  if (close(fd) != 0 && written) {
    error = reason(path);
    return false;
  }
  return written;
}

std::string folderOf(const std::string &path) {
  // pic.h gives ".", /pic.h gives "/" and out/pic.h gives "out".
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The temporary file is made with O_EXCL under a fresh name, so nothing
// already there is opened, and it is gone whatever happens.
bool replaceAtomically(const std::string &path, const std::string &bytes, std::string &error) {
  std::string pattern = path + ".XXXXXX";
  // mkostemp writes the chosen name over the X's, so it needs a writable, null-terminated copy.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    error = path + ": no file can be made in " + folderOf(path) + " (" + std::strerror(errno) + ")";
    return false;
  }
  // mkstemp makes the file private; the output gets the usual permissions.
  const mode_t mask = umask(0);
  umask(mask);
  // With a mask of 022 the file gets 0644.
  const bool written = fchmod(fd, kNewFileMode & ~mask) == 0 && writeAll(fd, bytes);
  const int writeErrno = errno;
  const bool closed = close(fd) == 0;
  // The file is closed before the rename, so an error that only close reports still leaves the old
  // file in place.
  if (!written || !closed || std::rename(name.data(), path.c_str()) != 0) {
    // close may have changed errno since the write failed, so the saved value is put back for the
    // reason. The reason in turn is built before unlink.
    if (!written) errno = writeErrno;
    error = reason(path);
    unlink(name.data());
    return false;
  }
  return true;
}

}  // namespace

bool writeOutput(const std::string &path, const std::string &bytes, std::ostream &standardOutput,
                 std::string &error) {
  if (path == kStandardStream) {
    standardOutput.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    standardOutput.flush();
    if (standardOutput) return true;
    error = "cannot write to standard output";
    return false;
  }
  struct stat target {};
  if (stat(path.c_str(), &target) != 0) {
    struct stat link {};
    // stat follows links, so ENOENT can also mean a link whose target is gone. A rename onto that
    // path would replace the link itself.
    if (errno == ENOENT && lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      error = path + ": a symbolic link to a missing file; give the file itself";
      return false;
    }
    if (errno != ENOENT) {
      error = reason(path);
      return false;
    }
    return replaceAtomically(path, bytes, error);
  }
  if (S_ISDIR(target.st_mode)) {
    error = path + ": is a directory";
    return false;
  }
  if (!S_ISREG(target.st_mode)) return writeInto(path, bytes, error);
  char resolved[PATH_MAX];
  // rename would replace a link and not what it points to, so the real path is found first.
  if (realpath(path.c_str(), resolved) == nullptr) {
    error = reason(path);
    return false;
  }
  return replaceAtomically(resolved, bytes, error);
}

bool writePngOutput(const std::string &path, const support::GrayPicture &picture,
                    std::ostream &standardOutput, std::string &error) {
  const std::string bytes = support::encodeGrayPng(picture);
  // An empty string means the encoder failed; stopping here leaves an existing output untouched.
  if (bytes.empty()) {
    error = path + ": PNG encoding failed";
    return false;
  }
  return writeOutput(path, bytes, standardOutput, error);
}

}  // namespace imaging
