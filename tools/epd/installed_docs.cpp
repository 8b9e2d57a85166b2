/*
 * Follows /proc/self/exe to the running program's folder, and names the page under the docs folder
 * beside it if that file is readable, else its place in the sources.
 */
#include "installed_docs.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

namespace tools::epd {

std::string docsPage(const std::string &page) {
  char program[PATH_MAX];
  // readlink adds no terminator; the byte held back leaves room for it.
  const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
  if (length > 0) {
    program[length] = '\0';
    const std::filesystem::path installed =
        (std::filesystem::path(program).parent_path() / EPD_DOCS_FROM_PROGRAMS / page)
            .lexically_normal();
    if (access(installed.c_str(), R_OK) == 0) return installed.string();
  }
  return "docs/" + page + " in the toolkit's sources";
}

}  // namespace tools::epd
