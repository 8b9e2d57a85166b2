// One run at a time per output folder: a second run into a folder in use would
// interleave its pictures and log with the first's. The claim is a lock on a
// file in the folder, which the system drops when the process ends however it
// ends, so a killed run never leaves the folder blocked.
#ifndef EPDEMU_FOLDER_CLAIM_H
#define EPDEMU_FOLDER_CLAIM_H

#include <memory>
#include <string>

namespace epdemu {

class FolderClaim {
 public:
  // The folder's claim, or null after one line on stderr naming the run that
  // holds it (this run then writes no files).
  static std::unique_ptr<FolderClaim> take(const std::string &folder);
  ~FolderClaim();
  FolderClaim(const FolderClaim &) = delete;
  FolderClaim &operator=(const FolderClaim &) = delete;

 private:
  explicit FolderClaim(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace epdemu

#endif
