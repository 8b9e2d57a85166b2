/*
 * Holds one record per SPI channel for the life of the process, shared by set-up and transfers.
 */
#include "spi_channels.h"

#include <array>

#include "report.h"

namespace linux_board {

namespace {

std::array<SpiChannel, kSpiChannels> &channels() {
  static std::array<SpiChannel, kSpiChannels> all;
  return all;
}

}  // namespace

bool isSpiChannel(int channel) { return channel >= 0 && channel < kSpiChannels; }

// The index is not checked: callers must pass isSpiChannel first.
SpiChannel &spiChannel(int channel) { return channels()[static_cast<std::size_t>(channel)]; }

std::string spiChannelName(int channel) { return "SPI channel " + std::to_string(channel); }

void reportSpiChannelOnce(int channel, const std::string &what) {
  SpiChannel &troubled = spiChannel(channel);
  if (!troubled.reported) report(spiChannelName(channel) + what);
  // The mark lives in the record, so it lasts until set-up replaces that record.
  troubled.reported = true;
}

}  // namespace linux_board
