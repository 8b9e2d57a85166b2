#include "panel_record.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "board_place.h"

namespace tools::epd {
namespace {

constexpr char kFormatLine[] = "epaper panel record 2";
// Changes at every start of the machine: a record from an earlier boot says
// nothing of memories that lost their power since.
constexpr char kBootIdentityFile[] = "/proc/sys/kernel/random/boot_id";

std::string bootIdentity() {
  std::string identity;
  std::getline(std::ifstream(kBootIdentityFile), identity);
  return identity;
}

std::string stateFolder() {
  const char *state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && *state == '/') return std::string(state) + "/epaper";
  const char *home = std::getenv("HOME");
  if (home != nullptr && *home == '/') return std::string(home) + "/.local/state/epaper";
  return "";
}

// A file name that stands for the place and cannot leave the folder.
std::string fileNameOf(const std::string &place) {
  std::string name;
  for (const char c : place) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.';
    name += plain ? c : '_';
  }
  return name + ".record";
}

std::string recordText(const std::string &place, const EPD_PanelRow &panel) {
  return std::string(kFormatLine) + "\nplace " + place + "\npanel " + panel.name + "\nboot " +
         bootIdentity() + "\n";
}

bool makeFolder(const std::string &path) {
  if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) return true;
  const std::size_t parent = path.rfind('/');
  if (errno != ENOENT || parent == 0 || parent == std::string::npos) return false;
  return makeFolder(path.substr(0, parent)) &&
         (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST);
}

// This board's panel and where its record lives; an empty path when the board
// keeps no panel between runs or there is no state folder. Asked once: on a Pi
// the place is found by looking at the GPIO chips.
struct RecordPlace {
  std::string place;
  std::string path;
};

RecordPlace recordPlace() {
  const char *place = epd_board_panel_place();
  const std::string folder = stateFolder();
  if (place == nullptr || folder.empty()) return {};
  return {place, folder + "/" + fileNameOf(place)};
}

}  // namespace

std::string panelRecordPath() { return recordPlace().path; }

bool panelHoldsAKnownPicture(const EPD_PanelRow &panel) {
  const RecordPlace record = recordPlace();
  if (record.path.empty()) return false;
  std::ifstream file(record.path);
  std::stringstream text;
  text << file.rdbuf();
  return file && !bootIdentity().empty() && text.str() == recordText(record.place, panel);
}

bool rememberKnownPicture(const EPD_PanelRow &panel, std::string &why) {
  const RecordPlace record = recordPlace();
  const std::string &path = record.path;
  if (path.empty()) return true;
  const std::string folder = path.substr(0, path.rfind('/'));
  const std::string temporary = path + ".part-" + std::to_string(::getpid());
  if (!makeFolder(folder)) {
    why = "cannot make " + folder + ": " + std::strerror(errno);
    return false;
  }
  {
    std::ofstream file(temporary, std::ios::trunc);
    file << recordText(record.place, panel);
    file.close();
    if (!file) {
      why = "cannot write " + temporary;
      std::remove(temporary.c_str());
      return false;
    }
  }
  ::chmod(temporary.c_str(), 0600);
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    why = "cannot replace " + path + ": " + std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

void forgetKnownPicture() {
  const std::string path = panelRecordPath();
  if (!path.empty()) std::remove(path.c_str());
}

}  // namespace tools::epd
