#include "doctor.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "2in13_epd.h"
#include "driver/2in13_epd_commands.h"
#include "epd_report.h"
#include "installed_docs.h"
#include "text_lines.h"
#include "wiringPi.h"
#include "wiringPiSPI.h"

namespace tools::epd {
namespace {

// The reset pulse's halves, as long as the driver's.
constexpr unsigned kResetHalfMs = 10;
// A controller leaves a hardware reset in well under this.
constexpr unsigned kLeaveResetMs = 1000;
// Busy rises slightly after a software reset command, then falls within
// milliseconds; these bounds leave room for a slow panel.
constexpr unsigned kRiseWithinMs = 50;
constexpr unsigned kFallWithinMs = 1000;

enum CheckResult { kPassed = 0, kFailed = 1, kNoAnswer = 2, kStuckHigh = 3 };

struct Check {
  std::string what;
  std::string whenFailed;    // what to do
  std::function<int()> run;  // in a process of its own: a board may end it
};

bool waitForBusy(int level, unsigned withinMs) {
  const unsigned start = millis();
  while (digitalRead(PIN_BUSY) != level) {
    if (millis() - start >= withinMs) return false;
    delay(1);
  }
  return true;
}

int probePanel() {
  EPD_GPIO_Init();
  digitalWrite(PIN_RST, LOW);
  delay(kResetHalfMs);
  digitalWrite(PIN_RST, HIGH);
  delay(kResetHalfMs);
  if (!waitForBusy(LOW, kLeaveResetMs)) return kStuckHigh;
  Epaper_Write_Command(driver::kSoftwareReset);
  if (!waitForBusy(HIGH, kRiseWithinMs)) return kNoAnswer;
  return waitForBusy(LOW, kFallWithinMs) ? kPassed : kStuckHigh;
}

int setUpBoard() { return wiringPiSetup() == 0 ? kPassed : kFailed; }

int openSpi() {
  if (wiringPiSetup() != 0) return kFailed;
  return wiringPiSPISetup(EPD_SPI_CHANNEL, EPD_SPI_CLOCK_HZ) >= 0 ? kPassed : kFailed;
}

std::function<int()> claimLine(int pin, int mode) {
  return [pin, mode] {
    if (wiringPiSetup() != 0) return static_cast<int>(kFailed);
    // A board that cannot have the line says so and ends the program.
    pinMode(pin, mode);
    // High is each output's idle level. A board that leaves chip select to
    // the kernel's SPI driver says so at the first write.
    if (mode == OUTPUT) digitalWrite(pin, HIGH);
    return static_cast<int>(kPassed);
  };
}

struct Outcome {
  int result;
  std::string said;  // what the board wrote on standard error
};

// The check in a child process, its standard error caught, so that a board
// that stops a program for a line it cannot have ends only the check.
Outcome runApart(const std::function<int()> &check) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {kFailed, "cannot make a pipe for the check"};
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return {kFailed, "cannot start the check"};
  if (child == 0) {
    close(pipeEnds[0]);
    dup2(pipeEnds[1], STDERR_FILENO);
    const int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) dup2(devNull, STDOUT_FILENO);
    const int result = check();
    std::fflush(nullptr);
    _exit(result);
  }
  close(pipeEnds[1]);
  std::string said;
  char chunk[512];
  ssize_t got;
  while ((got = read(pipeEnds[0], chunk, sizeof chunk)) > 0) said.append(chunk, got);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  const int result = WIFEXITED(status) ? WEXITSTATUS(status) : kFailed;
  return {result, said};
}

// What a check's process said: the board's own lines, which belong under the
// check, and the emulator's, which say the same in every check.
struct Said {
  std::vector<std::string> board;
  std::vector<std::string> emulator;
};

constexpr char kEmulatorPrefix[] = "epd-emulator: ";
// The doctor's own choice of no output files, not the user's.
constexpr char kNoOutputFiles[] = "epd-emulator: no output files";

Said sortLines(const std::string &said) {
  Said sorted;
  for (const std::string &line : linesOf(said)) {
    if (line.rfind(kEmulatorPrefix, 0) != 0) {
      sorted.board.push_back(line);
    } else if (line.rfind(kNoOutputFiles, 0) != 0) {
      sorted.emulator.push_back(line);
    }
  }
  return sorted;
}

std::string lineName(const char *role, int pin) {
  return std::string(role) + " line (wiringPi pin " + std::to_string(pin) + ") can be claimed";
}

}  // namespace

int runDoctor(const PanelChoice &panel, bool probe, std::ostream &out, std::ostream &err) {
  // The checks must not write the emulator's pictures over a run's.
  setenv("EPD_EMU_OUTPUT", "none", 0);
  const std::string gpioHint =
      "the board library could not open the GPIO chip; on a Pi, the board's own line says why "
      "(" +
      docsPage("raspberry-pi.md") + " lists each)";
  const std::string lineHint =
      "another program or driver holds it: stop it (gpioinfo names the holder)";
  std::vector<Check> checks = {
      {"the board library sets up (GPIO chip found)", gpioHint, setUpBoard},
      {"SPI channel " + std::to_string(EPD_SPI_CHANNEL) + " opens at " +
           std::to_string(EPD_SPI_CLOCK_HZ) + " Hz",
       "enable SPI (raspi-config, Interface Options, SPI) or join the spi group", openSpi},
      {lineName("chip select", PIN_CS), lineHint, claimLine(PIN_CS, OUTPUT)},
      {lineName("reset", PIN_RST), lineHint, claimLine(PIN_RST, OUTPUT)},
      {lineName("data/command", PIN_DC), lineHint, claimLine(PIN_DC, OUTPUT)},
      {lineName("busy", PIN_BUSY), lineHint, claimLine(PIN_BUSY, INPUT)},
  };
  if (probe) {
    checks.push_back({"a panel answers a reset with its busy line", "", probePanel});
  }
  out << "panel " << panelDescription(*panel.panel) << ", " << panel.chosenBy << "\n";
  bool allPassed = true;
  bool boardSetUp = true;
  std::set<std::string> told;
  for (const Check &check : checks) {
    if (!boardSetUp) {
      out << "--    " << check.what << ": not tried, the board library did not set up\n";
      continue;
    }
    const Outcome outcome = runApart(check.run);
    std::string hint = check.whenFailed;
    if (outcome.result == kNoAnswer) {
      hint = std::string("busy never rose: no panel answers; ") +
             EPD_Fault_Advice(EPD_FAULT_NO_ANSWER);
    } else if (outcome.result == kStuckHigh) {
      hint = std::string("busy stays high: ") + EPD_Fault_Advice(EPD_FAULT_BUSY_STUCK);
    }
    const bool passed = outcome.result == kPassed;
    allPassed = allPassed && passed;
    if (&check == &checks.front()) boardSetUp = passed;
    out << (passed ? "ok    " : "FAIL  ") << check.what << "\n";
    const Said said = sortLines(outcome.said);
    for (const std::string &line : said.emulator) {
      if (told.insert(line).second) err << line << "\n";
    }
    // What the board said: why it failed, or how it will drive the line (the
    // Linux board says when the kernel frames the bytes with its own chip select).
    for (const std::string &line : said.board) out << "      " << line << "\n";
    if (!passed) out << "      what to do: " << hint << "\n";
  }
  if (!probe && boardSetUp)
    out << "--    a panel answers: not tried (epd doctor --probe pulses reset)\n";
  out << (allPassed ? "every check passed\n" : "some checks failed\n");
  return allPassed ? 0 : 1;
}

}  // namespace tools::epd
