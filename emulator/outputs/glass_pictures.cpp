/*
 * Writes the glass and its changes as PNG files when a refresh displays something, and reports
 * each refresh on stderr. The constructor empties the folder of earlier pages and pictures and
 * starts from a white glass. From then on shown_ carries the last displayed glass from one call to
 * the next, as the base of the next change picture.
 */
#include "glass_pictures.h"

#include <filesystem>
#include <system_error>

#include "console.h"
#include "glass_render.h"
#include "output_folder.h"
#include "output_names.h"
#include "output_text.h"
#include "png_file.h"
#include "replaced_file.h"
#include "update_kind.h"

namespace emulator {
namespace {

constexpr std::uint8_t kAllWhite = 0xFF;

// Only names the outputs write: nothing else in the user's folder is touched.
void removeFiles(const std::string &folder, bool (*ours)(const std::string &fileName)) {
  // Errors go into the code and are not looked at: a folder that cannot be opened gives an empty
  // walk, and a file that cannot be removed stays.
  std::error_code error;
  for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
    if (ours(entry.path().filename().string())) std::filesystem::remove(entry.path(), error);
  }
}

// The pages first: a run stopped in between leaves no page linking a picture
// that is gone (index.html is already this run's).
void removeEarlierRun(const std::string &folder) {
  removeFiles(folder, names::isLaterPage);
  removeFiles(folder, names::isPicture);
}

}  // namespace

GlassPictures::GlassPictures(std::string folder, int scale, View view, const PanelRow &panel)
    : folder_(std::move(folder)), scale_(clampedScale(scale)), view_(view), shown_(panel) {
  removeEarlierRun(folder_);
  // The glass starts white.
  shown_.sources.fill(kAllWhite);
}

bool GlassPictures::write(const std::string &fileName, const std::string &png,
                          std::string &error) const {
  return replaceFile(outputPath(folder_, fileName), png, &error);
}

void GlassPictures::refreshed(const RefreshRecord &refresh) {
  const int number = refresh.number;
  const std::string summary = "refresh " + std::to_string(number) + " (" +
                              refreshKindName(refresh.kind) +
                              ", t=" + secondsText(refresh.startNs, 2) + " s)";
  // Returning here leaves shown_ alone, so the next change picture still compares with the last
  // glass displayed.
  if (!refresh.displayed) {
    reportToUser(summary + ": displays nothing, no picture");
    return;
  }
  const std::string glass = names::glass(number, refresh.kind);
  std::string error;
  // The change picture is tried only once the glass is written, so error tells of the first
  // failure.
  if (write(glass, support::encodeGrayPng(renderGlass(refresh.glass, scale_, view_)), error) &&
      write(names::changes(number),
            support::encodeRgbPng(renderDifference(shown_, refresh.glass, scale_, view_)), error)) {
    reportToUser(summary + " -> " + outputPath(folder_, glass));
  } else {
    reportToUser(summary + ": cannot write picture " + error);
  }
  // Taken over even when writing failed: the glass did change, and the next comparison must start
  // from it.
  shown_ = refresh.glass;
}

void GlassPictures::resumed(const Glass &glass) {
  std::string error;
  if (!write(names::found(), support::encodeGrayPng(renderGlass(glass, scale_, view_)), error)) {
    reportToUser("the glass as found: cannot write picture " + error);
  }
  // Replaces the white start, so this call has to come before the first refresh for that refresh's
  // changes to be measured from the found glass.
  shown_ = glass;
}

}  // namespace emulator
