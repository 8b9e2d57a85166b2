// What each board call costs on the virtual clock, by the link between the
// program and the panel: our Linux backend with the kernel's chip select or
// its own, or an ideal link that spends only the bytes' bit times. The panel
// sees the same lines and bytes under every link; only the time differs.
#pragma once

#include <cstdint>

#include "emulator_types.h"

namespace emulator {

// The costs behind a link, in ns (see docs/emulator-model.md for where they
// come from).
struct LinkCosts {
  const char *name;            // as EPD_EMU_LINK names it
  const char *description;     // for the log
  std::uint64_t lineChangeNs;  // a GPIO write that changes a line's level
  std::uint64_t lineReadNs;    // a GPIO read
  std::uint64_t clockReadNs;   // millis
  std::uint64_t setupNs;       // wiringPiSetup, wiringPiSPISetup, pinMode, pull
  std::uint64_t messageNs;     // one SPI message through the kernel
  std::uint64_t frameGapNs;    // between one-byte frames gathered into one message
  unsigned clocksPerByte;      // eight data bits and the controller's idle clocks
  bool kernelHoldsChipSelect;  // the program's chip-select writes change nothing
};

const LinkCosts &linkCosts(Link link);

// Follows the board calls to know whether a one-byte transfer joins the SPI
// message under way, as the backend gathers them until anything the panel or
// the program could tell apart.
class LinkTiming {
 public:
  void start(Link link) {
    costs_ = &linkCosts(link);
    messageOpen_ = false;
  }
  const LinkCosts &costs() const { return *costs_; }

  std::uint64_t lineWrite(Line line, bool changesLevel) {
    if (!changesLevel || (line == Line::ChipSelect && costs_->kernelHoldsChipSelect)) return 0;
    messageOpen_ = false;
    return costs_->lineChangeNs;
  }
  std::uint64_t lineRead() {
    messageOpen_ = false;
    return costs_->lineReadNs;
  }
  std::uint64_t clockRead() {
    messageOpen_ = false;
    return costs_->clockReadNs;
  }
  std::uint64_t setup() {
    messageOpen_ = false;
    return costs_->setupNs;
  }
  void pause() { messageOpen_ = false; }
  // The call's cost before its bytes; a transfer of more than one byte goes
  // out as a message of its own.
  std::uint64_t transfer(int length) {
    const bool joins = messageOpen_ && length == 1;
    messageOpen_ = length == 1;
    return joins ? costs_->frameGapNs : costs_->messageNs;
  }
  std::uint64_t byteNs(std::uint32_t clockHz) const;

 private:
  const LinkCosts *costs_ = &linkCosts(Link::KernelChipSelect);
  bool messageOpen_ = false;
};

}  // namespace emulator
