/*
 * Answers GPIO and SPI calls in place of the kernel by defining ioctl, close, clock_gettime and
 * nanosleep, so the process's calls arrive here first. While a FakeKernel is installed, ioctl
 * sorts a call by its descriptor: a requested line, the chip file, the SPI file, or else the real
 * function. The answers log each request in calls and what the panel would see in wire. A
 * requested line is a pipe's read end, tied through the kernel's maps to a file lock that claims
 * it and to the writer that sends its falling edges.
 */
#include "fake_kernel.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <linux/gpio.h>
#include <linux/spi/spidev.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

using tests::FakeKernel;

// The panel's lines as Broadcom GPIOs.
constexpr unsigned kChipSelectLine = 8;
constexpr unsigned kResetLine = 17;
constexpr unsigned kDataCommandLine = 25;
constexpr unsigned kBusyLine = 24;
// How the kernel's SPI core names the holder of a chip select it drives.
constexpr char kSpiDriverPrefix[] = "spi";

// Where the chip file keeps each claimed line's holder name, past its text.
constexpr off_t kHolderNamesAt = 4096;

constexpr std::int64_t kNsPerSecond = 1000000000;
constexpr std::int64_t kNsPerUs = 1000;

// Borrowed, not owned: whoever installs a kernel must uninstall it before destroying it. While
// this is null the four functions at the end pass calls straight on.
FakeKernel *installed = nullptr;

std::int64_t nsOf(const timespec &time) {
  return static_cast<std::int64_t>(time.tv_sec) * kNsPerSecond + time.tv_nsec;
}

// Only the monotonic clock is ever held still; other clocks keep running even while stillClock is
// set.
bool clockStandsStill(clockid_t clock) {
  return installed != nullptr && installed->stillClock && clock == CLOCK_MONOTONIC;
}

// RTLD_NEXT looks past this object for the next definition of the name. A plain call would find
// the function defined here and recurse without end.
template <typename Function>
Function realFunction(const char *name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// Gives the path the kernel holds for the descriptor, with symbolic links resolved, so chipPath
// and spiPath must be resolved too for ioctl to match them. Empty when the link cannot be read.
std::string pathOf(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[4096];
  const ssize_t length = ::readlink(link, target, sizeof target);
  return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

std::string hex(std::uint8_t byte) {
  char text[4];
  std::snprintf(text, sizeof text, "%02X", byte);
  return text;
}

std::string describeFlags(std::uint64_t flags) {
  std::string words = (flags & GPIO_V2_LINE_FLAG_OUTPUT) != 0 ? "output" : "input";
  if ((flags & GPIO_V2_LINE_FLAG_EDGE_FALLING) != 0) words += " falling-edges";
  if ((flags & GPIO_V2_LINE_FLAG_BIAS_PULL_DOWN) != 0) words += " pull-down";
  if ((flags & GPIO_V2_LINE_FLAG_BIAS_PULL_UP) != 0) words += " pull-up";
  if ((flags & GPIO_V2_LINE_FLAG_BIAS_DISABLED) != 0) words += " bias-disabled";
  return words;
}

// The level an output request or reconfiguration drives, if it drives one.
int outputLevelOf(const gpio_v2_line_config &config) {
  // -1 means the request drives nothing, which callers tell apart from low (0) and high (1).
  if ((config.flags & GPIO_V2_LINE_FLAG_OUTPUT) == 0) return -1;
  for (unsigned i = 0; i < config.num_attrs; ++i) {
    // Bit 0 of the mask stands for the first line of the request. It is the only bit looked at,
    // since answerChip refuses requests for more than one line.
    if (config.attrs[i].attr.id == GPIO_V2_LINE_ATTR_ID_OUTPUT_VALUES &&
        (config.attrs[i].mask & 1) != 0) {
      return (config.attrs[i].attr.values & 1) != 0 ? 1 : 0;
    }
  }
  // An output with no value given for it starts low.
  return 0;
}

// Turns a configuration into the words tests compare, such as "output high" or "input
// falling-edges pull-down"; an input gets no level word.
std::string describeConfig(const gpio_v2_line_config &config) {
  const int level = outputLevelOf(config);
  return describeFlags(config.flags) + (level < 0 ? "" : level != 0 ? " high" : " low");
}

void recordSend(FakeKernel &kernel, const std::string &line) {
  kernel.calls.push_back(line);
  if (kernel.sendsOnStderr) std::fprintf(stderr, "fake kernel: %s\n", line.c_str());
}

bool kernelFramesChipSelect(const FakeKernel &kernel) {
  const auto held = kernel.heldLines.find(kChipSelectLine);
  // rfind from position 0 tests for a prefix: "spi0 CS0" counts as the SPI driver, "sensord" does
  // not.
  return held != kernel.heldLines.end() && held->second.rfind(kSpiDriverPrefix, 0) == 0;
}

// The wire as the panel sees a line change.
void driveLine(FakeKernel &kernel, unsigned offset, bool high) {
  // A line never driven before counts as neither low nor high, so its first level makes no edge.
  // Reset driven high at first records nothing; low and then high records "reset".
  const auto before = kernel.outputLevels.find(offset);
  const bool wasLow = before != kernel.outputLevels.end() && !before->second;
  const bool wasHigh = before != kernel.outputLevels.end() && before->second;
  kernel.outputLevels[offset] = high;
  if (offset == kResetLine && wasLow && high) kernel.wire.push_back("reset");
  if (offset == kChipSelectLine && wasHigh && !high) kernel.bytesSinceSelect = 0;
}

bool levelOf(const FakeKernel &kernel, unsigned offset) {
  const auto level = kernel.outputLevels.find(offset);
  return level != kernel.outputLevels.end() && level->second;
}

// Bytes of one chip-select frame: a framed byte is a command or data token.
void frameOnWire(FakeKernel &kernel, const std::vector<std::uint8_t> &bytes, bool selected) {
  // The data/command line is sampled as the byte is recorded: 0x12 gives "C12" with the line low
  // and "D12" with it high. Two bytes in one frame, 01 and 02, give "unframed(01 02)".
  if (bytes.size() == 1 && selected) {
    kernel.wire.push_back((levelOf(kernel, kDataCommandLine) ? "D" : "C") + hex(bytes[0]));
    return;
  }
  std::string token = "unframed(";
  for (std::size_t i = 0; i < bytes.size(); ++i) token += (i > 0 ? " " : "") + hex(bytes[i]);
  kernel.wire.push_back(token + ")");
}

// A claim on a line is a lock on its byte of the chip file, held by an open
// file description of its own: it ends when the line is closed or the process
// ends, and conflicts with every other description, in whichever process.
flock lineByte(unsigned offset, short type) {
  // Zeroed because the open-file-description lock commands refuse a lock whose l_pid is not 0.
  flock lock{};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(offset);
  lock.l_len = 1;
  return lock;
}

off_t holderNameAt(unsigned offset) {
  return kHolderNamesAt + static_cast<off_t>(offset) * GPIO_MAX_NAME_SIZE;
}

// Takes the lock first and writes the name only once it is held, so a refused claim cannot
// overwrite the holder's name. The descriptor stays open in claimOfLine, because closing it would
// drop the lock.
bool claimLine(FakeKernel &kernel, unsigned offset, const char *consumer) {
  const int claim = ::open(kernel.chipPath.c_str(), O_RDWR | O_CLOEXEC);
  if (claim < 0) return false;
  flock lock = lineByte(offset, F_WRLCK);
  char name[GPIO_MAX_NAME_SIZE] = {};
  // Copies at most 31 characters into the zeroed buffer, so the stored name always ends in a zero.
  std::memcpy(name, consumer, ::strnlen(consumer, sizeof name - 1));
  if (::fcntl(claim, F_OFD_SETLK, &lock) != 0 ||
      ::pwrite(claim, name, sizeof name, holderNameAt(offset)) != sizeof name) {
    ::close(claim);
    return false;
  }
  kernel.claimOfLine[offset] = claim;
  return true;
}

// The holder of a line that some process has claimed, or empty.
std::string claimantOf(const FakeKernel &kernel, unsigned offset) {
  const int probe = ::open(kernel.chipPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (probe < 0) return {};
  // Asks whether a write lock could be placed, without placing it. l_type comes back as F_UNLCK if
  // nothing is in the way. The probe has its own description, so claims of this same process show
  // up as well.
  flock lock = lineByte(offset, F_WRLCK);
  char name[GPIO_MAX_NAME_SIZE] = {};
  if (::fcntl(probe, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK) {
    if (::pread(probe, name, sizeof name - 1, holderNameAt(offset)) < 0) name[0] = '\0';
  }
  ::close(probe);
  return name;
}

// Does nothing for a descriptor that is not a requested line. Closing the claim comes back here
// through the close defined below, finds no line for that descriptor and returns, so both
// iterators stay valid.
void releaseLine(FakeKernel &kernel, int lineFd) {
  const auto line = kernel.lineOfFd.find(lineFd);
  if (line == kernel.lineOfFd.end()) return;
  const auto claim = kernel.claimOfLine.find(line->second);
  if (claim != kernel.claimOfLine.end()) {
    ::close(claim->second);
    kernel.claimOfLine.erase(claim);
  }
  kernel.lineOfFd.erase(line);
}

bool readLevel(FakeKernel &kernel, unsigned offset) {
  // Once a fall has been scheduled for a line, its level comes from fallen alone and inputLevels
  // is no longer consulted for it.
  if (kernel.fallScheduled && offset == kernel.fallingLine) return !kernel.fallen;
  return kernel.inputLevels[offset];
}

void queueFallingEdge(int eventWriter, unsigned offset) {
  gpio_v2_line_event event{};
  event.id = GPIO_V2_LINE_EVENT_FALLING_EDGE;
  event.offset = offset;
  if (::write(eventWriter, &event, sizeof event) < 0) std::perror("fake kernel: edge event");
}

int answerChip(FakeKernel &kernel, unsigned long request, void *argument) {
  if (request == GPIO_GET_CHIPINFO_IOCTL) {
    auto *info = static_cast<gpiochip_info *>(argument);
    // Zeroed first, so that the strncpy below, one byte short of the field, leaves the label
    // terminated.
    std::memset(info, 0, sizeof *info);
    std::strncpy(info->label, kernel.chipLabel.c_str(), sizeof info->label - 1);
    info->lines = 58;
    kernel.calls.push_back("chip info");
    return 0;
  }
  if (request == GPIO_V2_GET_LINEINFO_IOCTL) {
    auto *info = static_cast<gpio_v2_line_info *>(argument);
    const auto held = kernel.heldLines.find(info->offset);
    // A holder set by the test wins over a real claim found through the file lock.
    const std::string holder =
        held != kernel.heldLines.end() ? held->second : claimantOf(kernel, info->offset);
    if (!holder.empty()) {
      info->flags = GPIO_V2_LINE_FLAG_USED;
      std::strncpy(info->consumer, holder.c_str(), sizeof info->consumer - 1);
    }
    kernel.calls.push_back("line info " + std::to_string(info->offset));
    return 0;
  }
  if (request == GPIO_V2_GET_LINE_IOCTL) {
    auto *lineRequest = static_cast<gpio_v2_line_request *>(argument);
    const unsigned offset = lineRequest->offsets[0];
    // Logged before the checks, so refused requests appear in calls too.
    kernel.calls.push_back("request " + std::to_string(offset) + " " +
                           describeConfig(lineRequest->config) + " as " + lineRequest->consumer);
    if (lineRequest->num_lines != 1) {
      errno = EINVAL;
      return -1;
    }
    // The test's own holders are checked first, so a line they hold is refused without touching
    // the chip file.
    if (kernel.heldLines.count(offset) != 0 || !claimLine(kernel, offset, lineRequest->consumer)) {
      errno = EBUSY;
      return -1;
    }
    // A pipe, so that a wait for the line's events can sleep until the fake sends one.
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return -1;
    lineRequest->fd = ends[0];
    kernel.lineOfFd[ends[0]] = offset;
    // A line requested again gets a new pipe, so the writer kept from its earlier request is
    // closed before it is replaced.
    if (kernel.eventWriterOf.count(offset) != 0) ::close(kernel.eventWriterOf[offset]);
    kernel.eventWriterOf[offset] = ends[1];
    const int level = outputLevelOf(lineRequest->config);
    if (level >= 0) driveLine(kernel, offset, level != 0);
    return 0;
  }
  errno = ENOTTY;
  return -1;
}

int answerLine(FakeKernel &kernel, unsigned offset, unsigned long request, void *argument) {
  const std::string line = std::to_string(offset);
  if (request == GPIO_V2_LINE_SET_CONFIG_IOCTL) {
    const auto &config = *static_cast<gpio_v2_line_config *>(argument);
    kernel.calls.push_back("reconfigure " + line + " " + describeConfig(config));
    const int level = outputLevelOf(config);
    if (level >= 0) driveLine(kernel, offset, level != 0);
    return 0;
  }
  auto *values = static_cast<gpio_v2_line_values *>(argument);
  if (request == GPIO_V2_LINE_SET_VALUES_IOCTL && values->mask == 1) {
    const bool high = (values->bits & 1) != 0;
    recordSend(kernel, "set " + line + (high ? " high" : " low"));
    driveLine(kernel, offset, high);
    return 0;
  }
  if (request == GPIO_V2_LINE_GET_VALUES_IOCTL && values->mask == 1) {
    // Reads that follow one another with nothing between them on the wire leave a single "busy",
    // however often the driver polls. A read that is about to fail counts here as well.
    if (offset == kBusyLine && (kernel.wire.empty() || kernel.wire.back() != "busy")) {
      kernel.wire.push_back("busy");
    }
    // Reads are counted from 1, failed ones included: with {2} the first read answers, the second
    // fails with EIO and the third answers again.
    if (kernel.failingReads[offset].count(++kernel.readsOfLine[offset]) != 0) {
      kernel.calls.push_back("get " + line + " fails");
      errno = EIO;
      return -1;
    }
    kernel.calls.push_back("get " + line);
    values->bits = readLevel(kernel, offset) ? 1 : 0;
    // The level was taken above, so this read still answers high. The line is low, with its edge
    // queued, by the time the call returns.
    if (kernel.fallsAfterNextRead[offset]) {
      kernel.fallsAfterNextRead[offset] = false;
      kernel.inputLevels[offset] = false;
      queueFallingEdge(kernel.eventWriterOf.at(offset), offset);
    }
    return 0;
  }
  errno = EINVAL;
  return -1;
}

bool isSpiMessage(unsigned long request) {
  // The request number carries the size of the whole transfer array, so it differs with the count
  // and cannot be compared with one constant. The size must be a whole number of transfers.
  return _IOC_TYPE(request) == SPI_IOC_MAGIC && _IOC_NR(request) == 0 &&
         _IOC_DIR(request) == _IOC_WRITE && _IOC_SIZE(request) % sizeof(spi_ioc_transfer) == 0;
}

// Logs the message as one line and cuts its bytes into chip-select frames for the wire. Who drives
// chip select decides the cutting: the kernel, by message ends and cs_change, or the caller, by
// setting the line. Returns the number of bytes sent, as spidev does.
int answerSpiMessage(FakeKernel &kernel, unsigned long request, void *argument) {
  const std::size_t count = _IOC_SIZE(request) / sizeof(spi_ioc_transfer);
  auto *transfers = static_cast<spi_ioc_transfer *>(argument);
  ++kernel.spiMessages;
  const bool kernelFrames = kernelFramesChipSelect(kernel);
  std::string line = "spi transfer";
  // A frame the last message left open goes on with this one's bytes.
  std::vector<std::uint8_t> frame = std::move(kernel.openFrame);
  // A moved-from vector may hold anything, so it is emptied explicitly.
  kernel.openFrame.clear();
  int total = 0;
  for (std::size_t t = 0; t < count; ++t) {
    const spi_ioc_transfer &transfer = transfers[t];
    auto *sent = reinterpret_cast<const std::uint8_t *>(transfer.tx_buf);
    auto *received = reinterpret_cast<std::uint8_t *>(transfer.rx_buf);
    for (std::uint32_t i = 0; i < transfer.len; ++i) {
      line += " " + hex(sent[i]);
      frame.push_back(sent[i]);
      // As the kernel does, a transfer without a receive buffer keeps nothing.
      if (received != nullptr) received[i] = kernel.spiReply;
    }
    total += static_cast<int>(transfer.len);
    const bool last = t + 1 == count;
    if (!kernelFrames) {
      // Only the line driven by hand frames the bytes: one byte each time it falls.
      for (std::uint8_t byte : frame) {
        // Only the first byte after chip select falls is framed; a second byte sent without
        // raising and lowering the line is recorded as "unframed(..)".
        frameOnWire(kernel, {byte},
                    !levelOf(kernel, kChipSelectLine) && kernel.bytesSinceSelect == 0);
        ++kernel.bytesSinceSelect;
      }
      frame.clear();
    } else if (last && transfer.cs_change != 0) {
      // A change asked for at the message's end keeps chip select low after it.
      kernel.openFrame = std::move(frame);
      frame.clear();
    } else if (last || transfer.cs_change != 0) {
      frameOnWire(kernel, frame, true);
      frame.clear();
    }
    // A bar marks chip select toggled between transfers and a plus marks it held: "12 | 01" is two
    // frames, "12 + 01" is one frame of two bytes.
    if (!last) line += transfer.cs_change != 0 ? " |" : " +";
  }
  line += " at " + std::to_string(transfers[0].speed_hz) + " Hz, " +
          std::to_string(transfers[0].bits_per_word) + " bits";
  if (count > 0 && transfers[count - 1].cs_change != 0) line += ", chip select held";
  recordSend(kernel, line);
  return total;
}

int answerSpi(FakeKernel &kernel, unsigned long request, void *argument) {
  if (request == SPI_IOC_WR_MODE) {
    kernel.calls.push_back("spi mode " + std::to_string(*static_cast<std::uint8_t *>(argument)));
    return 0;
  }
  if (request == SPI_IOC_WR_BITS_PER_WORD) {
    kernel.calls.push_back("spi bits " + std::to_string(*static_cast<std::uint8_t *>(argument)));
    return 0;
  }
  if (request == SPI_IOC_WR_MAX_SPEED_HZ) {
    kernel.calls.push_back("spi clock " + std::to_string(*static_cast<std::uint32_t *>(argument)));
    return 0;
  }
  if (isSpiMessage(request)) return answerSpiMessage(kernel, request, argument);
  errno = ENOTTY;
  return -1;
}

}  // namespace

namespace tests {

FakeKernel::~FakeKernel() {
  // The thread writes to one of the pipes closed below and uses this object, so it must have ended
  // first.
  if (faller.joinable()) faller.join();
  for (const auto &writer : eventWriterOf) ::close(writer.second);
}

void FakeKernel::fallAfter(unsigned offset, std::chrono::milliseconds delay) {
  // Assigning over a running std::thread would end the program, and an earlier fall still to come
  // would set fallen for the new one.
  if (faller.joinable()) faller.join();
  fallen = false;
  fallingLine = offset;
  // The deadline is fixed before the thread exists, so the time taken to start it does not
  // lengthen the delay.
  const auto fallsAt = std::chrono::steady_clock::now() + delay;
  fallScheduled = true;
  // The line must have been requested already; at throws for a line without an event pipe.
  const int writer = eventWriterOf.at(offset);
  faller = std::thread([this, writer, offset, fallsAt] {
    std::this_thread::sleep_until(fallsAt);
    // Stamped before the level changes, so a reader that sees the line low cannot have returned
    // earlier than fellAt.
    fellAt = std::chrono::steady_clock::now();
    fallen = true;  // the level first, then the event, as the kernel sees them
    queueFallingEdge(writer, offset);
  });
}

// Sets the line high now; the fall and its edge event come from the next successful read, in
// answerLine, without a thread.
void FakeKernel::fallAfterNextRead(unsigned offset) {
  inputLevels[offset] = true;
  fallsAfterNextRead[offset] = true;
}

void FakeKernel::useStillClock() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  // Starts from the real time, since stillClock is set only afterwards. From then on time moves
  // only through nanosleep and advanceClock.
  clockNs = nsOf(now);
  stillClock = true;
}

void FakeKernel::advanceClock(std::chrono::nanoseconds by) { clockNs += by.count(); }

void installFakeKernel(FakeKernel *kernel) { installed = kernel; }
void uninstallFakeKernel() { installed = nullptr; }

}  // namespace tests

extern "C" int ioctl(int fd, unsigned long request, ...) noexcept {
  va_list arguments;
  va_start(arguments, request);
  void *argument = va_arg(arguments, void *);
  va_end(arguments);
  if (installed != nullptr) {
    // Lines are looked up first because their descriptors are pipes, whose paths match neither
    // file.
    const auto line = installed->lineOfFd.find(fd);
    if (line != installed->lineOfFd.end()) {
      return answerLine(*installed, line->second, request, argument);
    }
    const std::string path = pathOf(fd);
    if (path == installed->chipPath) return answerChip(*installed, request, argument);
    if (path == installed->spiPath) return answerSpi(*installed, request, argument);
  }
  using Ioctl = int (*)(int, unsigned long, ...);
  static const auto realIoctl = realFunction<Ioctl>("ioctl");
  return realIoctl(fd, request, argument);
}

extern "C" int close(int fd) {
  // The line is forgotten before its descriptor is freed, since the kernel may give the same
  // number to the next file opened.
  if (installed != nullptr) releaseLine(*installed, fd);
  using Close = int (*)(int);
  static const auto realClose = realFunction<Close>("close");
  return realClose(fd);
}

extern "C" int clock_gettime(clockid_t clock, timespec *now) noexcept {
  if (clockStandsStill(clock)) {
    // Splits the count into whole seconds and the rest: 1500000000 ns becomes 1 s and 500000000
    // ns.
    now->tv_sec = static_cast<time_t>(installed->clockNs / kNsPerSecond);
    now->tv_nsec = static_cast<long>(installed->clockNs % kNsPerSecond);
    return 0;
  }
  using ClockGettime = int (*)(clockid_t, timespec *);
  static const auto realClockGettime = realFunction<ClockGettime>("clock_gettime");
  return realClockGettime(clock, now);
}

extern "C" int nanosleep(const timespec *pause, timespec *left) {
  if (clockStandsStill(CLOCK_MONOTONIC)) {
    // Returns at once and moves the clock on by the full pause, so timed waits run instantly yet
    // see their time pass. The log rounds down to whole microseconds: 2500 ns is "sleep 2 us".
    installed->clockNs += nsOf(*pause);
    installed->calls.push_back("sleep " + std::to_string(nsOf(*pause) / kNsPerUs) + " us");
    return 0;
  }
  using Nanosleep = int (*)(const timespec *, timespec *);
  static const auto realNanosleep = realFunction<Nanosleep>("nanosleep");
  return realNanosleep(pause, left);
}
