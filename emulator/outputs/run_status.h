// status.js: how far the run has got, rewritten after each refresh and at the
// end. The index page polls it to show new pictures while the program runs,
// with no server: a page opened from a file may load scripts, not fetch data.
// The run holds its claim on the folder for as long as this recorder lives.
#pragma once

#include <memory>
#include <string>

#include "folder_claim.h"
#include "recorder.h"
#include "replaced_file.h"

namespace emulator {

class RunStatus final : public Recorder {
 public:
  RunStatus(std::string folder, std::unique_ptr<FolderClaim> claim);
  // The run is over: the page stops polling.
  ~RunStatus() override;

  void refreshed(const RefreshRecord &refresh) override;
  bool claimsFolder() const override { return true; }

 private:
  std::string contents(bool running) const;

  std::string path_;
  ReservedReplacement last_;  // the final state, which a full disk must not keep out
  std::unique_ptr<FolderClaim> claim_;
  int refreshes_ = 0;
};

}  // namespace emulator
