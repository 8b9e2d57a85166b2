/*
 * Gives C callers an opaque handle around one record::PanelRecord and passes each operation on to
 * it. An update is always a start followed by a finish, run together in one call or split by the
 * caller around other work. Only closing accepts a NULL handle; the other calls dereference it at
 * once, so check what opening returned first.
 */
#include "epd_record.h"

#include <new>
#include <vector>

#include "driver/2in13_epd_commands.h"
#include "driver/epd_panel_check.h"
#include "record/changed_windows.h"
#include "record/panel_record.h"

struct EPD_Record {
  record::PanelRecord panel;
};

using record::PanelRecord;

extern "C" {

// The row is checked before it is dereferenced, so a NULL panel ends here too.
EPD_Record *EPD_Record_Open(const EPD_PanelRow *panel, bool remember) {
  if (driver::rowProblem(panel) != nullptr) return nullptr;
  return new (std::nothrow) EPD_Record{PanelRecord(*panel, remember)};
}

void EPD_Record_Close(EPD_Record *record) { delete record; }

EPD_Fault EPD_Record_Show(EPD_Record *record, const uint8_t *frame) {
  return record->panel.show(frame, EPD_RECORD_SENT_FULL);
}

EPD_Fault EPD_Record_Show_Fast(EPD_Record *record, const uint8_t *frame) {
  return record->panel.show(frame, EPD_RECORD_SENT_FAST);
}

EPD_Fault EPD_Record_Update(EPD_Record *record, const uint8_t *frame) {
  // A null rectangle means the whole frame. When start fails, its fault is returned and finish is
  // not run.
  const EPD_Fault fault = record->panel.start(frame, nullptr);
  return fault != EPD_FAULT_NONE ? fault : record->panel.finish();
}

EPD_Fault EPD_Record_Update_Rect(EPD_Record *record, const uint8_t *frame, EPD_LandscapeRect rect) {
  // The pointer is to this call's own copy of rect, which outlives both halves because finish runs
  // before the return.
  const EPD_Fault fault = record->panel.start(frame, &rect);
  return fault != EPD_FAULT_NONE ? fault : record->panel.finish();
}

EPD_Fault EPD_Record_Clear(EPD_Record *record) {
  // Sized from the record's own row, so the white frame fits whichever panel was opened.
  const std::vector<uint8_t> white(EPD_Panel_FrameBytes(&record->panel.row()), driver::kWhiteByte);
  return record->panel.show(white.data(), EPD_RECORD_SENT_FULL);
}

EPD_Fault EPD_Record_Sleep(EPD_Record *record) { return record->panel.sleep(); }

EPD_RecordSent EPD_Record_Last_Sent(const EPD_Record *record) { return record->panel.lastSent(); }

const char *EPD_Record_Write_Problem(const EPD_Record *record) {
  return record->panel.writeProblem().c_str();
}

EPD_Fault EPD_Record_Update_Start(EPD_Record *record, const uint8_t *frame) {
  return record->panel.start(frame, nullptr);
}

EPD_Fault EPD_Record_Update_Finish(EPD_Record *record) { return record->panel.finish(); }

bool EPD_Record_Busy(const EPD_Record *record) { return record->panel.busy(); }

void EPD_Record_Get_Status(const EPD_Record *record, EPD_RecordStatus *status) {
  record->panel.status(*status);
}

const uint8_t *EPD_Record_Picture(const EPD_Record *record) { return record->panel.picture(); }

void EPD_Record_Note(EPD_Record *record, EPD_RecordNote refresh, const uint8_t *first,
                     const uint8_t *second, bool glassShowsFirst, bool asleep) {
  record->panel.note(refresh, first, second, glassShowsFirst, asleep);
}

void EPD_Record_Forget(EPD_Record *record) { record->panel.forget(); }

size_t EPD_Record_Changed_Windows(const EPD_PanelRow *panel, const uint8_t *old_frame,
                                  const uint8_t *new_frame, EPD_LandscapeRect windows[5]) {
  // A row that cannot be driven also gives 0, so the count alone does not tell it from two equal
  // frames.
  if (driver::rowProblem(panel) != nullptr) return 0;
  const std::vector<EPD_LandscapeRect> found = record::changedWindows(*panel, old_frame, new_frame);
  // Entries past the returned count keep whatever the caller had in them.
  for (size_t i = 0; i < found.size(); ++i) windows[i] = found[i];
  return found.size();
}

}  // extern "C"
