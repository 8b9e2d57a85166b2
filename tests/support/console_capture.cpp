/*
 * Runs a function while GoogleTest holds back standard output, then returns what it printed as
 * lines without their newline characters.
 */
#include "console_capture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tests {

std::vector<std::string> consoleLinesOf(const std::function<void()> &run) {
  testing::internal::CaptureStdout();
  run();
  std::istringstream captured(testing::internal::GetCapturedStdout());
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(captured, line)) lines.push_back(line);
  return lines;
}

}  // namespace tests
