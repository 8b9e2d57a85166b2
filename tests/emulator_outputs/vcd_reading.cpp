/*
 * Parses VCD text into starting levels and a time-ordered list of changes, answers questions about
 * single lines from them, and has sigrok-cli decode a trace file independently. readVcd fills a
 * VcdContents in one pass over whitespace-separated words and stops at the first problem, so
 * callers check that problem is empty before relying on the rest. levelAt and levelsAt replay the
 * changes from the starting level, and depend on the increasing times that readVcd enforces.
 */
#include "vcd_reading.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "external_tool.h"

namespace tests {

std::vector<std::uint64_t> VcdContents::timesOf(const std::string &line, char level) const {
  std::vector<std::uint64_t> times;
  for (const VcdChange &change : changes) {
    if (change.line == line && change.level == level) times.push_back(change.atNs);
  }
  return times;
}

// Starts from the $dumpvars level, or '?' for a line that has none, and lets the last change up to
// atNs win.
char VcdContents::levelAt(const std::string &line, std::uint64_t atNs) const {
  const auto found = initial.find(line);
  char level = found == initial.end() ? '?' : found->second;
  for (const VcdChange &change : changes) {
    // Stopping here is right only because the changes are in time order.
    if (change.atNs > atNs) break;
    if (change.line == line) level = change.level;
  }
  return level;
}

std::string VcdContents::levelsAt(const std::string &line,
                                  const std::vector<std::uint64_t> &times) const {
  std::string levels;
  for (std::uint64_t atNs : times) levels += levelAt(line, atNs);
  return levels;
}

std::vector<std::uint64_t> VcdContents::byteStarts() const {
  const std::vector<std::uint64_t> rising = timesOf("SCLK", '1');
  std::vector<std::uint64_t> starts;
  // SCLK rises once per bit, so rising edges 0, 8, 16 and so on open the bytes; a byte with a
  // missing edge would shift every later start.
  for (std::size_t edge = 0; edge < rising.size(); edge += 8) starts.push_back(rising[edge]);
  return starts;
}

VcdContents readVcd(const std::string &text) {
  VcdContents contents;
  std::map<std::string, std::string> names;
  std::istringstream words(text);
  std::string word;
  bool definitionsEnded = false, inDumpvars = false, timeSeen = false;
  std::uint64_t now = 0;
  while (words >> word && contents.problem.empty()) {
    if (word == "$timescale") {
      std::string unit;
      while (words >> unit && unit != "$end")
        contents.timescale += contents.timescale.empty() ? unit : " " + unit;
    } else if (word == "$var") {
      std::string type, width, id, name, end;
      words >> type >> width >> id >> name >> end;
      if (width != "1" || end != "$end") contents.problem = "unexpected $var for " + name;
      names[id] = name;
    } else if (word == "$enddefinitions") {
      // Consumes this section's own $end, which leaves the $end branch below to the one that
      // closes $dumpvars.
      words >> word;
      definitionsEnded = true;
    } else if (word == "$dumpvars") {
      inDumpvars = true;
    } else if (word == "$end") {
      inDumpvars = false;
    } else if (word[0] == '$') {
      while (words >> word && word != "$end") {
      }
    } else if (word[0] == '#') {
      const std::uint64_t at = std::stoull(word.substr(1));
      // The first stamp may be #0, equal to the value now starts with, and timeSeen lets it
      // through; each later stamp must be greater than the one before.
      if (timeSeen && at <= now) contents.problem = "time steps back or repeats at " + word;
      now = at;
      timeSeen = true;
    } else if (!definitionsEnded || !timeSeen ||
               std::string("01xz").find(word[0]) == std::string::npos ||
               !names.count(word.substr(1))) {
      // Reached by a value that comes before the definitions end or before the first time stamp,
      // by one that is not a single-bit level, and by an identifier no $var declared.
      contents.problem = "unexpected '" + word + "'";
    } else if (inDumpvars) {
      contents.initial[names[word.substr(1)]] = word[0];
    } else {
      contents.changes.push_back({now, names[word.substr(1)], word[0]});
    }
  }
  if (contents.problem.empty() && !definitionsEnded) contents.problem = "no $enddefinitions";
  return contents;
}

std::vector<std::string> spiBytesBySigrok(const std::string &sigrok, const std::string &vcdPath) {
  // Idle stretches (refreshes, pauses) are shortened to 0.1 ms so that a trace
  // of seconds does not become billions of samples.
  const std::string command = shellQuoted(sigrok) + " -I vcd:compress=100000 -i " +
                              shellQuoted(vcdPath) +
                              " -P spi:clk=SCLK:mosi=MOSI:cs=CS -A spi=mosi-data";
  const CommandResult result = runCommand(command);
  if (result.exitCode != 0) return {"sigrok-cli failed: " + command};
  std::vector<std::string> bytes;
  std::istringstream lines(result.output);
  std::string decoder, value;
  // The output is read as pairs of words: a label, which is dropped, and the byte's value.
  while (lines >> decoder >> value) {
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    bytes.push_back(value);
  }
  return bytes;
}

}  // namespace tests
