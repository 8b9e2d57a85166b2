// One run at a time per output folder: a second run into a folder in use would
// interleave its pictures and log with the first's. The claim is a lock on a
// file in the folder, which the system drops when the process ends however it
// ends, so a killed run never leaves the folder blocked.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

namespace emulator {

// The folder is held by another run.
struct FolderInUse {
  std::string folder;
  pid_t holder = 0;  // 0: not known

  // What a run that then writes no files says on stderr.
  std::string consoleLine() const;
  // The board failure a program that hears them is given: it names the
  // holder's program and what to do.
  std::string failureLine() const;
};

class FolderClaim {
 public:
  // The folder's claim, or null after one line on stderr saying why (this run
  // then writes no files). A folder held by another run is given in *inUse
  // instead of said, when the caller asks for it.
  static std::unique_ptr<FolderClaim> take(const std::string &folder,
                                           std::optional<FolderInUse> *inUse = nullptr);
  ~FolderClaim();
  FolderClaim(const FolderClaim &) = delete;
  FolderClaim &operator=(const FolderClaim &) = delete;

 private:
  explicit FolderClaim(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace emulator
