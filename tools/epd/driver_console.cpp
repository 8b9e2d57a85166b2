#include "driver_console.h"

#include <unistd.h>

#include <cstdio>

#include "text_lines.h"

namespace epd_shell {
namespace {

// What the driver prints each time it sets up the board: a word on how it
// runs, not news.
constexpr char kSetUpLine[] = "Init gpio for wiringpi";

// Standard output into a temporary file until the end of the scope, whatever
// ends it.
class CaughtStandardOutput {
 public:
  CaughtStandardOutput() : file_(std::tmpfile()) {
    if (file_ == nullptr) return;
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    dup2(fileno(file_), STDOUT_FILENO);
  }
  CaughtStandardOutput(const CaughtStandardOutput &) = delete;
  CaughtStandardOutput &operator=(const CaughtStandardOutput &) = delete;
  ~CaughtStandardOutput() {
    release();
    if (file_ != nullptr) std::fclose(file_);
  }

  std::string text() {
    release();
    std::string caught;
    if (file_ == nullptr) return caught;
    std::rewind(file_);
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file_)) > 0;) {
      caught.append(chunk, got);
    }
    return caught;
  }

 private:
  void release() {
    if (saved_ < 0) return;
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
    saved_ = -1;
  }

  std::FILE *file_;
  int saved_ = -1;
};

}  // namespace

std::string catchStandardOutput(const std::function<void()> &steps) {
  CaughtStandardOutput caught;
  steps();
  return caught.text();
}

std::vector<std::string> driverWarnings(const std::string &said) {
  std::vector<std::string> lines;
  for (const std::string &line : linesOf(said)) {
    if (line != kSetUpLine) lines.push_back(line);
  }
  return lines;
}

}  // namespace epd_shell
