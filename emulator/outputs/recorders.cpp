#include "recorders.h"

#include <cstdio>

#include "folder_claim.h"
#include "glass_pictures.h"
#include "index_page_file.h"
#include "output_folder.h"
#include "output_names.h"
#include "protocol_log_file.h"
#include "replaced_file.h"
#include "run_status.h"
#include "vcd_trace.h"
#include "warning_echo.h"

namespace emulator {

std::vector<std::unique_ptr<Recorder>> makeRecorders(const Settings &settings,
                                                     std::optional<FolderInUse> *inUse) {
  std::vector<std::unique_ptr<Recorder>> recorders;
  if (settings.echoWarnings)
    recorders.push_back(std::make_unique<WarningEcho>(settings.demoScript));
  if (settings.outputDir.empty() || !prepareOutputFolder(settings.outputDir)) return recorders;
  std::unique_ptr<FolderClaim> claim = FolderClaim::take(settings.outputDir, inUse);
  if (!claim) return recorders;
  removeLeftTemporaries(settings.outputDir);
  // Made in this order, so that a run stopped at any point leaves a folder
  // whose page links no missing picture: this run's status and empty page
  // first, then the earlier run's pictures go.
  auto status = std::make_unique<RunStatus>(settings.outputDir, std::move(claim));
  auto page = std::make_unique<IndexPageFile>(settings.outputDir, settings);
  auto pictures = std::make_unique<GlassPictures>(settings.outputDir, settings.scale, settings.view,
                                                  *settings.panel);
  recorders.push_back(std::make_unique<ProtocolLogFile>(settings.outputDir, *settings.panel));
  recorders.push_back(std::move(pictures));
  recorders.push_back(std::move(page));
  if (settings.trace) {
    recorders.push_back(std::make_unique<VcdTrace>(settings.outputDir));
  } else {
    // A trace left from an earlier run would pass for this run's.
    std::remove(outputPath(settings.outputDir, names::kTrace).c_str());
  }
  // Told last, so that it tells the page of a refresh once its picture is written.
  recorders.push_back(std::move(status));
  return recorders;
}

}  // namespace emulator
