/*
 * Builds the list of outputs from the settings; the caller owns them through the returned
 * pointers.
 */
#include <cstdio>

#include "glass_pictures.h"
#include "output_folder.h"
#include "protocol_log_file.h"
#include "recorder.h"
#include "vcd_trace.h"
#include "warning_echo.h"

namespace epdemu {

std::vector<std::unique_ptr<Recorder>> makeRecorders(const Settings &settings) {
  std::vector<std::unique_ptr<Recorder>> recorders;
  // Added before the folder is looked at, since the console echo needs no folder and must survive
  // a failure to prepare one.
  if (settings.echoWarnings) recorders.push_back(std::make_unique<WarningEcho>());
  // The outputs below all put files in this folder, so none is made unless it is ready.
  if (settings.outputDir.empty() || !prepareOutputFolder(settings.outputDir)) return recorders;
  recorders.push_back(std::make_unique<ProtocolLogFile>(settings.outputDir));
  recorders.push_back(std::make_unique<GlassPictures>(settings.outputDir, settings.scale));
  if (settings.trace) {
    recorders.push_back(std::make_unique<VcdTrace>(settings.outputDir));
  } else {
    // A trace left from an earlier run would pass for this run's.
    std::remove(outputPath(settings.outputDir, "trace.vcd").c_str());
  }
  return recorders;
}

}  // namespace epdemu
