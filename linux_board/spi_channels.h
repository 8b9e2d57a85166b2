// SPI0's two channels as the board calls left them: each channel's device,
// whether its set-up failed, and whether its trouble has been said.
#pragma once

#include <string>

#include "spi_device.h"

namespace linux_board {

constexpr int kSpiChannels = 2;  // SPI0's two chip selects

struct SpiChannel {
  SpiDevice device;
  bool setUpFailed = false;
  bool reported = false;
};

bool isSpiChannel(int channel);
// channel must be one (see isSpiChannel).
SpiChannel &spiChannel(int channel);

// "SPI channel 0"
std::string spiChannelName(int channel);

// Reports the channel's name and what, the first time the channel has trouble.
void reportSpiChannelOnce(int channel, const std::string &what);

}  // namespace linux_board
