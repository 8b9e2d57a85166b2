// The one panel behind the module. Every driver call, and every look at the
// emulated panel, takes its lock, so that two Python threads never drive the
// board (or read the emulator) at once; a thread waiting for it lets the others
// run. A board failure stands until the board is set up again.
#pragma once

#include <pybind11/pybind11.h>

#include <functional>

namespace python {

// Whether the call sets the board up (EPD_GPIO_Init), and so may end a board
// failure.
enum class BoardSetUp { No, Yes };

// A driver call: the GIL released, the lock held and the driver's fault
// cleared first; afterwards its fault raised as the exception of its kind.
// While a board failure stands, a call that does not set the board up raises
// it again without running, so nothing is sent.
void onPanel(const std::function<void()> &call, BoardSetUp setUp = BoardSetUp::No);

// `look` with the lock held and the GIL released, for what reads or restarts
// the emulated panel.
void withPanelLock(const std::function<void()> &look);

// panel_lock(), the same lock for Python code whose calls belong together
// (Panel's sequences), and console_lines(on).
void definePanelLock(pybind11::module_ &module);

}  // namespace python
