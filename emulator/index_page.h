// index.html: every refresh so far, in order, with its picture of the glass.
#ifndef EPDEMU_INDEX_PAGE_H
#define EPDEMU_INDEX_PAGE_H

#include <cstdint>
#include <string>
#include <vector>

#include "emulator_types.h"

namespace epdemu {

struct PictureEntry {
  int number;
  RefreshKind kind;
  std::uint8_t updateControl2;
  std::uint64_t startNs;
  std::uint64_t endNs;
  int firstVisibleColumn;
  std::string fileName;                // beside the page
  std::vector<WrittenWindow> windows;  // outlined over the picture
};

// A self-contained page: no outside scripts, styles or fonts. Once loaded it
// says how many of its pictures the browser could show.
std::string indexPageHtml(const std::vector<PictureEntry> &entries);

// Replaces index.html in the folder whole, so a browser never reads half a
// page. Returns false with the reason in *error.
bool writeIndexPage(const std::string &folder, const std::vector<PictureEntry> &entries,
                    std::string *error);

}  // namespace epdemu

#endif
