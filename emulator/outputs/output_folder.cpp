/*
 * Prepares the output folder and builds the paths of files in it.
 */
#include "output_folder.h"

#include <filesystem>
#include <system_error>

#include "console.h"

namespace emulator {

bool prepareOutputFolder(const std::string &folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // An existing folder is no error. With no error set, a failure here means the path names
  // something else, hence the two wordings below.
  if (!error && std::filesystem::is_directory(folder, error)) return true;
  reportToUser("cannot use output folder '" + folder +
               "': " + (error ? error.message() : std::string("not a folder")) +
               "; no pictures, log or trace are written");
  return false;
}

std::string outputPath(const std::string &folder, const std::string &fileName) {
  return (std::filesystem::path(folder) / fileName).string();
}

}  // namespace emulator
