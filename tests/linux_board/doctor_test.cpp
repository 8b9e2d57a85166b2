// epd doctor on the Linux board over the fake kernel: each failing part is
// named by its check, with the board's own line under it and what to do.
#include "doctor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>

#include "on_fake_kernel.h"
#include "panel_geometry.h"
#include "wiringPi.h"
#include "wiringPiSPI.h"

namespace tests {
namespace {

using ::testing::HasSubstr;

// The doctor's board calls are the Linux board's: the link takes each from
// the first library that has it, which these references make this one.
[[maybe_unused]] const void *const kLinuxBoardCalls[] = {
    reinterpret_cast<const void *>(&wiringPiSetup),
    reinterpret_cast<const void *>(&pinMode),
    reinterpret_cast<const void *>(&digitalWrite),
    reinterpret_cast<const void *>(&digitalRead),
    reinterpret_cast<const void *>(&pullUpDnControl),
    reinterpret_cast<const void *>(&delay),
    reinterpret_cast<const void *>(&millis),
    reinterpret_cast<const void *>(&wiringPiSPISetup),
    reinterpret_cast<const void *>(&wiringPiSPIDataRW)};

// Adds nothing to OnFakeKernel; it gives these cases a suite name of their own on the shared
// fixture.
class Doctor : public OnFakeKernel {};

const tools::epd::PanelChoice kDefaultPanel = {&imaging::defaultPanel(), "the default", false};

// Runs the doctor once for each row of a table, rebuilding the fixture between rows so that no row
// sees the faults of the one before.
TEST_F(Doctor, NamesTheFailingPartWithTheBoardsLineAndWhatToDo) {
  struct Case {
    const char *name;
    // Runs on the freshly set up fixture. Rows about a missing device leave the kernel alone and
    // point the backend's environment variable at a path that does not exist.
    std::function<void(FakeKernel &)> arrange;
    bool probe;
    int status;
    // Each part must turn up somewhere in the output, in no set order. A part that spans a newline
    // also pins the board's line, or the advice, directly under its check.
    std::vector<std::string> said;
  } cases[] = {
      {"every part there, chip select the kernel's",
       [](FakeKernel &kernel) { kernel.heldLines[kChipSelectLine] = kSpiDriverChipSelect; },
       false,
       0,
       {"ok    chip select line (wiringPi pin 10) can be claimed\n      epaper board: wiringPi "
        "pin 10 (GPIO 8): held by \"spi0 CS0\" (the kernel's SPI driver",
        "every check passed"}},
      {"no GPIO chip",
       [](FakeKernel &) { ::setenv("EPD_GPIO_CHIP", "/nonexistent/gpiochip", 1); },
       false,
       1,
       {"FAIL  the board library sets up (GPIO chip found)\n      epaper board: no "
        "/nonexistent/gpiochip",
        "--    SPI channel 0 opens at 8000000 Hz: not tried"}},
      {"no SPI device",
       [](FakeKernel &) { ::setenv("EPD_SPI_DEVICE", "/nonexistent/spidev", 1); },
       false,
       1,
       {"FAIL  SPI channel 0 opens at 8000000 Hz\n      epaper board: no /nonexistent/spidev",
        "what to do: enable SPI"}},
      {"busy held by another program",
       [](FakeKernel &kernel) { kernel.heldLines[kBusyLine] = "sensord"; },
       false,
       1,
       {"FAIL  busy line (wiringPi pin 5) can be claimed\n      epaper board: wiringPi pin 5",
        "held by \"sensord\"", "what to do: another program or driver holds it"}},
      {"a panel that never answers",
       [](FakeKernel &kernel) { kernel.inputLevels[kBusyLine] = false; },
       true,
       1,
       {"FAIL  a panel answers a reset with its busy line\n      what to do: busy never rose"}},
      {"busy stuck high",
       [](FakeKernel &kernel) { kernel.inputLevels[kBusyLine] = true; },
       true,
       1,
       {"FAIL  a panel answers a reset with its busy line\n      what to do: busy stays high"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // GoogleTest has already run SetUp before this body, so each row first undoes the set-up in
    // force. The SetUp below then leaves one for GoogleTest's own TearDown after the last row.
    TearDown();
    // kernel_ outlives TearDown, so its maps are emptied by hand. Otherwise the busy line held by
    // "sensord" would still be held in the two rows after it.
    kernel_.heldLines.clear();
    kernel_.inputLevels.clear();
    SetUp();
    // Comes after SetUp, so that the row's fault is laid over a working board.
    c.arrange(kernel_);
    std::ostringstream out;
    std::ostringstream emulatorLines;
    EXPECT_EQ(tools::epd::runDoctor(kDefaultPanel, c.probe, out, emulatorLines), c.status);
    EXPECT_EQ(emulatorLines.str(), "") << "the board's lines belong under their checks";
    for (const std::string &part : c.said) EXPECT_THAT(out.str(), HasSubstr(part));
    // Compares two truths: FAIL is absent exactly when the row expects status 0. A row with status
    // 1 and no FAIL line is therefore an error too.
    EXPECT_EQ(out.str().find("FAIL") == std::string::npos, c.status == 0) << out.str();
  }
}

}  // namespace
}  // namespace tests
