/*
 * Wraps the C record of one panel as a Python class and adds a function that compares two frames.
 * A Record opens its C handle on construction and closes it on destruction; in between, status,
 * note and forget run their C call under the panel lock, while Python objects are read or built
 * outside it. Frames coming in are held and checked against the row's frame size, and frames going
 * out are copied.
 */
#include "record_module.h"

#include <memory>
#include <string>

#include "buffer_args.h"
#include "epd_record.h"
#include "panel_lock.h"

namespace py = pybind11;

namespace python {
namespace {

// Lets unique_ptr close the handle together with the Record. It is not called for a null handle,
// so a failed open closes nothing.
struct RecordClose {
  void operator()(EPD_Record *record) const { EPD_Record_Close(record); }
};

// One panel's record; every call that may reach the board holds the panel lock.
class Record {
 public:
  // A null handle from the open becomes a ValueError, so the other methods can count on record_
  // being set.
  Record(const EPD_PanelRow &row, bool remember) : row_(row) {
    withPanelLock([&] { record_.reset(EPD_Record_Open(&row, remember)); });
    if (!record_) throw py::value_error(std::string("no record for the ") + row.name + " panel");
  }

  // The bytes object is a copy, so later notes do not change a picture Python already has. A null
  // pointer means no picture is known and becomes None.
  py::object picture() const {
    const std::uint8_t *picture = EPD_Record_Picture(record_.get());
    if (picture == nullptr) return py::none();
    return py::bytes(reinterpret_cast<const char *>(picture), EPD_Panel_FrameBytes(&row_));
  }

  // The lock covers just the filling of the local struct; the dict is built from it afterwards.
  py::dict status() const {
    EPD_RecordStatus status{};
    withPanelLock([&] { EPD_Record_Get_Status(record_.get(), &status); });
    py::dict said;
    said["remembering"] = status.remembering;
    said["path"] = std::string(status.path);
    said["unknown_why"] = std::string(status.unknownWhy);
    said["second_known"] = status.secondKnown;
    said["partials"] = status.partials;
    said["last_full"] = status.lastFullSeconds;
    said["asleep"] = status.asleep;
    return said;
  }

  void note(const std::string &refresh, const py::object &first, const py::object &second,
            bool glassShowsFirst, bool asleep) {
    // The words are compared exactly: "full" and "partial" have their own kinds, and any other
    // string, "none" included, counts as no refresh.
    const EPD_RecordNote kind = refresh == "full"      ? EPD_RECORD_NOTE_FULL_REFRESH
                                : refresh == "partial" ? EPD_RECORD_NOTE_PARTIAL_REFRESH
                                                       : EPD_RECORD_NOTE_NO_REFRESH;
    // None gives an empty holder and then a null pointer, which is how an unknown memory reaches
    // the C call. Both holders live to the end of the method, so the pointers stay valid during
    // the note.
    const std::unique_ptr<HeldBuffer> firstHeld = held(first);
    const std::unique_ptr<HeldBuffer> secondHeld = held(second);
    const std::uint8_t *firstBytes = bytesOf(firstHeld);
    const std::uint8_t *secondBytes = bytesOf(secondHeld);
    withPanelLock([&] {
      EPD_Record_Note(record_.get(), kind, firstBytes, secondBytes, glassShowsFirst, asleep);
    });
  }

  void forget() {
    withPanelLock([&] { EPD_Record_Forget(record_.get()); });
  }

 private:
  std::unique_ptr<HeldBuffer> held(const py::object &frame) const {
    return frame.is_none() ? nullptr : std::make_unique<HeldBuffer>(frame, false);
  }
  const std::uint8_t *bytesOf(const std::unique_ptr<HeldBuffer> &frame) const {
    return frame ? sizedBytes(*frame, EPD_Panel_FrameBytes(&row_), "frame") : nullptr;
  }

  // Borrowed, not copied. The keep_alive in the class definition ties the Python row object to
  // this Record so that the reference stays good.
  const EPD_PanelRow &row_;
  std::unique_ptr<EPD_Record, RecordClose> record_;
};

// (left, top, right, bottom) of each window, in landscape terms.
py::list changedWindows(const EPD_PanelRow &row, const py::object &before,
                        const py::object &after) {
  const HeldBuffer old(before, false);
  const HeldBuffer now(after, false);
  const std::size_t bytes = EPD_Panel_FrameBytes(&row);
  // Five is the most the C call may fill in; count says how many entries are in use.
  EPD_LandscapeRect windows[5];
  const std::size_t count = EPD_Record_Changed_Windows(&row, sizedBytes(old, bytes, "frame"),
                                                       sizedBytes(now, bytes, "frame"), windows);
  py::list boxes;
  for (std::size_t i = 0; i < count; ++i) {
    const EPD_LandscapeRect &w = windows[i];
    // Turns position and size into corners, with right and bottom just outside the window: x 8, y
    // 20, width 16, height 10 become (8, 20, 24, 30).
    boxes.append(py::make_tuple(w.x, w.y, w.x + w.width, w.y + w.height));
  }
  return boxes;
}

}  // namespace

void defineRecordModule(py::module_ &module) {
  // In keep_alive, 1 is the new Record and 2 its row argument. The row's type must already be
  // registered when a Record is made.
  py::class_<Record>(module, "Record",
                     "The host's record of the panel as a row (epd_record.h): kept between "
                     "processes unless remember is False.")
      .def(py::init<const EPD_PanelRow &, bool>(), py::arg("row"), py::arg("remember"),
           py::keep_alive<1, 2>())
      .def("picture", &Record::picture,
           "The frame the glass shows as the record knows it, or None.")
      .def("status", &Record::status, "What the record says, as a dict.")
      .def("note", &Record::note, py::arg("refresh"), py::arg("first"), py::arg("second"),
           py::arg("glass_shows_first"), py::arg("asleep"),
           "What was left on the panel: refresh 'full', 'partial' or 'none', the memories' "
           "frames (None: not known).")
      .def("forget", &Record::forget, "The record removed: the panel unknown.");
  module.def("changed_windows", &changedWindows, py::arg("row"), py::arg("before"),
             py::arg("after"),
             "Up to five (left, top, right, bottom) landscape windows of whole bytes holding "
             "every change from before to after; [] when the frames are the same.");
}

}  // namespace python
