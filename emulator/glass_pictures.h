// After every refresh: a numbered PNG of the glass, a line on stderr naming
// it, and index.html rewritten to list it.
#ifndef EPDEMU_GLASS_PICTURES_H
#define EPDEMU_GLASS_PICTURES_H

#include <string>
#include <vector>

#include "index_page.h"
#include "recorder.h"

namespace epdemu {

class GlassPictures final : public Recorder {
 public:
  // Clears the pictures of an earlier run from the folder, so that the folder
  // shows this run only.
  GlassPictures(std::string folder, int scale);

  void refreshed(const RefreshRecord &refresh) override;

 private:
  void rewriteIndex();

  std::string folder_;
  int scale_;
  std::vector<PictureEntry> entries_;
  bool indexFailureReported_ = false;
};

}  // namespace epdemu

#endif
