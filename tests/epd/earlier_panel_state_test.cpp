// A panel-state.bin written before the glass kept every source column (its
// glass lines 16 bytes long) still gives the panel it describes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "panel_state_file.h"

namespace {

using namespace emulator;

// The layout as the earlier emulators wrote it.
constexpr std::size_t kHeaderBytes = 25;
// Offsets into the header of the two words that differ between the layouts. After the header come
// two memories of 6512 bytes each, the glass, and a four-byte checksum.
constexpr std::size_t kVersionAt = 8;
constexpr std::uint32_t kEarliestVersion = 1;
constexpr std::size_t kGlassSizeAt = 20;
constexpr std::size_t kMemoryBytes = 22 * 296;
constexpr std::size_t kGlassLines = 250;
constexpr std::size_t kEarlierGlassLineBytes = 16;
constexpr std::size_t kGlassLineBytes = 22;
constexpr std::uint8_t kWhite = 0xFF;

// 32-bit FNV-1a, whose product wraps modulo 2^32. The cast keeps a byte of 0x80 or more from being
// sign-extended into the upper bits.
std::uint32_t fnv1a(const std::string &bytes) {
  std::uint32_t hash = 2166136261u;
  for (const char byte : bytes) hash = (hash ^ static_cast<std::uint8_t>(byte)) * 16777619u;
  return hash;
}

// Writes the lowest byte first: the earlier glass size, 250 * 16 = 4000 or 0x0FA0, becomes A0 0F
// 00 00. The four bytes must already exist in the string.
void putWordAt(std::string &bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// The same panel in the earlier layout: each glass line cut to 16 bytes.
std::string earlierLayout(const std::string &current) {
  std::string earlier = current.substr(0, kHeaderBytes + 2 * kMemoryBytes);
  putWordAt(earlier, kVersionAt, kEarliestVersion);
  putWordAt(earlier, kGlassSizeAt, kGlassLines * kEarlierGlassLineBytes);
  const std::size_t glassAt = kHeaderBytes + 2 * kMemoryBytes;
  for (std::size_t line = 0; line < kGlassLines; ++line) {
    earlier += current.substr(glassAt + line * kGlassLineBytes, kEarlierGlassLineBytes);
  }
  // The checksum covers everything before it, so it is computed last, once the header words and
  // the shortened glass lines are in place.
  earlier.resize(earlier.size() + 4);
  putWordAt(earlier, earlier.size() - 4, fnv1a(earlier.substr(0, earlier.size() - 4)));
  return earlier;
}

TEST(EarlierPanelState, LoadsWithTheColumnsItLacksWhite) {
  PanelSnapshot written;
  for (unsigned y = 0; y < kRamLines; ++y) {
    for (unsigned x = 0; x < kRamLineBytes; ++x) {
      written.memories.store(Ram::Shown, x, y, static_cast<std::uint8_t>(x * 5 + y));
    }
  }
  for (std::size_t i = 0; i < written.glass.sources.size(); ++i) {
    written.glass.sources[i] = static_cast<std::uint8_t>(i * 13);
  }
  written.rest = PanelRest::AsleepKeepingMemory;
  char folder[] = "/tmp/epd-earlier-state-XXXXXX";
  // mkdtemp replaces the X characters in place, which is why the name is a writable array.
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/panel-state.bin";
  // The temporary stream is destroyed at the end of this statement, so the file is flushed and
  // closed before it is read back.
  std::ofstream(path, std::ios::binary) << earlierLayout(encodePanelState(written));

  PanelSnapshot read;
  std::string why;
  ASSERT_EQ(readPanelState(path, read, why), PanelStateRead::Restored) << why;
  EXPECT_EQ(read.rest, written.rest);
  // The last byte of a 22 by 296 memory, 21 * 5 + 295 = 400, stored as 144; a wrong offset would
  // show up here.
  EXPECT_EQ(read.memories.at(Ram::Shown, 21, 295), written.memories.at(Ram::Shown, 21, 295));
  for (std::size_t line = 0; line < kGlassLines; ++line) {
    for (std::size_t byte = 0; byte < kGlassLineBytes; ++byte) {
      const std::size_t at = line * kGlassLineBytes + byte;
      ASSERT_EQ(read.glass.sources[at],
                byte < kEarlierGlassLineBytes ? written.glass.sources[at] : kWhite)
          << "line " << line << ", byte " << byte;
    }
  }
  std::system(("rm -rf '" + std::string(folder) + "'").c_str());
}

}  // namespace
