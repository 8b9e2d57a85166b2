// Running shell command lines (the built programs as a user runs them), and
// finding the outside programs some checks need (a browser, a logic-analyser
// decoder). Where one is missing the check is skipped, unless
// EPD_REQUIRE_TOOLS=1 asks for it to fail instead.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace tests {

// The program named by the environment variable if set, else the first
// executable `name` on PATH; empty when there is none.
std::string findTool(const char *environmentVariable, const char *name);

bool toolsRequired();

struct CommandResult {
  int exitCode;
  std::string output;  // standard output only
};

// Runs a shell command line; its standard error goes to the test's.
CommandResult runCommand(const std::string &commandLine);

// Single-quoted for the shell.
std::string shellQuoted(const std::string &text);

// What the kernel calls a program the tests started (its comm, at most 15
// characters): the program's own name, or that of the emulator (EPD_TEST_EMULATOR)
// that runs it for another processor.
std::string processNameOf(const std::string &program, const std::string &emulator);

}  // namespace tests

// Binds `variable` to the tool's path, or ends the test: skipped, or failed
// under EPD_REQUIRE_TOOLS=1.
#define EPD_REQUIRE_TOOL(variable, environmentVariable, name)                         \
  const std::string variable = ::tests::findTool(environmentVariable, name);          \
  if (variable.empty()) {                                                             \
    if (::tests::toolsRequired()) {                                                   \
      FAIL() << name << " not found on PATH nor in " environmentVariable              \
             << ", and EPD_REQUIRE_TOOLS=1 asks for this check";                      \
    }                                                                                 \
    GTEST_SKIP() << name << " not found on PATH nor in " environmentVariable          \
                 << "; install it or set EPD_REQUIRE_TOOLS=1 to make this a failure"; \
  }
