#include "run_status.h"

#include "output_folder.h"
#include "output_names.h"
#include "replaced_file.h"

namespace epdemu {

RunStatus::RunStatus(std::string folder, std::unique_ptr<FolderClaim> claim)
    : path_(outputPath(folder, names::kStatus)), claim_(std::move(claim)) {
  write(true);
}

RunStatus::~RunStatus() { write(false); }

void RunStatus::refreshed(const RefreshRecord &refresh) {
  refreshes_ = refresh.number;
  write(true);
}

// The page reports its own failures to load; a status that cannot be written
// only stops the page from following the run.
void RunStatus::write(bool running) {
  replaceFile(path_,
              "epdRunStatus({\"refreshes\": " + std::to_string(refreshes_) +
                  ", \"running\": " + (running ? "true" : "false") + "});\n",
              nullptr);
}

}  // namespace epdemu
