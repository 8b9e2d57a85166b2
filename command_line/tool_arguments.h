// The repository's generators take paths, so an argument that starts with a
// dash is an option they do not know (or --help), never a file to write.
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

namespace command_line {

// Before a tool's work: nothing when argv holds `count` arguments, each a path
// or one of `options`. Otherwise the status to exit with: 0 after the usage on
// standard output for --help or -h, 2 after a line naming the argument and
// the usage on standard error.
std::optional<int> exitBeforeRunning(int argc, char **argv, int count, const char *usage,
                                     std::initializer_list<std::string_view> options = {});

}  // namespace command_line
