/*
 * Names the state files from the environment and makes their folder on demand. An empty string
 * means no folder and passes from stateFolder through placeFile to the caller, and naming a file
 * creates nothing on disk.
 */
#include "state/state_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace state {
namespace {

constexpr mode_t kUserFolder = 0700;

}  // namespace

std::string stateFolder() {
  const char *state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && *state == '/') return std::string(state) + "/epaper";
  const char *home = std::getenv("HOME");
  if (home != nullptr && *home == '/') return std::string(home) + "/.local/state/epaper";
  return "";
}

std::string placeFile(const std::string &place, const char *ending) {
  const std::string folder = stateFolder();
  if (folder.empty()) return "";
  std::string name;
  for (const char c : place) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.';
    // A slash becomes '_' too: "usb/1" gives "usb_1".
    name += plain ? c : '_';
  }
  return folder + "/" + name + ending;
}

bool makeFolder(const std::string &folder) {
  if (::mkdir(folder.c_str(), kUserFolder) == 0 || errno == EEXIST) return true;
  const std::size_t parent = folder.rfind('/');
  // Only a missing parent is worth climbing for; the root or a path without a slash ends the
  // recursion.
  if (errno != ENOENT || parent == 0 || parent == std::string::npos) return false;
  return makeFolder(folder.substr(0, parent)) &&
         (::mkdir(folder.c_str(), kUserFolder) == 0 || errno == EEXIST);
}

}  // namespace state
