// The record of one panel as the operations use it: what to send for a new
// frame, the send split where the panel is busy, and the record written
// after. Private to the library; epd_record.h is its C face.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "driver/epd_panel_sequences.h"
#include "epd_panel.h"
#include "epd_record.h"
#include "epd_report.h"
#include "record/changed_windows.h"
#include "record/record_file.h"

namespace record {

// What an update sends, worked out before the first byte.
struct UpdatePlan {
  EPD_RecordSent sent = EPD_RECORD_SENT_NOTHING;
  std::vector<std::uint8_t> frame;  // the whole frame as the glass will show it
  std::vector<EPD_LandscapeRect> windows;
  bool baseMapFirst = false;  // the second memory is not known to hold the glass
};

// Whether an update goes as windows or in full: unknown, a row without a
// partial refresh; or, once the least gap has passed, changes over half the
// frame or the partial refreshes the panel makers allow.
UpdatePlan planUpdate(const EPD_PanelRow &row, const PanelMemory &memory, bool known,
                      std::vector<std::uint8_t> frame, const EPD_LandscapeRect *box,
                      long long nowSeconds);

class PanelRecord {
 public:
  PanelRecord(const EPD_PanelRow &row, bool remember);
  ~PanelRecord() { finish(); }
  PanelRecord(PanelRecord &&) = default;

  EPD_Fault show(const std::uint8_t *frame, EPD_RecordSent kind);
  EPD_Fault start(const std::uint8_t *frame, const EPD_LandscapeRect *box);
  EPD_Fault finish();
  EPD_Fault sleep();
  bool busy() const;

  void note(EPD_RecordNote refresh, const std::uint8_t *first, const std::uint8_t *second,
            bool glassShowsFirst, bool asleep);
  void forget();

  const EPD_PanelRow &row() const { return row_; }
  EPD_RecordSent lastSent() const { return lastSent_; }
  const std::string &writeProblem() const { return writeProblem_; }
  void status(EPD_RecordStatus &status) const;
  const std::uint8_t *picture() const { return known_ ? memory_.first.data() : nullptr; }

 private:
  bool knownForPartial() const;
  EPD_Fault begin(UpdatePlan plan);
  void afterOperation(EPD_Fault fault);
  void unknown(const std::string &why);

  const EPD_PanelRow &row_;
  bool remember_;
  std::string path_;
  RecordOwner owner_;
  PanelMemory memory_;
  bool known_ = false;
  std::string unknownWhy_;
  std::string writeProblem_;
  EPD_RecordSent lastSent_ = EPD_RECORD_SENT_NOTHING;
  // A started operation, until finished.
  bool started_ = false;
  UpdatePlan plan_;
  std::vector<std::vector<std::uint8_t>> windowData_;
  driver::StartedWindows windows_{};
  long long startedSeconds_ = 0;
};

}  // namespace record
