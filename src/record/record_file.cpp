/*
 * Keeps what is known of a panel's memories in a file, one for each panel place, so that another
 * process can go on from it. A record is a header of "word value" lines, the known pictures as raw
 * bytes, and an end line with a checksum of all before it. writeRecord() builds this text and
 * swaps it in under the final name; readRecord() takes it back only when file, checksum, owner and
 * sizes all agree, and otherwise gives a reason and an empty memory.
 */
#include "record/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "state/state_folder.h"

namespace record {
namespace {

// The first line names the format; a record of another is not read. Format 2
// (a whole picture noted, nothing of it kept) was the shell tool's own.
constexpr char kFormatPrefix[] = "epaper panel record ";
constexpr char kFormatLine[] = "epaper panel record 3";
constexpr char kPicturesLine[] = "pictures";
constexpr char kEndWord[] = "end ";
constexpr char kRecordEnding[] = ".record";
// Larger than any row's two frames and the header: anything longer is not ours.
constexpr off_t kLargestRecord = 1 << 20;
constexpr mode_t kUserOnly = 0600;

// The start value and multiplier of the 64-bit FNV-1a hash. Changing either makes the records
// already written read as damaged.
constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

std::uint64_t checksum(const std::string &text) {
  std::uint64_t hash = kFnvOffset;
  for (const char c : text) {
    // The cast matters: a plain char may be negative, and widening it would set the upper bits of
    // the hash too.
    hash ^= static_cast<unsigned char>(c);
    hash *= kFnvPrime;
  }
  return hash;
}

std::string checksumWord(const std::string &text) {
  // Sixteen hex digits, padded with zeros, and the ending zero. The fixed width lets the end line
  // be compared as a whole.
  char word[17];
  std::snprintf(word, sizeof word, "%016llx", static_cast<unsigned long long>(checksum(text)));
  return word;
}

const char *knownWord(const std::vector<std::uint8_t> &picture) {
  return picture.empty() ? "unknown" : "known";
}

// readHeader() expects these lines in this very order with these words, so a change here needs the
// same change there, and a new number in kFormatLine.
std::string headerOf(const RecordOwner &owner, const PanelMemory &memory) {
  std::ostringstream text;
  text << kFormatLine << "\nplace " << owner.place << "\npanel " << owner.panel << "\nuser "
       << owner.user << "\nboot " << owner.boot << "\nfirst " << knownWord(memory.first)
       << "\nsecond " << knownWord(memory.second) << "\nglass "
       << (memory.glassShowsFirst ? "first" : "unknown") << "\npartials " << memory.partials
       << "\nlast-full " << memory.lastFullSeconds << "\nsleep "
       << (memory.asleep ? "deep" : "awake") << "\nframe-bytes " << owner.frameBytes << "\n"
       << kPicturesLine << "\n";
  return text.str();
}

// The file's text, opened without following a link; false with why.
bool fileText(const std::string &path, std::string &text, std::string &why) {
  // O_NONBLOCK keeps the open from hanging on a named pipe, which the check for a regular file
  // then turns away.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    why = errno == ENOENT  ? "no record yet"
          : errno == ELOOP ? "the record is a link"
                           : std::strerror(errno);
    return false;
  }
  struct stat status {};
  // Asks about the open file, not the path, so the checks hold for the same file that is read
  // below.
  const bool statted = ::fstat(fd, &status) == 0;
  if (!statted || !S_ISREG(status.st_mode)) {
    why = "the record is not a regular file";
  } else if (status.st_uid != ::getuid()) {
    why = "the record belongs to another user";
  } else if (status.st_size > kLargestRecord) {
    why = "the record is damaged";
  } else {
    text.resize(static_cast<std::size_t>(status.st_size));
    const ssize_t got = ::read(fd, text.data(), text.size());
    if (got != static_cast<ssize_t>(text.size())) why = "the record is damaged";
  }
  ::close(fd);
  // Success is told by an empty reason, so the caller must pass why in empty.
  return why.empty();
}

// "word value" lines of the header, in order.
bool takeLine(std::istringstream &in, const char *word, std::string &value) {
  std::string line;
  if (!std::getline(in, line)) return false;
  // The space belongs to the match, so "place" does not accept a longer word. The value after it
  // may be empty.
  const std::string start = std::string(word) + " ";
  if (line.compare(0, start.size(), start) != 0) return false;
  value = line.substr(start.size());
  return true;
}

bool takeNumber(std::istringstream &in, const char *word, long long &number) {
  std::string value;
  if (!takeLine(in, word, value) || value.empty()) return false;
  char *end = nullptr;
  number = std::strtoll(value.c_str(), &end, 10);
  // The whole value must be a number: "12" passes, "12x" does not. An empty value was refused
  // above, since strtoll would give 0 for it.
  return *end == '\0';
}

struct Header {
  std::string place, panel, boot, first, second, glass, sleep;
  long long user = 0, partials = 0, lastFull = 0, frameBytes = 0;
};

bool readHeader(std::istringstream &in, Header &h) {
  // Stops at the first line that is absent or out of order; the fields after it keep their
  // defaults.
  return takeLine(in, "place", h.place) && takeLine(in, "panel", h.panel) &&
         takeNumber(in, "user", h.user) && takeLine(in, "boot", h.boot) &&
         takeLine(in, "first", h.first) && takeLine(in, "second", h.second) &&
         takeLine(in, "glass", h.glass) && takeNumber(in, "partials", h.partials) &&
         takeNumber(in, "last-full", h.lastFull) && takeLine(in, "sleep", h.sleep) &&
         takeNumber(in, "frame-bytes", h.frameBytes);
}

}  // namespace

std::string recordPath(const std::string &place) {
  // An empty place gives an empty path, which PanelRecord takes to mean that nothing is kept.
  return place.empty() ? "" : state::placeFile(place, kRecordEnding);
}

bool readRecord(const std::string &path, const RecordOwner &owner, PanelMemory &memory,
                std::string &why) {
  // Emptied first and filled only after the last check, so a false return never leaves half a
  // record in it.
  memory = {};
  std::string text;
  if (!fileText(path, text, why)) return false;
  const std::string firstLine = text.substr(0, text.find('\n'));
  // Tested before the checksum, so a record of another format is reported as such and not as
  // damaged. rfind() from position 0 only asks whether the line starts with the prefix.
  if (firstLine.rfind(kFormatPrefix, 0) == 0 && firstLine != kFormatLine) {
    why = "the record is of another format (" + firstLine + ")";
    return false;
  }
  // The last match is the right one: the pictures may hold the same four bytes by chance, but the
  // hex digits after the end word cannot.
  const std::size_t end = text.rfind(kEndWord);
  if (firstLine != kFormatLine || end == std::string::npos ||
      text.compare(end + std::strlen(kEndWord), std::string::npos,
                   checksumWord(text.substr(0, end)) + "\n") != 0) {
    why = "the record is damaged";
    return false;
  }
  std::istringstream in(text.substr(0, end));
  std::string line;
  std::getline(in, line);
  Header h;
  if (!readHeader(in, h) || !std::getline(in, line) || line != kPicturesLine) {
    why = "the record is damaged";
    return false;
  }
  if (h.place != owner.place) {
    why = "the record is for another panel place";
    return false;
  }
  if (h.panel != owner.panel) {
    why = "the record is for the " + h.panel + " panel, not the " + owner.panel;
    return false;
  }
  if (h.user != static_cast<long long>(owner.user)) {
    why = "the record belongs to another user";
    return false;
  }
  // Without a boot identity no record is accepted, not even one written with an empty boot line.
  if (owner.boot.empty() || h.boot != owner.boot) {
    why = "the record is from another boot: the panel may have lost its power since";
    return false;
  }
  const std::size_t bytes = owner.frameBytes;
  const std::size_t pictures = (h.first == "known" ? bytes : 0) + (h.second == "known" ? bytes : 0);
  // The position just after the pictures line, where the raw bytes begin. It is valid in text as
  // well, because the stream holds text from its first byte.
  const std::size_t at = static_cast<std::size_t>(in.tellg());
  // The pictures must fill the space up to the end word exactly: with both known at 4000 bytes
  // each, that is 8000 bytes after the header.
  if (h.frameBytes != static_cast<long long>(bytes) || at + pictures != end) {
    why = "the record is damaged";
    return false;
  }
  const auto picture = [&](std::size_t from) {
    return std::vector<std::uint8_t>(text.begin() + static_cast<std::ptrdiff_t>(from),
                                     text.begin() + static_cast<std::ptrdiff_t>(from + bytes));
  };
  std::size_t next = at;
  // The second picture follows the first, or starts right after the header when the first is
  // unknown.
  if (h.first == "known") {
    memory.first = picture(next);
    next += bytes;
  }
  if (h.second == "known") memory.second = picture(next);
  memory.glassShowsFirst = h.glass == "first";
  // A negative count would turn into a huge unsigned one and make a full refresh look overdue.
  memory.partials = static_cast<unsigned>(h.partials < 0 ? 0 : h.partials);
  memory.lastFullSeconds = h.lastFull;
  memory.asleep = h.sleep == "deep";
  return true;
}

bool writeRecord(const std::string &path, const RecordOwner &owner, const PanelMemory &memory,
                 std::string &why) {
  const std::string folder = path.substr(0, path.rfind('/'));
  if (!state::makeFolder(folder)) {
    why = "cannot make " + folder + ": " + std::strerror(errno);
    return false;
  }
  std::string text = headerOf(owner, memory);
  // An unknown picture is empty and adds no bytes; its header line says so to the reader.
  text.append(memory.first.begin(), memory.first.end());
  text.append(memory.second.begin(), memory.second.end());
  // The checksum is worked out before anything is appended, so it covers the header and pictures
  // but not the end word, just as readRecord() checks it.
  text += kEndWord + checksumWord(text) + "\n";
  // Written beside the record and then renamed, so a reader finds the old record or the new one,
  // never a part. The process number keeps two writers from sharing a temporary file.
  const std::string temporary = path + ".part-" + std::to_string(::getpid());
  const int fd =
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, kUserOnly);
  if (fd < 0) {
    why = "cannot write " + temporary + ": " + std::strerror(errno);
    return false;
  }
  // The mode given to open() counts only for a new file, so a leftover one gets its mode here. A
  // write cut short counts as failed.
  const bool written = ::fchmod(fd, kUserOnly) == 0 &&
                       ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // Saved at once, as close() may change errno before the message is made.
  const int writeError = errno;
  if (::close(fd) != 0 || !written) {
    why = "cannot write " + temporary + ": " + std::strerror(written ? errno : writeError);
    std::remove(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    why = "cannot replace " + path + ": " + std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

void removeRecord(const std::string &path) {
  // The result is ignored: a record that does not exist is no error here.
  if (!path.empty()) std::remove(path.c_str());
}

}  // namespace record
