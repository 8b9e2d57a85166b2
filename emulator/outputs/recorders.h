// The outputs a run's settings ask for, made afresh for each run.
#ifndef EPDEMU_RECORDERS_H
#define EPDEMU_RECORDERS_H

#include <memory>
#include <vector>

#include "emulator_types.h"
#include "recorder.h"

namespace epdemu {

// The files when settings.outputDir is set (none when the folder cannot be
// used or another run holds it), the warnings on stderr when
// settings.echoWarnings is.
std::vector<std::unique_ptr<Recorder>> makeRecorders(const Settings &settings);

}  // namespace epdemu

#endif
