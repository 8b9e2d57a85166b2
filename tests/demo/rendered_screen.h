// The demonstration screen as it is rendered on a fresh emulated panel.
#ifndef EPD_TESTS_DEMO_RENDERED_SCREEN_H
#define EPD_TESTS_DEMO_RENDERED_SCREEN_H

#include <cstdint>
#include <vector>

namespace epd_test {

// Sets up the link and runs the demonstration phase, its console lines kept
// off the test's output; returns the frame buffer it drew and sent.
std::vector<std::uint8_t> renderedTestScreen();

}  // namespace epd_test

#endif
