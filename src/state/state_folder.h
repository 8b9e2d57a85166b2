// The host's state of the board's panel: one folder, one file per panel place
// and kind. Private to the library.
#pragma once

#include <string>

namespace state {

// $XDG_STATE_HOME/epaper, or ~/.local/state/epaper; "" when neither is set to
// an absolute path.
std::string stateFolder();

// The file of the place with the ending (".record", ...) in the state folder,
// its name made so that it cannot leave the folder; "" without a folder.
std::string placeFile(const std::string &place, const char *ending);

// The folder and those above it, readable by the user alone; false with errno.
bool makeFolder(const std::string &folder);

}  // namespace state
