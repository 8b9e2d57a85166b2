// How an open page follows a run that goes on, with no server: it polls
// status.js (a script: a page opened from a file may load scripts but not
// fetch data) and reloads when the run has added a refresh.
#pragma once

#include <string>

namespace emulator {

// A reader who has the newest refresh in view follows the run: after each
// reload the newest is brought into view again, and a full page hands such a
// reader on to the next page, at its newest. A reader who scrolled away stays
// where they are. A refresh is pinned by its "pin" link (its #refresh-N in the
// address): the page then stays on it and never moves on by itself.
std::string followScript();

// The "pin" link of refresh `number`.
std::string pinLink(int number);

}  // namespace emulator
