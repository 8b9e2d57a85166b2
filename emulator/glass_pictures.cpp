/*
 * Writes a picture of the glass for each refresh and keeps an index page in step. The constructor
 * removes earlier pictures and writes an index without entries; each refresh then adds an entry
 * and rewrites the whole page. Failed writes are reported and the run goes on.
 */
#include "glass_pictures.h"

#include <cstdio>
#include <filesystem>
#include <regex>
#include <system_error>

#include "glass_render.h"
#include "output_folder.h"
#include "output_text.h"
#include "png_file.h"

namespace epdemu {
namespace {

// Number 7 gives "glass-007-" and the kind's name; from 1000 on the number simply gets longer. A
// new kind's name must also go into the pattern below, or its pictures outlive their run.
std::string pictureFileName(int number, RefreshKind kind) {
  char name[64];
  std::snprintf(name, sizeof name, "glass-%03d-%s.png", number, refreshKindName(kind));
  return name;
}

// Only names this class writes: nothing else in the user's folder is touched.
void removeEarlierPictures(const std::string &folder) {
  static const std::regex ourPicture(
      R"(glass-[0-9]{3,}-(full|fast|partial|power-on|power-off|load-only)\.png)");
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
    if (std::regex_match(entry.path().filename().string(), ourPicture)) {
      std::filesystem::remove(entry.path(), error);
    }
  }
}

}  // namespace

GlassPictures::GlassPictures(std::string folder, int scale)
    : folder_(std::move(folder)), scale_(clampedScale(scale)) {
  removeEarlierPictures(folder_);
  rewriteIndex();
}

void GlassPictures::refreshed(const RefreshRecord &refresh) {
  const int number = static_cast<int>(entries_.size()) + 1;
  const std::string fileName = pictureFileName(number, refresh.kind);
  const std::string path = outputPath(folder_, fileName);
  const std::string summary = "refresh " + std::to_string(number) + " (" +
                              refreshKindName(refresh.kind) +
                              ", t=" + secondsText(refresh.startNs, 2) + " s)";

  std::string error;
  if (epd::writeGrayPng(path, renderGlass(refresh.glass, scale_), &error)) {
    reportToUser(summary + " -> " + path);
  } else {
    reportToUser(summary + ": cannot write picture " + error);
  }
  // Added even if the picture failed, so the number is not used again.
  entries_.push_back({number, refresh.kind, refresh.updateControl2, refresh.startNs, refresh.endNs,
                      refresh.glass.firstVisibleColumn, fileName, refresh.windows});
  rewriteIndex();
}

void GlassPictures::rewriteIndex() {
  std::string error;
  if (writeIndexPage(folder_, entries_, &error)) {
    // A success rearms the report, so each streak of failures is told once.
    indexFailureReported_ = false;
  } else if (!indexFailureReported_) {
    reportToUser("cannot write the index page " + error);
    indexFailureReported_ = true;
  }
}

}  // namespace epdemu
