#include "glass_pictures.h"

#include <filesystem>
#include <regex>
#include <system_error>

#include "glass_render.h"
#include "index_page.h"
#include "output_folder.h"
#include "output_text.h"
#include "png_file.h"
#include "replaced_file.h"
#include "update_kind.h"

namespace epdemu {
namespace {

constexpr std::uint8_t kAllWhite = 0xFF;

// Only names the outputs write: nothing else in the user's folder is touched.
void removeEarlierRun(const std::string &folder) {
  static const std::regex ours(
      R"((glass-[0-9]{3,}-[a-z-]+|changes-[0-9]{3,})\.png|page-[0-9]+\.html)");
  std::error_code error;
  for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
    if (std::regex_match(entry.path().filename().string(), ours)) {
      std::filesystem::remove(entry.path(), error);
    }
  }
}

}  // namespace

GlassPictures::GlassPictures(std::string folder, int scale, View view)
    : folder_(std::move(folder)), scale_(clampedScale(scale)), view_(view) {
  removeEarlierRun(folder_);
  // The glass starts white.
  shown_.pixels.fill(kAllWhite);
}

bool GlassPictures::write(const std::string &fileName, const std::string &png,
                          std::string &error) const {
  return replaceFile(outputPath(folder_, fileName), png, &error);
}

void GlassPictures::refreshed(const RefreshRecord &refresh) {
  const int number = ++refreshes_;
  const std::string summary = "refresh " + std::to_string(number) + " (" +
                              refreshKindName(refresh.kind) +
                              ", t=" + secondsText(refresh.startNs, 2) + " s)";
  if (!refresh.displayed) {
    reportToUser(summary + ": displays nothing, no picture");
    return;
  }
  const std::string glass = glassFileName(number, refresh.kind);
  std::string error;
  if (write(glass, epd::encodeGrayPng(renderGlass(refresh.glass, scale_, view_)), error) &&
      write(changesFileName(number),
            epd::encodeRgbPng(renderDifference(shown_, refresh.glass, scale_, view_)), error)) {
    reportToUser(summary + " -> " + outputPath(folder_, glass));
  } else {
    reportToUser(summary + ": cannot write picture " + error);
  }
  shown_ = refresh.glass;
}

}  // namespace epdemu
