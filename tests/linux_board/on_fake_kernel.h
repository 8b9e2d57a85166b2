// A test on the fake kernel (see fake_devices.h).
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fake_devices.h"
#include "fake_kernel.h"
#include "panel_wiring.h"
#include "pin_map.h"

namespace tests {

// The panel's lines as the kernel numbers them.
const unsigned kBusyLine = static_cast<unsigned>(linux_board::broadcomGpioOf(PIN_BUSY));
const unsigned kChipSelectLine = static_cast<unsigned>(linux_board::broadcomGpioOf(PIN_CS));

// Standard error holds exactly one line.
MATCHER(IsOneLine, "is exactly one line") {
  return !arg.empty() && arg.find('\n') == arg.size() - 1;
}

class OnFakeKernel : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The pin calls of the driver's set-up, without the SPI channel.
  void setUpPanelPins();
  // What this process is called as the holder of its lines.
  static std::string ownHolder();
  // What the backend reads as spidev's buffer size (4096 unless set).
  void setSpiBufferSize(const std::string &bytes);

  FakeKernel kernel_;
  std::unique_ptr<FakeDevices> devices_;
};

}  // namespace tests
