// The fake kernel installed behind ordinary files that stand for the GPIO
// chip, the SPI device and spidev's buffer-size parameter, with the backend
// pointed at them, for as long as this object lives.
#pragma once

#include <string>

#include "fake_kernel.h"

namespace tests {

class FakeDevices {
 public:
  FakeDevices(FakeKernel &kernel, const std::string &directory);
  ~FakeDevices();
  FakeDevices(const FakeDevices &) = delete;
  FakeDevices &operator=(const FakeDevices &) = delete;

  // What the backend reads as spidev's buffer size (4096 unless set).
  void setSpiBufferSize(const std::string &bytes);

 private:
  FakeKernel &kernel_;
  std::string spiBufferSizeFile_;
};

}  // namespace tests
