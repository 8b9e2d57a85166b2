/*
 * Claims an output folder for one run with a non-blocking exclusive flock on a file inside it. A
 * successful claim writes its process id there for a later run to report, and the returned object
 * owns the descriptor, whose closing gives the lock up. The file itself stays behind, so finding
 * it does not mean that the folder is in use.
 */
#include "folder_claim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console.h"
#include "output_folder.h"
#include "output_names.h"

namespace epdemu {
namespace {

constexpr mode_t kLockMode = 0644;

// Never through a symlink planted under the lock's name: that one is removed.
int openLockFile(const std::string &path) {
  const int flags = O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
  int fd = open(path.c_str(), flags, kLockMode);
  if (fd < 0 && errno == ELOOP && unlink(path.c_str()) == 0)
    fd = open(path.c_str(), flags, kLockMode);
  return fd;
}

// An empty file, as when the holder has locked it but not yet written its id, gives "another run".
std::string holderOf(int fd) {
  char text[32] = {};
  const ssize_t got = pread(fd, text, sizeof text - 1, 0);
  std::string holder(text, got > 0 ? static_cast<std::size_t>(got) : 0);
  while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
  return holder.empty() ? "another run" : "process " + holder;
}

}  // namespace

std::unique_ptr<FolderClaim> FolderClaim::take(const std::string &folder) {
  const std::string path = outputPath(folder, names::kLock);
  const int fd = openLockFile(path);
  if (fd < 0) {
    reportToUser("cannot use output folder '" + folder + "': " + path + ": " +
                 std::strerror(errno) + "; no pictures, log or trace are written");
    return nullptr;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    reportToUser("output folder '" + folder + "' is in use by " + holderOf(fd) +
                 "; this run writes no files there (choose another with EPD_EMU_OUTPUT)");
    close(fd);
    return nullptr;
  }
  const std::string pid = std::to_string(getpid()) + "\n";
  // Emptied first, or a shorter id would leave the tail of a longer one: 512 written over 12345
  // would leave a 5 on a second line.
  if (ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
  }
  return std::unique_ptr<FolderClaim>(new FolderClaim(fd));
}

FolderClaim::~FolderClaim() { close(fd_); }

}  // namespace epdemu
