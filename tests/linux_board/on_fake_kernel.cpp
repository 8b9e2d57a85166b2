/*
 * Ties the fake devices to each test's life: they are made over the fixture's kernel before the
 * test body and dropped after it.
 */
#include "on_fake_kernel.h"

#include <unistd.h>

#include "wiringPi.h"

namespace tests {

void OnFakeKernel::SetUp() {
  devices_ = std::make_unique<FakeDevices>(kernel_, ::testing::TempDir());
}

void OnFakeKernel::TearDown() { devices_.reset(); }

void OnFakeKernel::setUpPanelPins() {
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_EQ(wiringPiSetup(), 0);
  pinMode(PIN_CS, OUTPUT);
  pinMode(PIN_RST, OUTPUT);
  pinMode(PIN_DC, OUTPUT);
  pinMode(PIN_BUSY, INPUT);
  pullUpDnControl(PIN_BUSY, PUD_DOWN);
}

void OnFakeKernel::setSpiBufferSize(const std::string &bytes) { devices_->setSpiBufferSize(bytes); }

std::string OnFakeKernel::ownHolder() { return "epaper (pid " + std::to_string(::getpid()) + ")"; }

}  // namespace tests
