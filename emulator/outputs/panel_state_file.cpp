#include "panel_state_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace epdemu {
namespace {

// The layout, all numbers little-endian:
//   8 bytes   magic "EPDPANEL"
//   4 bytes   version
//   4 bytes   memory line bytes, 4 bytes memory lines, 4 bytes glass bytes
//   1 byte    rest: 0 awake, 1 deep sleep keeping memory, 2 memory lost
//   memory line bytes x memory lines, twice: memory 0x24, then 0x26
//   glass bytes: the glass's 250 lines of all source columns, in a memory's
//     layout (a set bit is white); earlier emulators wrote lines of the first
//     16 bytes only, which are read with the rest of each line white
//   4 bytes   FNV-1a checksum of everything before it
constexpr char kMagic[] = "EPDPANEL";
constexpr std::size_t kMagicBytes = sizeof kMagic - 1;
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kMemoryBytes = kRamLineBytes * kRamLines;
constexpr std::size_t kHeaderBytes = kMagicBytes + 4 * 4 + 1;
constexpr std::size_t kGlassBytes = sizeof(SourceLines);
constexpr std::size_t kChecksumBytes = 4;
// Enough for any version of the layout; more is not a state file of ours.
constexpr std::size_t kMostBytes = 1 << 20;
constexpr std::uint32_t kFnvOffset = 2166136261u;
constexpr std::uint32_t kFnvPrime = 16777619u;
constexpr std::uint8_t kWhite = 0xFF;

void putWord(std::string &out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
}

std::uint32_t wordAt(const std::string &in, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(in[at + i]);
  return value;
}

std::uint32_t checksum(const std::string &bytes, std::size_t length) {
  std::uint32_t hash = kFnvOffset;
  for (std::size_t i = 0; i < length; ++i) {
    hash = (hash ^ static_cast<std::uint8_t>(bytes[i])) * kFnvPrime;
  }
  return hash;
}

void putMemory(std::string &out, const ImageMemories &memories, Ram which) {
  for (unsigned y = 0; y < kRamLines; ++y) {
    for (unsigned x = 0; x < kRamLineBytes; ++x)
      out.push_back(static_cast<char>(memories.at(which, x, y)));
  }
}

void takeMemory(const std::string &in, std::size_t at, ImageMemories &memories, Ram which) {
  for (unsigned y = 0; y < kRamLines; ++y) {
    for (unsigned x = 0; x < kRamLineBytes; ++x) {
      memories.store(which, x, y, static_cast<std::uint8_t>(in[at++]));
    }
  }
}

// The glass from lines of `lineBytes` bytes; the columns they leave out white.
void takeGlass(const std::string &in, std::size_t at, std::size_t lineBytes, Glass &glass) {
  glass.sources.fill(kWhite);
  for (std::size_t line = 0; line < kPanelLines; ++line) {
    std::memcpy(glass.sources.data() + line * kSourceLineBytes, in.data() + at + line * lineBytes,
                lineBytes);
  }
}

// The whole file, refusing what is not a regular file of at most the size
// the layout has (a FIFO or a device would otherwise block or never end).
bool readSmallFile(const std::string &path, std::string &bytes, bool &missing, std::string &why) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    missing = errno == ENOENT;
    why = errno == ELOOP ? "is a symlink, not a state file"
                         : std::string("cannot be read: ") + std::strerror(errno);
    return false;
  }
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    why = "is not a regular file";
    return false;
  }
  if (static_cast<std::size_t>(status.st_size) > kMostBytes) {
    close(fd);
    why = "is not a panel state file (" + std::to_string(status.st_size) + " bytes)";
    return false;
  }
  bytes.resize(static_cast<std::size_t>(status.st_size));
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = read(fd, &bytes[got], bytes.size() - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  bytes.resize(got);
  return true;
}

}  // namespace

std::string encodePanelState(const PanelSnapshot &snapshot) {
  std::string out(kMagic, kMagicBytes);
  putWord(out, kVersion);
  putWord(out, kRamLineBytes);
  putWord(out, kRamLines);
  putWord(out, kGlassBytes);
  out.push_back(static_cast<char>(snapshot.rest));
  putMemory(out, snapshot.memories, Ram::Shown);
  putMemory(out, snapshot.memories, Ram::Previous);
  out.append(reinterpret_cast<const char *>(snapshot.glass.sources.data()), kGlassBytes);
  putWord(out, checksum(out, out.size()));
  return out;
}

PanelStateRead readPanelState(const std::string &path, PanelSnapshot &snapshot, std::string &why) {
  std::string bytes;
  bool missing = false;
  if (!readSmallFile(path, bytes, missing, why)) {
    return missing ? PanelStateRead::Missing : PanelStateRead::Unusable;
  }
  if (bytes.size() < kHeaderBytes || bytes.compare(0, kMagicBytes, kMagic) != 0) {
    why = "is not a panel state file";
    return PanelStateRead::Unusable;
  }
  const std::uint32_t version = wordAt(bytes, kMagicBytes);
  if (version != kVersion) {
    why = "is version " + std::to_string(version) + "; this emulator reads version " +
          std::to_string(kVersion);
    return PanelStateRead::Unusable;
  }
  const std::uint32_t glassBytes = wordAt(bytes, kMagicBytes + 12);
  if (wordAt(bytes, kMagicBytes + 4) != kRamLineBytes ||
      wordAt(bytes, kMagicBytes + 8) != kRamLines ||
      (glassBytes != kGlassBytes && glassBytes != kPanelFrameBytes)) {
    why = "is for a panel of another size";
    return PanelStateRead::Unusable;
  }
  const std::size_t fileBytes = kHeaderBytes + 2 * kMemoryBytes + glassBytes + kChecksumBytes;
  if (bytes.size() != fileBytes ||
      wordAt(bytes, fileBytes - kChecksumBytes) != checksum(bytes, fileBytes - kChecksumBytes)) {
    why = bytes.size() < fileBytes ? "is truncated" : "is damaged (its checksum does not match)";
    return PanelStateRead::Unusable;
  }
  const auto rest = static_cast<std::uint8_t>(bytes[kHeaderBytes - 1]);
  if (rest > static_cast<std::uint8_t>(PanelRest::AsleepMemoryLost)) {
    why = "is damaged (unknown sleep state)";
    return PanelStateRead::Unusable;
  }
  snapshot.rest = static_cast<PanelRest>(rest);
  takeMemory(bytes, kHeaderBytes, snapshot.memories, Ram::Shown);
  takeMemory(bytes, kHeaderBytes + kMemoryBytes, snapshot.memories, Ram::Previous);
  takeGlass(bytes, kHeaderBytes + 2 * kMemoryBytes, glassBytes / kPanelLines, snapshot.glass);
  return PanelStateRead::Restored;
}

}  // namespace epdemu
