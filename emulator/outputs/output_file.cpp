#include "output_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console.h"
#include "output_folder.h"
#include "replaced_file.h"

namespace epdemu {

OutputFile::OutputFile(std::string path, std::string contents)
    : path_(std::move(path)), contents_(std::move(contents)) {
  const int fd = replaceWithEmptyFile(path_);
  file_ = fd >= 0 ? fdopen(fd, "wb") : nullptr;
  if (!file_) {
    if (fd >= 0) close(fd);
    giveUp("open");
  }
}

OutputFile::~OutputFile() {
  if (file_ && std::fclose(file_) != 0) {
    file_ = nullptr;
    giveUp("finish");
  }
}

void OutputFile::write(const char *bytes, std::size_t length) {
  if (file_ && std::fwrite(bytes, 1, length, file_) != length) giveUp("write");
}

void OutputFile::flush() {
  if (file_ && std::fflush(file_) != 0) giveUp("write");
}

void OutputFile::giveUp(const char *what) {
  reportToUser(std::string("cannot ") + what + " " + path_ + ": " + std::strerror(errno) +
               "; the " + contents_ + " stops here");
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

}  // namespace epdemu
