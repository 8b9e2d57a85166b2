/*
 * Checks a tool's command line before its work begins, first each argument in order and then their
 * number. The first help request or unknown option decides the result.
 */
#include "tool_arguments.h"

#include <algorithm>
#include <cstdio>

namespace command_line {

std::optional<int> exitBeforeRunning(int argc, char **argv, int count, const char *usage,
                                     std::initializer_list<std::string_view> options) {
  const std::string_view name = argv[0];
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept.
  const std::string_view program = name.substr(name.find_last_of('/') + 1);
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      std::printf("%s\n", usage);
      return 0;
    }
    const bool known = std::find(options.begin(), options.end(), argument) != options.end();
    if (argument.substr(0, 1) == "-" && !known) {
      std::fprintf(stderr, "%.*s: unknown option '%s'\n%s\n", static_cast<int>(program.size()),
                   program.data(), argv[i], usage);
      return 2;
    }
  }
  // Known options count here too: one path and one option make 2.
  if (argc - 1 != count) {
    std::fprintf(stderr, "%.*s: takes %d argument%s, not %d\n%s\n",
                 static_cast<int>(program.size()), program.data(), count, count == 1 ? "" : "s",
                 argc - 1, usage);
    return 2;
  }
  return std::nullopt;
}

}  // namespace command_line
