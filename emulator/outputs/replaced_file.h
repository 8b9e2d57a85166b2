// Output files put in place whole: each is written to a temporary file of its
// own in the same folder, created exclusively, and renamed over the name. A
// program stopped mid-write or a full disk never leaves a half-written file
// under the real name, and a symlink planted under that name is replaced, not
// followed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace emulator {

// Replaces the file at `path` with `bytes`. Returns false with the path and the
// reason in *error; what was under the name before is then left as it was.
bool replaceFile(const std::string &path, std::string_view bytes, std::string *error);

// An empty file of our own under `path`, open for writing, for files that grow
// while the program runs (the log, the trace); -1 with the reason in errno.
int replaceWithEmptyFile(const std::string &path);

// Room on disk for a file's last contents, taken early, so that a disk that
// fills up in between cannot keep them out: a temporary of `bytes` bytes,
// renamed over the name when the contents come (or removed unused).
class ReservedReplacement {
 public:
  ReservedReplacement(std::string path, std::size_t bytes);
  ~ReservedReplacement();
  ReservedReplacement(const ReservedReplacement &) = delete;
  ReservedReplacement &operator=(const ReservedReplacement &) = delete;

  // At most the reserved bytes; once only. False with the reason in *error.
  bool replaceWith(std::string_view bytes, std::string *error);

 private:
  std::string path_;
  std::string temporary_;
  std::size_t bytes_;
  int fd_ = -1;
};

// Removes the temporary files that a run killed mid-write left in the folder.
void removeLeftTemporaries(const std::string &folder);

}  // namespace emulator
