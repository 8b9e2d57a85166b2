// Beyond the fixed interface: the host's record of the panel, kept from one
// process to the next. A panel cannot be read back, so a new program does not
// know what the glass shows, what the two memories hold (which a partial
// refresh compares with), how many partial refreshes came since the last full
// one, or when that was. The record keeps it in one file per panel (see
// docs/driver.md, The host's record of the panel): the place the board drives
// the panel at, its row, the boot it was written in, both memories' pictures
// as the host knows them and the panel-care counts. A record that is missing,
// damaged, of another format, panel, row, user or boot is unknown: the next
// update is a full refresh, never a failure.
//
// The calls take frames of the row (EPD_Panel_FrameBytes), send through the
// general layer's sequences, end every operation with the panel in deep
// sleep, and write the record after it. The link is the fixed one:
// EPD_GPIO_Init first. One owner: a record is used by one thread at a time,
// and one process drives the panel at a time (the board's lines, or the
// emulator's folder, are held while it runs).
#pragma once

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#include "epd_landscape.h"
#include "epd_panel.h"
#include "epd_report.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct EPD_Record EPD_Record;

// The record of this board's panel as the row. remember false keeps nothing:
// nothing is read, the file is removed, and nothing is written after the
// operations (each process then starts from an unknown panel). NULL for a
// row the driver cannot drive (epd_panel.h), or no memory.
EPD_Record *EPD_Record_Open(const EPD_PanelRow *panel, bool remember);
// Finishes a started update, then frees the record. NULL is ignored.
void EPD_Record_Close(EPD_Record *record);

// What an operation sent.
typedef enum {
  EPD_RECORD_SENT_NOTHING = 0,  // nothing changed, or the operation failed before the panel
  EPD_RECORD_SENT_PARTIAL,      // windows and a partial refresh
  EPD_RECORD_SENT_FULL,         // the frame into both memories and a full refresh
  EPD_RECORD_SENT_FAST,         // the frame into the shown memory and a fast refresh
  EPD_RECORD_SENT_SLEEP,        // deep sleep alone
} EPD_RecordSent;

// The whole frame, a full (or fast) refresh, as epd show sends it.
EPD_Fault EPD_Record_Show(EPD_Record *record, const uint8_t *frame);
EPD_Fault EPD_Record_Show_Fast(EPD_Record *record, const uint8_t *frame);
// The frame over what the record says the glass shows: only the changed
// lines and bytes are sent, as up to five windows of one partial refresh;
// nothing when nothing changed. A full refresh instead when the record is
// unknown, when the row has no partial refresh, or (once the least gap since
// the last full refresh has passed) when the changes cover more than half the
// frame or EPD_PARTIALS_PER_FULL_REFRESH partial ones came since.
EPD_Fault EPD_Record_Update(EPD_Record *record, const uint8_t *frame);
// The same for rect of the frame alone (the rest of the frame is not read):
// rect is sent as one window, widened to whole bytes, whether it changed or
// not; the caller's box wins over the region found.
EPD_Fault EPD_Record_Update_Rect(EPD_Record *record, const uint8_t *frame, EPD_LandscapeRect rect);
// A white frame, a full refresh.
EPD_Fault EPD_Record_Clear(EPD_Record *record);
// Deep sleep (the panel woken and put to sleep), the record kept.
EPD_Fault EPD_Record_Sleep(EPD_Record *record);
// What the last operation sent.
EPD_RecordSent EPD_Record_Last_Sent(const EPD_Record *record);
// Why the record could not be written after the last operation ("" when it
// was, or when nothing is remembered); the operation itself still succeeded.
const char *EPD_Record_Write_Problem(const EPD_Record *record);

// An update in two halves, for a program that does something else while the
// panel refreshes: Start works the update out and sends everything up to the
// refresh, then returns; Finish waits the refresh out (at most the driver's
// busy bound), sends what follows it, puts the panel to sleep and writes the
// record. While an update is started, every other call but EPD_Record_Busy
// finishes it first, so the record stays true; Finish without a started
// update does nothing and returns EPD_FAULT_NONE.
EPD_Fault EPD_Record_Update_Start(EPD_Record *record, const uint8_t *frame);
EPD_Fault EPD_Record_Update_Finish(EPD_Record *record);
// True while a started update's refresh still keeps the panel busy: Finish
// would wait. False when no update is started or its refresh is over.
bool EPD_Record_Busy(const EPD_Record *record);

// What the record says, for a status report.
typedef struct {
  bool remembering;           // false: opened with remember false, or no place
  char path[512];             // the record's file ("" when none)
  char unknownWhy[128];       // "" when the record is known, else why not
  bool firstKnown;            // the shown memory's (0x24) picture is known
  bool secondKnown;           // the second memory's (0x26)
  bool glassShowsFirst;       // the glass shows the shown memory's picture
  unsigned int partials;      // partial refreshes since the last full one
  long long lastFullSeconds;  // by the board's clock; 0 when not known
  long long nowSeconds;       // the board's clock now
  bool asleep;                // the panel was left in deep sleep
} EPD_RecordStatus;
void EPD_Record_Get_Status(const EPD_Record *record, EPD_RecordStatus *status);
// The shown memory's picture as the record knows it (EPD_Panel_FrameBytes of
// it), or NULL when not known.
const uint8_t *EPD_Record_Picture(const EPD_Record *record);

// For a program that sends its own sequences (the Python module): what it
// left on the panel, written into the record at once. first and second are
// the memories' frames or NULL when not known; a full refresh counts from
// now and sets the partial count to 0.
typedef enum {
  EPD_RECORD_NOTE_FULL_REFRESH = 0,
  EPD_RECORD_NOTE_PARTIAL_REFRESH,
  EPD_RECORD_NOTE_NO_REFRESH,  // memories written without a refresh, or sleep
} EPD_RecordNote;
void EPD_Record_Note(EPD_Record *record, EPD_RecordNote refresh, const uint8_t *first,
                     const uint8_t *second, bool glassShowsFirst, bool asleep);
// The record forgotten: the file removed, the panel unknown.
void EPD_Record_Forget(EPD_Record *record);

// The changed windows of new against old (frames of the row): at most five
// landscape rectangles, each lines of whole bytes, which together hold every
// changed pixel; all of one size when there are several (as the five-window
// operation takes them). Returns their count, 0 when nothing changed.
size_t EPD_Record_Changed_Windows(const EPD_PanelRow *panel, const uint8_t *old_frame,
                                  const uint8_t *new_frame, EPD_LandscapeRect windows[5]);

#ifdef __cplusplus
}
#endif
