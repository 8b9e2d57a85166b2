#include "run_status.h"

#include "console.h"
#include "output_folder.h"
#include "output_names.h"
#include "replaced_file.h"

namespace emulator {

namespace {
// Room for the largest refresh count.
constexpr std::size_t kLongestStatus = 64;
}  // namespace

RunStatus::RunStatus(std::string folder, std::unique_ptr<FolderClaim> claim)
    : path_(outputPath(folder, names::kStatus)),
      last_(path_, kLongestStatus),
      claim_(std::move(claim)) {
  replaceFile(path_, contents(true), nullptr);
}

// The page reports its own failures to load; a status that cannot be written
// while the run goes on only stops the page from following it for a while.
// The last one is said: without it an open page would wait for ever.
RunStatus::~RunStatus() {
  std::string error;
  if (!last_.replaceWith(contents(false), &error)) {
    reportToUser("cannot write the run's end into " + error +
                 "; an open page goes on saying the program is running");
  }
}

void RunStatus::refreshed(const RefreshRecord &refresh) {
  refreshes_ = refresh.number;
  replaceFile(path_, contents(true), nullptr);
}

std::string RunStatus::contents(bool running) const {
  return "epdRunStatus({\"refreshes\": " + std::to_string(refreshes_) +
         ", \"running\": " + (running ? "true" : "false") + "});\n";
}

}  // namespace emulator
