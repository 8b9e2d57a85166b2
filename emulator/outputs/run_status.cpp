#include "run_status.h"

#include "output_folder.h"
#include "replaced_file.h"

namespace epdemu {

RunStatus::RunStatus(std::string folder, std::unique_ptr<FolderClaim> claim)
    : path_(outputPath(folder, "status.js")), claim_(std::move(claim)) {
  write(true);
}

RunStatus::~RunStatus() { write(false); }

void RunStatus::refreshed(const RefreshRecord &) {
  ++refreshes_;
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
