// One file of the output folder, written in order. A failure is told once on
// stderr and the file then stays quiet: a full disk must not flood the console
// or stop the program. The file then ends where the last flush left it, so a
// writer that flushes whole lines never leaves a line cut short.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace emulator {

class OutputFile {
 public:
  // `contents` names what the file holds, for the failure line.
  OutputFile(std::string path, std::string contents);
  ~OutputFile();
  OutputFile(const OutputFile &) = delete;
  OutputFile &operator=(const OutputFile &) = delete;

  bool isOpen() const { return file_ != nullptr; }
  void write(const char *bytes, std::size_t length);
  void write(const std::string &text) { write(text.data(), text.size()); }
  // Hands everything written so far to the system, for readers of the file.
  void flush();
  // Ends the file here, with one line on stderr that gives the reason ("as
  // the disk is nearly full").
  void stop(const std::string &reason);

 private:
  void giveUp(const char *what);
  void close(const std::string &line);

  std::string path_;
  std::string contents_;
  std::FILE *file_ = nullptr;
  long flushed_ = 0;  // bytes on disk as of the last flush
};

}  // namespace emulator
