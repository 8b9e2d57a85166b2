// What the sequences stand on: commands with their parameters, the bounded
// busy wait, the reset pulse and a refresh's activation. Private to the
// driver's sources.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <initializer_list>

namespace driver {

// One command and its parameters, as a line of the datasheet's command table.
void command(uint8_t code, std::initializer_list<uint8_t> parameters = {});
// The same with the first count of parameters, for a command whose count
// depends on the controller.
void command(uint8_t code, const uint8_t *parameters, size_t count);

// Waits while busy is high, at most the bound, noting a stuck line. True when
// the line was high at some read, false when it was idle from the first read.
bool waitWhileBusy();

// Every initialisation starts with it; it is also what wakes the panel from
// deep sleep. Registers return to their power-on values, memories stay.
void resetPulse();

// Runs the update sequence that 0x22's sequence selects and waits it out,
// noting a panel that never answers a refresh.
void activate(uint8_t sequence);
// The same in two halves, for a caller that comes back for the refresh: the
// sequence started, then waited out (the same reads as activate's).
void startActivation(uint8_t sequence);
void awaitActivation(uint8_t sequence);
// Whether the busy line is high now (it also stays high in deep sleep).
bool busyLineHigh();

}  // namespace driver
