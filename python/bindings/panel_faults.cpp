#include "panel_faults.h"

#include <map>

namespace py = pybind11;

namespace python {
namespace {

struct ErrorClass {
  EPD_Fault fault;   // EPD_FAULT_NONE: the base class, also for a kind not named here
  EPD_Fault parent;  // made before it
  const char *name;
  const char *doc;
};

// The board set-up is a board failure too, so that `except epaper.BoardError`
// takes both.
constexpr ErrorClass kErrorClasses[] = {
    {EPD_FAULT_NONE, EPD_FAULT_NONE, "PanelError",
     "The panel or its board failed. The message says what failed and what to do; `advice` "
     "holds the second part, `board_line` the board's own line (or None)."},
    {EPD_FAULT_BOARD, EPD_FAULT_NONE, "BoardError",
     "The board cannot reach the panel: a missing device, a permission, a line another "
     "program holds."},
    {EPD_FAULT_BOARD_SETUP, EPD_FAULT_BOARD, "BoardSetupError",
     "The board library could not be set up."},
    {EPD_FAULT_BUSY_STUCK, EPD_FAULT_NONE, "BusyStuckError",
     "The panel's busy line stayed high past the driver's wait."},
    {EPD_FAULT_NO_ANSWER, EPD_FAULT_NONE, "NoAnswerError",
     "No panel answered: its busy line never rose for a refresh."},
};

// Made with the module and never freed: an exception may be raised while the
// interpreter ends.
std::map<EPD_Fault, py::handle> &classes() {
  static auto *made = new std::map<EPD_Fault, py::handle>;
  return *made;
}

py::handle classOf(EPD_Fault fault) {
  const auto found = classes().find(fault);
  return found != classes().end() ? found->second : classes().at(EPD_FAULT_NONE);
}

std::string withoutLineEnd(std::string line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

}  // namespace

void definePanelErrors(py::module_ &module) {
  for (const ErrorClass &row : kErrorClasses) {
    // The base is an I/O error, as Python's own for a device that fails.
    const py::handle parent = row.fault == EPD_FAULT_NONE ? PyExc_OSError : classOf(row.parent);
    const std::string qualified = std::string("epaper.") + row.name;
    PyObject *made = PyErr_NewExceptionWithDoc(qualified.c_str(), row.doc, parent.ptr(), nullptr);
    if (made == nullptr) throw py::error_already_set();
    classes()[row.fault] = made;
    module.attr(row.name) = py::handle(made);
  }
}

void raiseFault(const CallFault &fault) {
  if (fault.fault == EPD_FAULT_NONE) return;
  const std::string line = withoutLineEnd(fault.boardLine);
  const std::string advice = EPD_Fault_Advice(fault.fault);
  std::string message = EPD_Fault_Message(fault.fault);
  if (!line.empty()) message += ": " + line;
  message += "; " + advice;
  const py::handle kind = classOf(fault.fault);
  py::object error = kind(message);
  error.attr("advice") = advice;
  error.attr("board_line") = line.empty() ? py::object(py::none()) : py::str(line);
  PyErr_SetObject(kind.ptr(), error.ptr());
  throw py::error_already_set();
}

}  // namespace python
