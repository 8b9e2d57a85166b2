// After every refresh that displays something: a numbered PNG of the glass, a
// PNG of what changed since the glass shown before, and a line on stderr
// naming them. A refresh that displays nothing writes no picture.
#pragma once

#include <string>

#include "recorder.h"

namespace emulator {

class GlassPictures final : public Recorder {
 public:
  // Clears the pictures and pages of an earlier run from the folder, so that
  // the folder shows this run only. The glass is `panel`'s.
  GlassPictures(std::string folder, int scale, View view, const PanelRow &panel);

  void refreshed(const RefreshRecord &refresh) override;
  void resumed(const Glass &glass) override;

 private:
  bool write(const std::string &fileName, const std::string &png, std::string &error) const;

  std::string folder_;
  int scale_;
  View view_;
  Glass shown_;  // what the glass showed before, to compare with
};

}  // namespace emulator
