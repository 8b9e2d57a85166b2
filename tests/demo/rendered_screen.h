// The demonstration screen as it is rendered on a fresh emulated panel.
#pragma once

#include <cstdint>
#include <vector>

namespace tests {

// Sets up the link and runs the demonstration phase, its console lines kept
// off the test's output; returns the frame buffer it drew and sent.
std::vector<std::uint8_t> renderedTestScreen();

}  // namespace tests
