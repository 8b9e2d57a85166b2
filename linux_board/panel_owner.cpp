/*
 * Builds the holder name that carries this process's pid, reads the pid back out of such a name,
 * and ends the run when the panel cannot be had.
 */
#include "panel_owner.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string_view>

#include "board_failure_record.h"
#include "report.h"

namespace linux_board {

namespace {

constexpr std::string_view kHolderStem = "epaper (pid ";
constexpr std::string_view kHolderEnd = ")";

}  // namespace

std::string ownHolderName() {
  return std::string(kHolderStem) + std::to_string(::getpid()) + std::string(kHolderEnd);
}

pid_t pidInHolderName(const std::string &holder) {
  const std::string_view name = holder;
  if (name.substr(0, kHolderStem.size()) != kHolderStem || name.size() <= kHolderStem.size() ||
      name.substr(name.size() - kHolderEnd.size()) != kHolderEnd) {
    return 0;
  }
  // In "epaper (pid 1234)" the stem takes 12 of the 17 characters and the end 1, which leaves the
  // 4 digits. The size check above keeps this length from going below zero.
  const std::string digits(
      name.substr(kHolderStem.size(), name.size() - kHolderStem.size() - kHolderEnd.size()));
  if (digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  // With no digits between stem and end, atol gives 0, the same answer as for a foreign holder.
  return static_cast<pid_t>(std::atol(digits.c_str()));
}

std::string describeProcess(pid_t pid) {
  std::string command;
  // If the process has already gone, nothing is read and the pid stands alone.
  std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/comm"), command);
  const std::string number = "pid " + std::to_string(pid);
  return command.empty() ? number : command + " (" + number + ")";
}

void stopBeforeSending(const std::string &line) {
  if (board::programHearsBoardFailures()) return board::keepBoardFailure(line);
  report(line + "; stopping before sending anything to the panel");
  std::exit(EXIT_FAILURE);
}

void stopAsPanelInUseBy(pid_t holder) {
  stopBeforeSending("the panel is in use by " + describeProcess(holder) + ", stop it first");
}

}  // namespace linux_board
