#include "panel_lock.h"

#include <mutex>

#include "board_failure.h"
#include "epd_report.h"
#include "panel_faults.h"

namespace py = pybind11;

namespace python {
namespace {

struct Panel {
  // Recursive: Panel holds it over a sequence whose calls take it again.
  std::recursive_mutex lock;
  CallFault boardFailure;  // EPD_FAULT_NONE while none stands
};

// Never destroyed: a thread may still be in a call while the interpreter ends.
Panel &panel() {
  static auto *one = new Panel;
  return *one;
}

bool isBoardFailure(EPD_Fault fault) {
  return fault == EPD_FAULT_BOARD || fault == EPD_FAULT_BOARD_SETUP;
}

// The lock for a `with` block in Python, taken without the GIL so that the
// thread holding it can finish its call.
struct PanelHold {
  void enter() {
    py::gil_scoped_release release;
    panel().lock.lock();
  }
  void exit() { panel().lock.unlock(); }
};

}  // namespace

void onPanel(const std::function<void()> &call, BoardSetUp setUp) {
  CallFault left;
  {
    py::gil_scoped_release release;
    const std::lock_guard<std::recursive_mutex> held(panel().lock);
    CallFault &standing = panel().boardFailure;
    if (standing.fault != EPD_FAULT_NONE && setUp == BoardSetUp::No) {
      left = standing;
    } else {
      EPD_Fault_Clear();
      call();
      left.fault = EPD_Fault_Get();
      if (const char *line = epd_board_failure()) left.boardLine = line;
      if (isBoardFailure(left.fault)) {
        standing = left;
      } else if (setUp == BoardSetUp::Yes) {
        standing = {};
      }
    }
  }
  raiseFault(left);
}

void withPanelLock(const std::function<void()> &look) {
  py::gil_scoped_release release;
  const std::lock_guard<std::recursive_mutex> held(panel().lock);
  look();
}

void definePanelLock(py::module_ &module) {
  py::class_<PanelHold>(module, "_PanelHold")
      .def("__enter__", &PanelHold::enter)
      .def("__exit__", [](PanelHold &hold, const py::args &) { hold.exit(); });
  module.def(
      "panel_lock", [] { return PanelHold{}; },
      "The lock every driver call takes, for a `with` block whose calls must not be split by "
      "another thread's.");
  module.def(
      "console_lines", [](bool on) { withPanelLock([on] { EPD_Console_Quiet(on ? 0 : 1); }); },
      py::arg("on"), "Whether the driver's console lines go to standard output.");
}

}  // namespace python
