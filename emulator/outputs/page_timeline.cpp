/*
 * Turns protocol events and refreshes into marks on a strip with one lane per kind of activity,
 * drawn as inline SVG. A memory write and a deep sleep have no known end when they start, so each
 * stays open until a later event closes it. The strip runs from the start set by startAt to the
 * latest time reached, and html() scales the marks to that span without changing any state.
 */
#include "page_timeline.h"

#include <algorithm>
#include <cstdio>

#include "controller_commands.h"
#include "output_text.h"
#include "protocol_text.h"
#include "timing.h"

namespace emulator {
namespace {

// The strip's drawing units: the SVG is stretched to the page's width.
constexpr double kStripUnits = 1000.0;
constexpr int kLaneHeight = 16;
// In strip units: on a 10 s strip a 1 ms event would be 0.1 wide, so it is drawn 0.6 wide to stay
// visible.
constexpr double kThinnestMark = 0.6;
constexpr int kAxisTicks = 5;

struct LaneInfo {
  Lane lane;
  const char *name;
  const char *colour;
};
// In the order of the Lane values, because laneRow's result serves both as the index into this
// table and as the row on the strip.
constexpr LaneInfo kLanes[] = {
    {Lane::Initialisation, "resets", "#7a5195"},
    {Lane::Write, "memory writes", "#2f7ebc"},
    {Lane::Busy, "busy", "#888888"},
    {Lane::Refresh, "refreshes", "#d45087"},
    {Lane::DeepSleep, "deep sleep", "#3c8d5a"},
};
constexpr int kLaneCount = sizeof kLanes / sizeof kLanes[0];

int laneRow(Lane lane) { return static_cast<int>(lane); }

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Past the first hour (a clock's day of ticks, say) the axis reads as a clock:
// "7:29:33" rather than "26973.030 s".
std::string axisText(std::uint64_t ns, std::uint64_t spanEndNs) {
  constexpr std::uint64_t kSecondsPerHour = 3600;
  // The end of the span decides, not the tick, so the ticks of one axis are written alike.
  if (spanEndNs / timing::kNsPerSecond < kSecondsPerHour) return secondsText(ns, 3) + " s";
  // 26973 s gives 26973 / 3600 = 7, 449 % 60 = 29 and 26973 % 60 = 33.
  const std::uint64_t seconds = ns / timing::kNsPerSecond;
  char text[32];
  std::snprintf(text, sizeof text, "%llu:%02llu:%02llu",
                static_cast<unsigned long long>(seconds / kSecondsPerHour),
                static_cast<unsigned long long>(seconds / 60 % 60),
                static_cast<unsigned long long>(seconds % 60));
  return text;
}

}  // namespace

// Begins an empty strip for the next page. The open write is an index into the marks, so it must
// be dropped with them. A sleep that goes on is kept and starts again at the new left edge.
void Timeline::startAt(std::uint64_t ns) {
  startNs_ = endNs_ = ns;
  marks_.clear();
  leftOut_ = 0;
  openWrite_ = -1;
  if (asleep_) asleepSinceNs_ = ns;
}

// Returns false when the strip is full and the mark is only counted; the caller must then not
// treat the last mark as its own.
bool Timeline::add(TimelineMark mark) {
  if (marks_.size() >= kMostMarks) {
    ++leftOut_;
    return false;
  }
  marks_.push_back(std::move(mark));
  return true;
}

void Timeline::reach(std::uint64_t ns) { endNs_ = std::max(endNs_, ns); }

// Stretches the last memory write to the given time; without an open write it does nothing.
void Timeline::endOpenWrite(std::uint64_t ns) {
  if (openWrite_ >= 0) marks_[static_cast<std::size_t>(openWrite_)].endNs = ns;
  openWrite_ = -1;
}

void Timeline::logged(const ProtocolEvent &event) {
  const std::uint64_t atNs = eventTime(event);
  // Whatever event comes next ends the write, so this precedes the code that may open another.
  endOpenWrite(atNs);
  reach(atNs);
  if (const auto *sent = std::get_if<CommandEvent>(&event)) {
    if (sent->code == command::kWriteShownMemory || sent->code == command::kWritePreviousMemory) {
      // Starts with no length; endOpenWrite gives it its end.
      if (add({Lane::Write, atNs, atNs, describeCommand(*sent, *panel_->controller), 0})) {
        openWrite_ = static_cast<int>(marks_.size()) - 1;
      }
    } else if (sent->code == command::kSoftwareReset) {
      add({Lane::Initialisation, atNs, atNs, "software reset", 0});
    } else if (entersDeepSleep(*sent)) {
      asleep_ = true;
      asleepSinceNs_ = atNs;
    }
  } else if (const auto *reset = std::get_if<HardwareResetEvent>(&event)) {
    // The event's time is the end of the low pulse. The min keeps the unsigned subtraction from
    // wrapping when the pulse is longer than the time so far: at 5 with 10 low, the start is 0.
    const std::uint64_t startNs = reset->atNs - std::min(reset->atNs, reset->lowForNs);
    add({Lane::Initialisation, startNs, reset->atNs, "hardware reset", 0});
    // The sleep lasts until the reset pulse begins, and its mark can be added only now that both
    // ends are known.
    if (asleep_) {
      add({Lane::DeepSleep, asleepSinceNs_, startNs, "deep sleep", 0});
      asleep_ = false;
    }
  } else if (const auto *busy = std::get_if<BusyEvent>(&event)) {
    add({Lane::Busy, busy->atNs, busy->atNs + busy->durationNs, protocolLine(event, *panel_), 0});
    // The busy period ends after the event's own time, so the strip is extended to hold it.
    reach(busy->atNs + busy->durationNs);
  }
}

void Timeline::refreshed(const RefreshRecord &refresh) {
  const int number = refresh.number;
  endOpenWrite(refresh.startNs);
  reach(refresh.endNs);
  add({Lane::Refresh, refresh.startNs, refresh.endNs,
       "refresh " + std::to_string(number) + ": " + refresh.name, number});
}

std::string Timeline::html() const {
  // At least 1 ns, so that an empty strip does not divide by zero.
  const double spanNs = static_cast<double>(std::max<std::uint64_t>(endNs_ - startNs_, 1));
  auto x = [&](std::uint64_t ns) {
    // Times before the strip's start are drawn at its left edge, as the unsigned difference would
    // wrap.
    return kStripUnits * static_cast<double>(std::max(ns, startNs_) - startNs_) / spanNs;
  };
  std::string svg;
  for (int row = 0; row < kLaneCount; ++row) {
    svg += "<rect class=\"lane\" x=\"0\" y=\"" + std::to_string(row * kLaneHeight) + "\" width=\"" +
           number(kStripUnits) + "\" height=\"" + std::to_string(kLaneHeight) + "\"/>";
  }
  auto drawMark = [&](const TimelineMark &mark, std::uint64_t endNs) {
    const double left = x(mark.startNs);
    const double width = std::max(x(endNs) - left, kThinnestMark);
    // Two units are left free above and below: in row 1 the mark starts at 18 and is 12 high.
    const std::string rect =
        "<rect x=\"" + number(left) + "\" y=\"" +
        std::to_string(laneRow(mark.lane) * kLaneHeight + 2) + "\" width=\"" + number(width) +
        "\" height=\"" + std::to_string(kLaneHeight - 4) + "\" fill=\"" +
        kLanes[laneRow(mark.lane)].colour + "\"><title>" +
        htmlEscaped(mark.label + " at " + secondsText(mark.startNs, 6) + " s") + "</title></rect>";
    // Number 0 stands for a mark that is no refresh and gets no link.
    svg += mark.refreshNumber
               ? "<a href=\"#refresh-" + std::to_string(mark.refreshNumber) + "\">" + rect + "</a>"
               : rect;
  };
  for (const TimelineMark &mark : marks_) drawMark(mark, mark.endNs);
  // A sleep still going on has no stored mark, so it is drawn up to the strip's end.
  if (asleep_) {
    drawMark({Lane::DeepSleep, asleepSinceNs_, endNs_, "deep sleep", 0}, endNs_);
  }

  std::string page = "<div class=\"timeline\"><div class=\"lanes\">";
  for (const LaneInfo &lane : kLanes) page += std::string("<div>") + lane.name + "</div>";
  page += "</div><div class=\"strip\"><svg viewBox=\"0 0 " + number(kStripUnits) + " " +
          std::to_string(kLaneCount * kLaneHeight) +
          "\" preserveAspectRatio=\"none\" role=\"img\" aria-label=\"time line\">" + svg +
          "</svg><div class=\"axis\">";
  for (int tick = 0; tick < kAxisTicks; ++tick) {
    // Five ticks make four steps: an 8 s strip has them at 0, 2, 4, 6 and 8 s after its start.
    const auto ns = startNs_ + static_cast<std::uint64_t>(spanNs * tick / (kAxisTicks - 1));
    page += "<span>" + axisText(ns, endNs_) + "</span>";
  }
  page += "</div></div></div>\n";
  if (leftOut_ > 0) {
    page += "<p class=\"note\">" + std::to_string(leftOut_) +
            " more events are not drawn; the protocol log has them all.</p>\n";
  }
  return page;
}

}  // namespace emulator
