/*
 * Takes the place of the FreeType reader in builds without that library: every call throws
 * FontArtError.
 */
#include "outline_font.h"

namespace tools::fontgen {

SourceFont readOutlineFont(const std::string &path, int) {
  throw FontArtError(path +
                     ": this fontgen was built without FreeType; install libfreetype-dev "
                     "(scripts/setup) and build again");
}

}  // namespace tools::fontgen
