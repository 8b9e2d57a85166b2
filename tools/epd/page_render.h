// A web page as a picture, taken by headless Chromium at the glass's size:
// device scale 1, CSS pixels one to one with the glass's, so a one-pixel line
// stays one pixel and thin text is not scaled into greys. Headless Chromium
// lays a page out whole only in a window at least 144 rows tall: on a
// shorter glass (the 2.13-inch panel's 122 rows, landscape) the page is laid
// out that tall and its top rows taken, so a page sized in pixels lands as
// laid out and one sized by the window's height loses its bottom rows.
#pragma once

#include <string>

#include "png_file.h"

namespace tools::epd {

// Chromium on the PATH, as chromium or chromium-browser; false with one line
// naming the package to install.
bool findChromium(std::string &program, std::string &error);

// A word as Chromium takes it: a URL as it is, an existing file as its file
// URL.
std::string pageUrl(const std::string &word);

struct PageShot {
  int width;
  int height;
  int waitMs;  // after loading, for the page's scripts and fonts (virtual time)
};

// The page as Chromium renders it, in grey; false with the reason.
bool renderPage(const std::string &chromium, const std::string &url, const PageShot &shot,
                support::GrayPicture &picture, std::string &error);

}  // namespace tools::epd
