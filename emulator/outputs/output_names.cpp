/*
 * Builds the file names of pages, pictures and temporary files, and recognises them again with
 * patterns. Each pattern must accept what its maker produces, so a changed name needs both sides
 * changed. The patterns are static, so each is compiled once.
 */
#include "output_names.h"

#include <cstdio>
#include <regex>

#include "update_kind.h"

namespace emulator::names {
namespace {
// isTemporary spells this mark out again in its pattern; the two must stay the same.
constexpr const char *kTemporaryMark = ".part-";
}  // namespace

std::string page(int number) {
  return number <= 1 ? "index.html" : "page-" + std::to_string(number) + ".html";
}

std::string glass(int refresh, RefreshKind kind) {
  char name[64];
  // Three digits are a minimum: refresh 1000 gives "glass-1000-...", which is why isPicture
  // accepts three or more.
  std::snprintf(name, sizeof name, "glass-%03d-%s.png", refresh, refreshKindName(kind));
  return name;
}

std::string changes(int refresh) {
  char name[32];
  std::snprintf(name, sizeof name, "changes-%03d.png", refresh);
  return name;
}

std::string found() { return "glass-000-found.png"; }

bool isLaterPage(const std::string &fileName) {
  static const std::regex pages(R"(page-[0-9]+\.html)");
  return std::regex_match(fileName, pages);
}

bool isPicture(const std::string &fileName) {
  // Matches the found picture too, as "found" fits the kind part.
  static const std::regex pictures(R"((glass-[0-9]{3,}-[a-z-]+|changes-[0-9]{3,})\.png)");
  return std::regex_match(fileName, pictures);
}

std::string temporary(const std::string &fileName, unsigned long long tag) {
  char hex[24];
  std::snprintf(hex, sizeof hex, "%llx", tag);
  return "." + fileName + kTemporaryMark + hex;
}

// Also the empty-named ones ("..part-1a2b") that earlier versions could leave.
bool isTemporary(const std::string &fileName) {
  static const std::regex ours(std::string(R"(\..*)") + R"(\.part-[0-9a-f]+)");
  return std::regex_match(fileName, ours);
}

}  // namespace emulator::names
