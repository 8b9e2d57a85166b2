/*
 * Works out what to send to the panel for a new frame, sends it, and keeps account of what the
 * panel's two memories hold. planUpdate() compares the frame with the remembered one and chooses
 * full, partial or nothing; begin() starts that plan; finish() waits for the refresh, puts the
 * panel in deep sleep and has afterOperation() update memory_ and the record file. A running
 * operation is finished before another starts, so memory_ is current when the next update is
 * planned. A fault empties memory_, and an update planned from that is a full one.
 */
#include "record/panel_record.h"

#include <unistd.h>

#include <algorithm>

#include "board_place.h"
#include "driver/2in13_epd_commands.h"
#include "driver/epd_link.h"
#include "driver/epd_panel_window.h"
#include "epd_panel_care.h"

namespace record {
namespace {

constexpr unsigned kBitsPerByte = 8;

// rect of frame over picture: the lines it spans take its rows from frame.
void paste(const EPD_PanelRow &row, std::vector<std::uint8_t> &picture, const std::uint8_t *frame,
           const EPD_LandscapeRect &rect) {
  for (unsigned line = rect.x; line < static_cast<unsigned>(rect.x) + rect.width; ++line) {
    for (unsigned bit = rect.y; bit < static_cast<unsigned>(rect.y) + rect.height; ++bit) {
      const std::size_t at = static_cast<std::size_t>(line) * row.bytesPerLine + bit / kBitsPerByte;
      // The highest bit of a byte comes first along the line: bit 10 lies in byte 1 under mask
      // 0x20. The other bits of that byte keep the picture's own value.
      const std::uint8_t mask = static_cast<std::uint8_t>(0x80u >> (bit % kBitsPerByte));
      picture[at] = static_cast<std::uint8_t>((picture[at] & ~mask) | (frame[at] & mask));
    }
  }
}

// rect widened to whole bytes across the lines and cut to the frame; false
// when nothing of it is on the frame.
bool onWholeBytes(const EPD_PanelRow &row, EPD_LandscapeRect rect, EPD_LandscapeRect &widened) {
  const unsigned lineBits = static_cast<unsigned>(row.bytesPerLine) * kBitsPerByte;
  const unsigned lastLine = std::min<unsigned>(rect.x + rect.width, row.visibleHeight);
  const unsigned lastBit = std::min<unsigned>(rect.y + rect.height, lineBits);
  if (rect.width == 0 || rect.height == 0 || rect.x >= lastLine || rect.y >= lastBit) return false;
  // Rounds the start down and the end up to a multiple of 8: y 10 with height 5 ends at bit 15 and
  // becomes y 8 with height 8.
  const unsigned firstBit = rect.y / kBitsPerByte * kBitsPerByte;
  const unsigned endBit = (lastBit + kBitsPerByte - 1) / kBitsPerByte * kBitsPerByte;
  widened = {rect.x, static_cast<std::uint16_t>(firstBit),
             static_cast<std::uint16_t>(lastLine - rect.x),
             static_cast<std::uint16_t>(endBit - firstBit)};
  return true;
}

}  // namespace

UpdatePlan planUpdate(const EPD_PanelRow &row, const PanelMemory &memory, bool known,
                      std::vector<std::uint8_t> frame, const EPD_LandscapeRect *box,
                      long long nowSeconds) {
  UpdatePlan plan;
  EPD_LandscapeRect widened{};
  // A box wholly off the frame gives a plan that sends nothing, even when the panel's memories are
  // unknown.
  if (box != nullptr && !onWholeBytes(row, *box, widened)) return plan;
  if (!known) {
    // With nothing to compare against, the whole of the given frame goes out, not just the box.
    plan.sent = EPD_RECORD_SENT_FULL;
    plan.frame = std::move(frame);
    return plan;
  }
  if (box != nullptr) {
    // Only the box's own pixels are new; the rest stays as remembered. The window is wider than
    // the box, so its edge bits are sent from this mixed picture: for y 10 and height 5, bits 8, 9
    // and 15 repeat the old picture.
    plan.frame = memory.first;
    paste(row, plan.frame, frame.data(), *box);
    plan.windows = {widened};
  } else {
    plan.frame = std::move(frame);
    plan.windows = changedWindows(row, memory.first.data(), plan.frame.data());
  }
  if (plan.windows.empty()) return plan;
  // A time of 0 means that no full refresh is on record, so there is no gap to wait for.
  const bool gapPassed =
      memory.lastFullSeconds == 0 ||
      nowSeconds - memory.lastFullSeconds >= EPD_LEAST_SECONDS_BETWEEN_FULL_REFRESHES;
  // Counts what the windows send, not the pixels that differ. For a frame of 4000 bytes, 2000 are
  // not yet large and 2001 are.
  const bool large = windowBytes(plan.windows) * 2 > plan.frame.size();
  const bool due = memory.partials >= EPD_PARTIALS_PER_FULL_REFRESH;
  // Until the gap has passed, a large or overdue change still goes as a partial refresh and adds
  // to the count, so the count can rise above its limit.
  if ((large || due) && gapPassed) {
    plan.sent = EPD_RECORD_SENT_FULL;
    plan.windows.clear();
    return plan;
  }
  plan.sent = EPD_RECORD_SENT_PARTIAL;
  // An empty second picture, as a fast refresh leaves it, also differs from the first and so asks
  // for the base map.
  plan.baseMapFirst = memory.second != memory.first;
  return plan;
}

// The owner is filled in before the record is read, because readRecord() compares the file with
// each part of it. Without a place path_ stays empty, and nothing is then read, written or
// removed.
PanelRecord::PanelRecord(const EPD_PanelRow &row, bool remember) : row_(row), remember_(remember) {
  owner_.panel = row.name;
  owner_.user = static_cast<unsigned>(::getuid());
  owner_.frameBytes = EPD_Panel_FrameBytes(&row);
  const char *place = epd_board_panel_place();
  if (place != nullptr) {
    owner_.place = place;
    path_ = recordPath(place);
  }
  const char *boot = epd_board_boot_identity();
  owner_.boot = boot != nullptr ? boot : "";
  std::string why;
  if (!remember_) {
    // A record left by an earlier process would no longer match the panel once this one has sent
    // something, so it goes at once.
    removeRecord(path_);
    unknown("nothing is remembered between processes");
  } else if (path_.empty()) {
    unknown("the board keeps no panel between processes");
  } else if (!readRecord(path_, owner_, memory_, why)) {
    unknown(why);
  } else {
    known_ = true;
  }
}

// The pictures and counts are dropped together with the flag, so no later plan can build on them;
// the reason is kept for status().
void PanelRecord::unknown(const std::string &why) {
  memory_ = {};
  known_ = false;
  unknownWhy_ = why;
}

// known_ alone is not enough: putting an unknown panel to sleep, or a note without a first
// picture, sets it while memory_.first is empty. A partial refresh needs the old picture, and
// needs it to be the one on the glass.
bool PanelRecord::knownForPartial() const {
  return known_ && !memory_.first.empty() && memory_.glassShowsFirst &&
         row_.partialRefresh != EPD_REFRESH_NONE;
}

EPD_Fault PanelRecord::show(const std::uint8_t *frame, EPD_RecordSent kind) {
  finish();
  UpdatePlan plan;
  plan.sent = kind;
  // Reads owner_.frameBytes bytes, so the caller's frame must be at least that long; the copy
  // means it need not outlive the call.
  plan.frame.assign(frame, frame + owner_.frameBytes);
  const EPD_Fault fault = begin(std::move(plan));
  return fault != EPD_FAULT_NONE ? fault : finish();
}

EPD_Fault PanelRecord::start(const std::uint8_t *frame, const EPD_LandscapeRect *box) {
  // Must come before planUpdate(): it brings memory_ up to the frame sent last, which the new one
  // is compared with.
  finish();
  return begin(planUpdate(row_, memory_, knownForPartial(),
                          std::vector<std::uint8_t>(frame, frame + owner_.frameBytes), box,
                          epd_board_wall_seconds()));
}

// A fault kept from before (a board that did not set up) sends nothing.
EPD_Fault PanelRecord::begin(UpdatePlan plan) {
  plan_ = std::move(plan);
  lastSent_ = plan_.sent;
  if (EPD_Fault_Get() != EPD_FAULT_NONE) {
    lastSent_ = EPD_RECORD_SENT_NOTHING;
    return EPD_Fault_Get();
  }
  writeProblem_.clear();
  // started_ stays false here, so finish() has nothing to wait for and the record file is left as
  // it is.
  if (plan_.sent == EPD_RECORD_SENT_NOTHING) return EPD_FAULT_NONE;
  // Until the operation is done the memories are neither what the record says
  // nor what it will say: a program killed on the way leaves no record, and
  // the next one refreshes in full.
  if (remember_) removeRecord(path_);
  // Taken before the sending and kept until afterOperation(), which stores it as the time of the
  // last full refresh; the gap is counted from the start of the operation.
  startedSeconds_ = epd_board_wall_seconds();
  started_ = true;
  const std::uint8_t *frame = plan_.frame.data();
  switch (plan_.sent) {
    case EPD_RECORD_SENT_FULL:
      driver::initialise(row_, driver::UpdateControl1::AsTheRowSays);
      driver::writeFrame(row_, driver::kWriteShownMemory, frame);
      driver::writeFrame(row_, driver::kWritePreviousMemory, frame);
      driver::startActivation(row_.fullRefresh);
      break;
    case EPD_RECORD_SENT_FAST:
      driver::initialiseFast(row_);
      driver::writeFrame(row_, driver::kWriteShownMemory, frame);
      driver::startActivation(row_.fastRefresh);
      break;
    case EPD_RECORD_SENT_PARTIAL: {
      // The partial refresh compares with the second memory: it must hold the glass.
      if (plan_.baseMapFirst) driver::writeBaseMap(row_, memory_.first.data());
      const bool several = plan_.windows.size() > 1;
      driver::WindowRequest requests[driver::kMostWindows];
      // Each buffer has the size of a whole frame, so any window fits. They are members and so
      // last beyond this call, while the refresh runs.
      windowData_.assign(plan_.windows.size(), std::vector<std::uint8_t>(owner_.frameBytes));
      EPD_PartWindow window{};
      for (std::size_t i = 0; i < plan_.windows.size(); ++i) {
        driver::landscapeWindow(row_, frame, plan_.windows[i], &window, windowData_[i].data(),
                                windowData_[i].size());
        // The five-window form's windows open one line before their y.
        requests[i] = {"", window.x, several ? window.y + 1 : window.y, windowData_[i].data()};
      }
      // The windows of one plan all have the same size, so the lines and pixels left by the last
      // turn of the loop hold for each of them.
      windows_ = driver::startWindows(
          row_, requests, plan_.windows.size(), window.lines, window.pixels,
          several ? driver::WindowStart::OneLineBeforeY : driver::WindowStart::AtY,
          driver::SecondMemory::AlsoWritten);
      break;
    }
    default:
      break;
  }
  return EPD_Fault_Get();
}

EPD_Fault PanelRecord::finish() {
  if (!started_) return EPD_FAULT_NONE;
  // Cleared before anything else, because on a fault afterOperation() calls forget(), which calls
  // finish() again; that inner call must return at once.
  started_ = false;
  switch (plan_.sent) {
    case EPD_RECORD_SENT_FULL:
      driver::awaitActivation(row_.fullRefresh);
      break;
    case EPD_RECORD_SENT_FAST:
      driver::awaitActivation(row_.fastRefresh);
      break;
    case EPD_RECORD_SENT_PARTIAL:
      driver::finishWindows(row_, windows_);
      break;
    default:
      break;
  }
  // The panel makers advise deep sleep once an update is done; mode 1 keeps
  // both memories for the next process.
  driver::deepSleep();
  const EPD_Fault fault = EPD_Fault_Get();
  afterOperation(fault);
  return fault;
}

EPD_Fault PanelRecord::sleep() {
  finish();
  lastSent_ = EPD_RECORD_SENT_NOTHING;
  if (EPD_Fault_Get() != EPD_FAULT_NONE) return EPD_Fault_Get();
  // The panel is set up again before the command, as each finished operation has left it in deep
  // sleep.
  driver::initialise(row_, driver::UpdateControl1::AsTheRowSays);
  driver::deepSleep();
  lastSent_ = EPD_RECORD_SENT_SLEEP;
  // The empty plan carries no picture; afterOperation() sees the sleep kind and leaves the
  // remembered pictures, count and time alone.
  plan_ = {};
  plan_.sent = EPD_RECORD_SENT_SLEEP;
  const EPD_Fault fault = EPD_Fault_Get();
  afterOperation(fault);
  return fault;
}

// The line is read only while an operation is started; otherwise the answer is false without
// asking the driver.
bool PanelRecord::busy() const { return started_ && driver::busyLineHigh(); }

// A fault part of the way leaves the memories unknown.
void PanelRecord::afterOperation(EPD_Fault fault) {
  if (fault != EPD_FAULT_NONE) {
    forget();
    // Set after forget(), which would otherwise leave "forgotten" as the reason.
    unknownWhy_ = std::string("the last operation failed: ") + EPD_Fault_Message(fault);
    return;
  }
  if (!known_) memory_ = {};
  switch (plan_.sent) {
    case EPD_RECORD_SENT_FULL:
    case EPD_RECORD_SENT_PARTIAL:
      memory_.first = plan_.frame;
      memory_.second = plan_.frame;
      break;
    case EPD_RECORD_SENT_FAST:
      // The fast refresh writes the shown memory alone.
      memory_.first = plan_.frame;
      // An empty picture stands for unknown, so the next partial update writes the base map first.
      memory_.second.clear();
      break;
    default:
      break;
  }
  if (plan_.sent == EPD_RECORD_SENT_PARTIAL) {
    ++memory_.partials;
  } else if (plan_.sent != EPD_RECORD_SENT_SLEEP) {
    // A fast refresh counts like a full one here: it sets the partials back to 0 and restarts the
    // gap.
    memory_.partials = 0;
    memory_.lastFullSeconds = startedSeconds_;
  }
  // Each refresh puts the first picture on the glass; a sleep shows nothing new and keeps the
  // earlier answer.
  memory_.glassShowsFirst = memory_.glassShowsFirst || plan_.sent != EPD_RECORD_SENT_SLEEP;
  memory_.asleep = true;
  known_ = true;
  unknownWhy_.clear();
  if (remember_ && !path_.empty()) writeRecord(path_, owner_, memory_, writeProblem_);
}

void PanelRecord::note(EPD_RecordNote refresh, const std::uint8_t *first,
                       const std::uint8_t *second, bool glassShowsFirst, bool asleep) {
  finish();
  const auto picture = [this](const std::uint8_t *frame) {
    // A null frame is stored as an empty picture, which means that the content of that memory is
    // unknown.
    return frame == nullptr ? std::vector<std::uint8_t>()
                            : std::vector<std::uint8_t>(frame, frame + owner_.frameBytes);
  };
  if (!known_) memory_ = {};
  memory_.first = picture(first);
  memory_.second = picture(second);
  memory_.glassShowsFirst = glassShowsFirst;
  memory_.asleep = asleep;
  // Other kinds of note change neither the count nor the time of the last full refresh.
  if (refresh == EPD_RECORD_NOTE_FULL_REFRESH) {
    memory_.partials = 0;
    memory_.lastFullSeconds = epd_board_wall_seconds();
  } else if (refresh == EPD_RECORD_NOTE_PARTIAL_REFRESH) {
    ++memory_.partials;
  }
  known_ = true;
  unknownWhy_.clear();
  writeProblem_.clear();
  if (remember_ && !path_.empty()) writeRecord(path_, owner_, memory_, writeProblem_);
}

void PanelRecord::forget() {
  // A running operation is finished first, as its afterOperation() would otherwise write a new
  // record after this one was removed.
  finish();
  removeRecord(path_);
  unknown("forgotten");
}

void PanelRecord::status(EPD_RecordStatus &status) const {
  status = {};
  status.remembering = remember_ && !path_.empty();
  // copy() adds no ending zero; the line that clears status supplies it, and the last byte of each
  // text is kept free for it. Longer texts are cut.
  if (status.remembering) path_.copy(status.path, sizeof status.path - 1);
  unknownWhy_.copy(status.unknownWhy, sizeof status.unknownWhy - 1);
  status.firstKnown = known_ && !memory_.first.empty();
  status.secondKnown = known_ && !memory_.second.empty();
  status.glassShowsFirst = known_ && memory_.glassShowsFirst;
  status.partials = memory_.partials;
  status.lastFullSeconds = memory_.lastFullSeconds;
  status.nowSeconds = epd_board_wall_seconds();
  status.asleep = known_ && memory_.asleep;
}

}  // namespace record
