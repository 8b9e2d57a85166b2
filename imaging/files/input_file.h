// What epd-image reads: a regular file, or standard input given as "-", and
// never more than kLargestInputBytes of it, so that a device, a FIFO or a
// folder given by mistake is refused at once rather than read for ever.
#pragma once

#include <cstddef>
#include <string>

namespace imaging {

constexpr char kStandardStream[] = "-";
constexpr std::size_t kLargestInputBytes = std::size_t{64} << 20;

// What the reasons call path: "standard input" for "-".
std::string inputName(const std::string &path);

// False with a one-line reason naming path.
bool readInputFile(const std::string &path, std::string &bytes, std::string &error);

}  // namespace imaging
