/*
 * Finds outside programs through the environment and runs shell command lines, keeping their
 * standard output and exit status. Lookup and running are separate steps: a found path has to be
 * quoted before it joins a command line, because the shell parses what runCommand receives.
 */
#include "external_tool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace tests {

std::string findTool(const char *environmentVariable, const char *name) {
  if (const char *given = std::getenv(environmentVariable); given && *given) {
    // A variable that is set but names no executable gives an empty result; PATH is not tried as a
    // fallback.
    return access(given, X_OK) == 0 ? given : "";
  }
  const char *path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    // An empty PATH entry stands for the current directory: "/bin::/usr/bin" tries "./name"
    // second.
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

bool toolsRequired() {
  const char *required = std::getenv("EPD_REQUIRE_TOOLS");
  return required && std::string(required) == "1";
}

CommandResult runCommand(const std::string &commandLine) {
  CommandResult result{-1, ""};
  std::FILE *pipe = popen(commandLine.c_str(), "r");
  if (!pipe) return result;
  char chunk[4096];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) result.output.append(chunk, got);
  const int status = pclose(pipe);
  // A shell ended by a signal has no exit status, so it reports -1, as a failed popen does.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string shellQuoted(const std::string &text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added
      // and a new one opened: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string processNameOf(const std::string &program, const std::string &emulator) {
  constexpr std::size_t kCommLength = 15;
  const std::string &runs = emulator.empty() ? program : emulator;
  return runs.substr(runs.rfind('/') + 1).substr(0, kCommLength);
}

}  // namespace tests
