#include "panel_state_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace emulator {
namespace {

// The layout, all numbers little-endian:
//   8 bytes   magic "EPDPANEL"
//   4 bytes   version
//   4 bytes   memory line bytes, 4 bytes memory lines, 4 bytes glass bytes
//   1 byte    rest: 0 awake, 1 deep sleep keeping memory, 2 memory lost
//   memory line bytes x memory lines, twice: memory 0x24, then 0x26
//   glass bytes: the glass's lines of all source columns, in a memory's
//     layout (a set bit is white); earlier emulators wrote lines of the
//     panel's bytes per line only, which are read with the rest of each line
//     white
//   1 byte    the length of the panel's name, then the name ("2.13"); earlier
//     emulators, which knew only the 2.13-inch panel, wrote neither
//   version 2 on: 4 bytes partial refreshes in a row since the last full one,
//     8 bytes the wall time the last full one started, in seconds since 1970
//     (0: none), for the panel-care checks across runs, and 8 bytes the wall
//     time the run that wrote it ended by its clock
//   4 bytes   FNV-1a checksum of everything before it
constexpr char kMagic[] = "EPDPANEL";
constexpr std::size_t kMagicBytes = sizeof kMagic - 1;
constexpr std::uint32_t kVersion = 2;
constexpr std::uint32_t kFirstVersion = 1;
constexpr std::size_t kCareBytes = 4 + 8 + 8;
constexpr std::size_t kLineBytesAt = kMagicBytes + 4;
constexpr std::size_t kLinesAt = kMagicBytes + 8;
constexpr std::size_t kGlassBytesAt = kMagicBytes + 12;
constexpr std::size_t kHeaderBytes = kMagicBytes + 4 * 4 + 1;
constexpr std::size_t kChecksumBytes = 4;
// Enough for any version of the layout; more is not a state file of ours.
constexpr std::size_t kMostBytes = 1 << 20;
constexpr std::uint32_t kFnvOffset = 2166136261u;
constexpr std::uint32_t kFnvPrime = 16777619u;
constexpr std::uint8_t kWhite = 0xFF;
// The panel of a file without a name: the only one earlier emulators knew.
constexpr const char *kEarliestPanel = "2.13";

void putWord(std::string &out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
}

std::uint32_t wordAt(const std::string &in, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(in[at + i]);
  return value;
}

void putLong(std::string &out, long long value) {
  const auto bits = static_cast<std::uint64_t>(value);
  putWord(out, static_cast<std::uint32_t>(bits));
  putWord(out, static_cast<std::uint32_t>(bits >> 32));
}

long long longAt(const std::string &in, std::size_t at) {
  return static_cast<long long>(std::uint64_t{wordAt(in, at)} | std::uint64_t{wordAt(in, at + 4)}
                                                                    << 32);
}

std::uint32_t checksum(const std::string &bytes, std::size_t length) {
  std::uint32_t hash = kFnvOffset;
  for (std::size_t i = 0; i < length; ++i) {
    hash = (hash ^ static_cast<std::uint8_t>(bytes[i])) * kFnvPrime;
  }
  return hash;
}

std::size_t glassBytes(const Glass &glass) { return glass.sources.size(); }

void putMemory(std::string &out, const ImageMemories &memories, Ram which) {
  for (unsigned y = 0; y < memories.lines(); ++y) {
    for (unsigned x = 0; x < memories.lineBytes(); ++x)
      out.push_back(static_cast<char>(memories.at(which, x, y)));
  }
}

void takeMemory(const std::string &in, std::size_t at, ImageMemories &memories, Ram which) {
  for (unsigned y = 0; y < memories.lines(); ++y) {
    for (unsigned x = 0; x < memories.lineBytes(); ++x) {
      memories.store(which, x, y, static_cast<std::uint8_t>(in[at++]));
    }
  }
}

// The glass from lines of `lineBytes` bytes; the columns they leave out white.
void takeGlass(const std::string &in, std::size_t at, std::size_t lineBytes, Glass &glass) {
  glass.sources.fill(kWhite);
  const auto fullLine = static_cast<std::size_t>(glass.panel->controller->lineBytes());
  for (std::size_t line = 0; line < static_cast<std::size_t>(glass.panel->gates); ++line) {
    std::memcpy(glass.sources.data() + line * fullLine, in.data() + at + line * lineBytes,
                lineBytes);
  }
}

// Where a file's parts lie, as its header says, in numbers wide enough for
// any header.
struct Layout {
  std::uint64_t memoryBytes = 0;  // each of the two
  std::uint64_t glassBytes = 0;
  std::uint64_t nameAt = 0;
  std::uint64_t nameBytes = 0;  // with its length; 0 for a file of an earlier emulator
  std::uint64_t careAt = 0;
  std::uint64_t careBytes = 0;  // 0 before version 2
  std::uint64_t fileBytes = 0;
};

Layout layoutOf(const std::string &bytes, std::uint32_t version) {
  Layout layout;
  layout.memoryBytes = std::uint64_t{wordAt(bytes, kLineBytesAt)} * wordAt(bytes, kLinesAt);
  layout.glassBytes = wordAt(bytes, kGlassBytesAt);
  layout.nameAt = kHeaderBytes + 2 * layout.memoryBytes + layout.glassBytes;
  layout.careBytes = version >= kVersion ? kCareBytes : 0;
  if (bytes.size() > layout.nameAt + layout.careBytes + kChecksumBytes) {
    layout.nameBytes = 1 + std::uint64_t{static_cast<std::uint8_t>(bytes[layout.nameAt])};
  }
  layout.careAt = layout.nameAt + layout.nameBytes;
  layout.fileBytes = layout.careAt + layout.careBytes + kChecksumBytes;
  return layout;
}

// All of the file its header describes, and none else, checksum and all.
bool whole(const std::string &bytes, const Layout &layout) {
  if (bytes.size() != layout.fileBytes) return false;
  const auto end = static_cast<std::size_t>(layout.fileBytes) - kChecksumBytes;
  return wordAt(bytes, end) == checksum(bytes, end);
}

std::string nameIn(const std::string &bytes, const Layout &layout) {
  if (layout.nameBytes == 0) return kEarliestPanel;
  return bytes.substr(static_cast<std::size_t>(layout.nameAt) + 1,
                      static_cast<std::size_t>(layout.nameBytes) - 1);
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
  const ImageMemories &memories = snapshot.memories;
  const std::string name = snapshot.glass.panel->name;
  std::string out(kMagic, kMagicBytes);
  putWord(out, kVersion);
  putWord(out, memories.lineBytes());
  putWord(out, memories.lines());
  putWord(out, static_cast<std::uint32_t>(glassBytes(snapshot.glass)));
  out.push_back(static_cast<char>(snapshot.rest));
  putMemory(out, memories, Ram::Shown);
  putMemory(out, memories, Ram::Previous);
  out.append(reinterpret_cast<const char *>(snapshot.glass.sources.data()),
             glassBytes(snapshot.glass));
  out.push_back(static_cast<char>(name.size()));
  out += name;
  putWord(out, snapshot.care.partialsInARow);
  putLong(out, snapshot.care.lastFullWallSeconds);
  putLong(out, snapshot.care.runEndWallSeconds);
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
  if (version < kFirstVersion || version > kVersion) {
    why = "is version " + std::to_string(version) + "; this emulator reads versions " +
          std::to_string(kFirstVersion) + " and " + std::to_string(kVersion);
    return PanelStateRead::Unusable;
  }
  const PanelRow &panel = *snapshot.glass.panel;
  const Layout layout = layoutOf(bytes, version);
  const auto anotherPanel = [&](const std::string &name) {
    why = "is for the " + name + " panel, not the " + panel.name + " (EPD_EMU_MODEL)";
    return PanelStateRead::Unusable;
  };
  if (wordAt(bytes, kLineBytesAt) != snapshot.memories.lineBytes() ||
      wordAt(bytes, kLinesAt) != snapshot.memories.lines() ||
      (layout.glassBytes != glassBytes(snapshot.glass) &&
       layout.glassBytes != static_cast<std::uint64_t>(panel.frameBytes()))) {
    if (whole(bytes, layout) && findPanel(nameIn(bytes, layout))) {
      return anotherPanel(nameIn(bytes, layout));
    }
    why = "is for a panel of another size";
    return PanelStateRead::Unusable;
  }
  if (!whole(bytes, layout)) {
    why = bytes.size() < layout.fileBytes ? "is truncated"
                                          : "is damaged (its checksum does not match)";
    return PanelStateRead::Unusable;
  }
  if (nameIn(bytes, layout) != panel.name) return anotherPanel(nameIn(bytes, layout));
  const auto rest = static_cast<std::uint8_t>(bytes[kHeaderBytes - 1]);
  if (rest > static_cast<std::uint8_t>(PanelRest::AsleepMemoryLost)) {
    why = "is damaged (unknown sleep state)";
    return PanelStateRead::Unusable;
  }
  const auto memory = static_cast<std::size_t>(layout.memoryBytes);
  snapshot.rest = static_cast<PanelRest>(rest);
  if (layout.careBytes != 0) {
    const auto at = static_cast<std::size_t>(layout.careAt);
    snapshot.care = {wordAt(bytes, at), longAt(bytes, at + 4), longAt(bytes, at + 12)};
  }
  takeMemory(bytes, kHeaderBytes, snapshot.memories, Ram::Shown);
  takeMemory(bytes, kHeaderBytes + memory, snapshot.memories, Ram::Previous);
  takeGlass(bytes, kHeaderBytes + 2 * memory,
            static_cast<std::size_t>(layout.glassBytes) / static_cast<std::size_t>(panel.gates),
            snapshot.glass);
  return PanelStateRead::Restored;
}

}  // namespace emulator
