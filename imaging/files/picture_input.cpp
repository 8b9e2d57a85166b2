/*
 * Loads the whole input, then picks the decoder by its first bytes, so a file's extension plays no
 * part.
 */
#include "picture_input.h"

#include "input_file.h"
#include "jpeg_picture.h"

namespace imaging {

bool readPicture(const std::string &path, support::GrayPicture &picture, std::string &error) {
  std::string bytes;
  if (!readInputFile(path, bytes, error)) return false;
  // Decoders receive this name so that their reasons say "standard input" and not "-".
  const std::string name = inputName(path);
  if (looksLikeJpeg(bytes)) return decodeGrayJpeg(bytes, name, picture, error);
  if (support::looksLikePng(bytes)) return support::decodeGrayPng(bytes, name, picture, &error);
  error = name + ": neither a PNG nor a JPEG file";
  return false;
}

}  // namespace imaging
