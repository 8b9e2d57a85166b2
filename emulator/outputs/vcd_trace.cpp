/*
 * Turns line changes and SPI bytes into VCD text, gathered in a buffer that goes to the trace file
 * when it fills, on a flush and at the end. An event first moves the current time with advanceTo;
 * drive then compares the new level with levels_ and appends only real changes, with one time
 * stamp for all those at the same time. Before buffered text is written the free disk space is
 * checked, and the trace stops early rather than fill the disk.
 */
#include "vcd_trace.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <charconv>
#include <cstring>

#include "output_folder.h"
#include "output_names.h"

namespace emulator {
namespace {

constexpr std::size_t kBufferBytes = 1 << 16;
constexpr std::uint64_t kKeptFreeBytes = 64ull << 20;
constexpr std::uint64_t kHalfSecondNs = 500000000;
// "#" and a 64-bit time, a new line, and one level change.
constexpr std::size_t kLongestChange = 1 + 20 + 1 + 3;

struct TracedLine {
  Line line;
  char id;  // VCD identifier code: printable, and neither '#' nor '$'
  const char *name;
};

// Index order is the enum's order, so levels_[line] is that line's level.
constexpr TracedLine kTraced[] = {
    {Line::ChipSelect, '!', "CS"},  {Line::Clock, '"', "SCLK"}, {Line::DataOut, '%', "MOSI"},
    {Line::DataCommand, '&', "DC"}, {Line::Reset, '\'', "RST"}, {Line::Busy, '(', "BUSY"},
};

int indexOf(Line line) { return static_cast<int>(line); }

// Checked at compile time, because a reordered enum would give a line another line's level and
// identifier.
constexpr bool tracedInEnumOrder() {
  for (int i = 0; i < static_cast<int>(sizeof kTraced / sizeof kTraced[0]); ++i) {
    if (static_cast<int>(kTraced[i].line) != i) return false;
  }
  return true;
}
static_assert(tracedInEnumOrder());

// Nobody drives chip select, data/command and reset until the driver does, and
// the panel reports busy itself; the SPI controller idles clock and data low.
char initialLevel(Line line) { return line == Line::Clock || line == Line::DataOut ? '0' : 'x'; }

}  // namespace

VcdTrace::VcdTrace(const std::string &folder)
    : folder_(folder), file_(outputPath(folder, names::kTrace), "trace") {
  static_assert(sizeof kTraced / sizeof kTraced[0] == kLines);
  for (const TracedLine &traced : kTraced) {
    levels_[indexOf(traced.line)] = initialLevel(traced.line);
  }
  buffer_ = std::make_unique<char[]>(kBufferBytes);
  if (!file_.isOpen()) return;
  std::string header =
      "$version epd-emulator panel lines $end\n"
      "$timescale 1 ns $end\n"
      "$scope module panel $end\n";
  for (const TracedLine &traced : kTraced) {
    header += std::string("$var wire 1 ") + traced.id + " " + traced.name + " $end\n";
  }
  header += "$upscope $end\n$enddefinitions $end\n#0\n$dumpvars\n";
  for (const TracedLine &traced : kTraced) {
    header += std::string(1, levels_[indexOf(traced.line)]) + traced.id + "\n";
  }
  header += "$end\n";
  std::memcpy(reserve(header.size()), header.data(), header.size());
  used_ += header.size();
}

VcdTrace::~VcdTrace() { writeBuffer(); }

void VcdTrace::lineChanged(std::uint64_t atNs, Line line, bool high) {
  if (!file_.isOpen()) return;
  advanceTo(atNs);
  drive(line, high ? '1' : '0');
}

void VcdTrace::spiByte(std::uint64_t startNs, std::uint8_t dataOut, std::uint32_t clockHz) {
  if (!file_.isOpen()) return;
  // A clock of 0 would divide by zero below.
  const std::uint32_t hz = std::max<std::uint32_t>(clockHz, 1);
  if (hz != edgesClockHz_) {
    // Each edge is rounded from the byte's start, so errors do not add up: at 3 MHz the first
    // edges fall at 167, 333 and 500 ns.
    for (int edge = 0; edge <= kClockEdgesPerByte; ++edge) {
      edgeOffsetsNs_[edge] = (edge * kHalfSecondNs + hz / 2) / hz;
    }
    edgesClockHz_ = hz;
  }
  // A byte stamped too early is moved as a whole; advanceTo alone would pile its early edges on
  // one time.
  startNs = std::max(startNs, nowNs_);
  // Odd edges raise the clock; even ones lower it and set the next bit, from bit 7 at edge 0 to
  // bit 0 at edge 14. Edge 16 only lowers the clock.
  for (int edge = 0; edge <= kClockEdgesPerByte; ++edge) {
    advanceTo(startNs + edgeOffsetsNs_[edge]);
    if (edge % 2 == 1) {
      drive(Line::Clock, '1');
      continue;
    }
    drive(Line::Clock, '0');
    if (edge < kClockEdgesPerByte) {
      const int bit = 7 - edge / 2;
      drive(Line::DataOut, (dataOut >> bit) & 1 ? '1' : '0');
    }
  }
}

void VcdTrace::flush() {
  writeBuffer();
  file_.flush();
}

void VcdTrace::advanceTo(std::uint64_t ns) {
  if (ns <= nowNs_) return;
  nowNs_ = ns;
  // The stamp waits for a change, so a time at which no level changes leaves nothing in the file.
  nowWritten_ = false;
}

void VcdTrace::drive(Line line, char level) {
  char &current = levels_[indexOf(line)];
  if (current == level) return;
  current = level;
  char *out = reserve(kLongestChange);
  if (!nowWritten_) {
    *out++ = '#';
    out = std::to_chars(out, out + 20, nowNs_).ptr;
    *out++ = '\n';
    nowWritten_ = true;
  }
  *out++ = level;
  *out++ = kTraced[indexOf(line)].id;
  *out++ = '\n';
  used_ = static_cast<std::size_t>(out - buffer_.get());
}

char *VcdTrace::reserve(std::size_t length) {
  // writeBuffer sets used_ back to 0, so the pointer is then the buffer's start; `length` must not
  // exceed kBufferBytes.
  if (used_ + length > kBufferBytes) writeBuffer();
  return buffer_.get() + used_;
}

void VcdTrace::writeBuffer() {
  if (used_ > 0 && file_.isOpen() && !roomForMore()) {
    file_.stop(
        "as the disk is nearly full: what is left of it is kept for the pictures and the log");
  }
  file_.write(buffer_.get(), used_);
  used_ = 0;
}

// The trace is by far the largest output: it stops while a share of the disk
// (a quarter of a small one) is still free.
bool VcdTrace::roomForMore() const {
  struct statvfs disk {};
  // A failed query does not stop the trace.
  if (statvfs(folder_.c_str(), &disk) != 0) return true;
  const std::uint64_t freeBytes = std::uint64_t{disk.f_bavail} * disk.f_frsize;
  const std::uint64_t diskBytes = std::uint64_t{disk.f_blocks} * disk.f_frsize;
  // The buffered bytes count as spent. A 1 GiB disk keeps 64 MiB free, a 128 MiB one 32 MiB.
  return freeBytes >= used_ + std::min(kKeptFreeBytes, diskBytes / 4);
}

}  // namespace emulator
