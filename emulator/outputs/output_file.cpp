#include "output_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console.h"
#include "output_folder.h"
#include "replaced_file.h"

namespace emulator {

OutputFile::OutputFile(std::string path, std::string contents)
    : path_(std::move(path)), contents_(std::move(contents)) {
  const int fd = replaceWithEmptyFile(path_);
  file_ = fd >= 0 ? fdopen(fd, "wb") : nullptr;
  if (!file_) {
    if (fd >= 0) ::close(fd);
    giveUp("open");
  }
}

OutputFile::~OutputFile() {
  flush();
  if (file_) std::fclose(file_);
}

void OutputFile::write(const char *bytes, std::size_t length) {
  if (file_ && std::fwrite(bytes, 1, length, file_) != length) giveUp("write");
}

void OutputFile::flush() {
  if (!file_) return;
  if (std::fflush(file_) != 0) return giveUp("write");
  flushed_ = std::ftell(file_);
}

void OutputFile::stop(const std::string &reason) {
  if (file_) close(path_ + ": the " + contents_ + " stops here, " + reason);
}

void OutputFile::giveUp(const char *what) {
  close(std::string("cannot ") + what + " " + path_ + ": " + std::strerror(errno) + "; the " +
        contents_ + " stops here");
}

// What a failed write left beyond the last flush is cut off, through a copy
// of the descriptor that outlives fclose (which may still write what stdio
// holds).
void OutputFile::close(const std::string &line) {
  reportToUser(line);
  if (!file_) return;
  const int fd = dup(fileno(file_));
  std::fclose(file_);
  file_ = nullptr;
  if (fd < 0) return;
  [[maybe_unused]] const int cut = ftruncate(fd, flushed_);
  ::close(fd);
}

}  // namespace emulator
