// The outputs a run's settings ask for, made afresh for each run.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "emulator_types.h"
#include "folder_claim.h"
#include "recorder.h"

namespace emulator {

// The files when settings.outputDir is set (none when the folder cannot be
// used or another run holds it), the warnings on stderr when
// settings.echoWarnings is. A folder another run holds is given in *inUse,
// when asked, for the caller to tell.
std::vector<std::unique_ptr<Recorder>> makeRecorders(const Settings &settings,
                                                     std::optional<FolderInUse> *inUse = nullptr);

}  // namespace emulator
