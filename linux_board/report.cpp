/*
 * Turns a failed step and its errno into one line a person can act on, and passes it to standard
 * error or to a program that hears board failures. describe gives the plain form, and
 * describeOpenFailure adds advice where the errno points to a cure.
 */
#include "report.h"

#include <cstdio>
#include <cstring>

#include "board_failure_record.h"

namespace linux_board {

namespace {

const char *wordsFor(Doing doing) {
  // Each phrase is completed by the path that describe appends, as in "cannot set the clock of
  // /dev/spidev0.0". The return after the switch serves a value that no case names.
  switch (doing) {
    case Doing::kOpen:
      return "open";
    case Doing::kLock:
      return "lock";
    case Doing::kSetSpiMode:
      return "set mode 0 on";
    case Doing::kSetWordBits:
      return "set 8-bit words on";
    case Doing::kSetClock:
      return "set the clock of";
    case Doing::kTransfer:
      return "transfer on";
    case Doing::kReadChipInfo:
      return "read the chip information of";
    case Doing::kRequestLine:
      return "request";
    case Doing::kReconfigureLine:
      return "reconfigure";
    case Doing::kWriteLine:
      return "write";
    case Doing::kReadLine:
      return "read";
    case Doing::kAwaitEdge:
      return "wait for an edge on";
    case Doing::kReadEdges:
      return "read the edges of";
  }
  return "use";
}

}  // namespace

void report(const std::string &line) { std::fprintf(stderr, "epaper board: %s\n", line.c_str()); }

void reportSetupFailure(const std::string &line) {
  if (board::programHearsBoardFailures()) return board::keepBoardFailure(line);
  report(line);
}

std::string describe(const SysFailure &failure, const std::string &path) {
  return std::string("cannot ") + wordsFor(failure.doing) + " " + path + ": " +
         std::strerror(failure.error);
}

std::string describeOpenFailure(const SysFailure &failure, const std::string &path,
                                const DeviceKind &kind) {
  // Copied into a string, because a later strerror call may reuse the buffer.
  const std::string reason = std::strerror(failure.error);
  if (failure.error == ENOENT) return "no " + path + " (" + reason + "): " + kind.whenMissing;
  if (isUnknownRequest(failure.error)) return path + " is not " + kind.name + " (" + reason + ")";
  // Only a denied open gets the advice about the group; other errors fall through to the plain
  // form.
  if (failure.error == EACCES) {
    return describe(failure, path) + ": run as root or join the " + kind.accessGroup + " group";
  }
  return describe(failure, path);
}

}  // namespace linux_board
