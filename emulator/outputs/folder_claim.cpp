/*
 * Claims an output folder by taking an exclusive lock on a file in it, held for as long as the
 * FolderClaim lives. take opens the file, tries the lock without waiting and, once it has it,
 * writes this process's number there. A run that is refused reads that number back to say who
 * holds the folder. Only the lock decides ownership; the number serves the messages.
 */
#include "folder_claim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "console.h"
#include "output_folder.h"
#include "output_names.h"

namespace emulator {
namespace {

constexpr mode_t kLockMode = 0644;

// Never through a symlink planted under the lock's name: that one is removed.
int openLockFile(const std::string &path) {
  // O_CLOEXEC closes the descriptor on exec; a program started that way would otherwise keep the
  // lock after this process ended.
  const int flags = O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
  int fd = open(path.c_str(), flags, kLockMode);
  if (fd < 0 && errno == ELOOP && unlink(path.c_str()) == 0)
    fd = open(path.c_str(), flags, kLockMode);
  return fd;
}

// The process number the holder wrote into the lock, or 0.
pid_t holderOf(int fd) {
  char text[32] = {};
  // One byte is held back so that the zero-filled buffer stays terminated for strtol.
  const ssize_t got = pread(fd, text, sizeof text - 1, 0);
  if (got <= 0) return 0;
  char *end = nullptr;
  const long pid = std::strtol(text, &end, 10);
  return end != text && pid > 0 ? static_cast<pid_t>(pid) : 0;
}

// "epd (pid 4242)", as the system names the holder's program.
std::string describeHolder(pid_t pid) {
  if (pid == 0) return "another run";
  std::string program;
  // The name stays empty if the process has already gone; the number then stands alone.
  std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/comm"), program);
  const std::string number = "pid " + std::to_string(pid);
  return program.empty() ? number : program + " (" + number + ")";
}

}  // namespace

std::string FolderInUse::consoleLine() const {
  return "output folder '" + folder + "' is in use by " +
         (holder ? "process " + std::to_string(holder) : std::string("another run")) +
         "; this run writes no files there (choose another with EPD_EMU_OUTPUT)";
}

std::string FolderInUse::failureLine() const {
  return "the emulator's output folder " + folder + " is in use by " + describeHolder(holder) +
         ": wait for it or choose another with EPD_EMU_OUTPUT";
}

std::unique_ptr<FolderClaim> FolderClaim::take(const std::string &folder,
                                               std::optional<FolderInUse> *inUse) {
  const std::string path = outputPath(folder, names::kLock);
  const int fd = openLockFile(path);
  if (fd < 0) {
    reportToUser("cannot use output folder '" + folder + "': " + path + ": " +
                 std::strerror(errno) + "; no pictures, log or trace are written");
    return nullptr;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const FolderInUse held{folder, holderOf(fd)};
    close(fd);
    if (inUse) {
      *inUse = held;
    } else {
      reportToUser(held.consoleLine());
    }
    return nullptr;
  }
  const std::string pid = std::to_string(getpid()) + "\n";
  // Done only under the lock, so a refused run never overwrites the holder's number. A failure is
  // let pass, since the claim holds without it.
  if (ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
  }
  return std::unique_ptr<FolderClaim>(new FolderClaim(fd));
}

// The lock goes with the descriptor; the file stays in the folder.
FolderClaim::~FolderClaim() { close(fd_); }

}  // namespace emulator
