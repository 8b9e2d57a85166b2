// Reading back a VCD trace: a strict little reader for what the tests check
// themselves, and sigrok-cli's SPI decoder for what a logic analyser sees.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tests {

struct VcdChange {
  std::uint64_t atNs;
  std::string line;
  char level;
};

struct VcdContents {
  std::string timescale;
  std::map<std::string, char> initial;  // from $dumpvars
  std::vector<VcdChange> changes;
  std::string problem;  // empty when the file is well formed, times increasing

  std::vector<std::uint64_t> timesOf(const std::string &line, char level) const;
  // The line's level once every change up to and including atNs is applied.
  char levelAt(const std::string &line, std::uint64_t atNs) const;
  std::string levelsAt(const std::string &line, const std::vector<std::uint64_t> &times) const;
  // The first rising clock edge of each byte: every eighth.
  std::vector<std::uint64_t> byteStarts() const;
};

VcdContents readVcd(const std::string &text);

// The bytes sigrok-cli's SPI decoder reads on MOSI while CS is low, as
// upper-case hex; the single entry "sigrok-cli failed ..." if it fails.
std::vector<std::string> spiBytesBySigrok(const std::string &sigrok, const std::string &vcdPath);

}  // namespace tests
