#include "tool_run.h"

#include <filesystem>
#include <sstream>

#include "array_source.h"
#include "commands.h"

ToolRun runTool(const std::vector<std::string> &args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = epd_image::runEpdImage(args, out, err);
  return {status, out.str(), err.str()};
}

std::string scratchFolder(const std::string &name) {
  const std::filesystem::path folder = std::filesystem::path(EPD_TEST_OUTPUT_DIR) / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.string();
}

std::vector<std::string> filesIn(const std::string &folder) {
  std::vector<std::string> names;
  for (const auto &entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

std::vector<std::uint8_t> arrayBytes(const std::string &source) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  epd_image::parseArraySource(source, "", bytes, error);
  return bytes;
}

epd::GrayPicture asymmetricPicture(int width, int height) {
  epd::GrayPicture picture{width, height, {}};
  std::uint32_t noise = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      noise = noise * 1103515245u + 12345u;
      const bool bar = y < 2 && x < width * 3 / 4;
      const bool stem = x < 2 && y < height / 2;
      const bool dot = x == width - 3 && y == height - 3;
      const bool speckle = x > 4 && y > 4 && x < width - 4 && (noise >> 16) % 5 == 0;
      picture.pixels.push_back(bar || stem || dot || speckle ? 0 : 255);
    }
  }
  return picture;
}
