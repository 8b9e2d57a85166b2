#include "recorder.h"

namespace epdemu {

std::vector<std::unique_ptr<Recorder>> makeRecorders(const Settings &) { return {}; }

}  // namespace epdemu
