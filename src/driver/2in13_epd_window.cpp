/*
 * Plans a window against the 2.13-inch panel's row and turns the resulting problem code into
 * lasting text.
 */
#include "driver/2in13_epd_window.h"

#include <array>
#include <string>

#include "driver/epd_panel_table.h"

namespace driver {

namespace {

// Formatted once from the row, so that a reason outlives the call.
const char *wordsOf(WindowProblem problem) {
  static const std::array<std::string, kWindowProblems> words = [] {
    std::array<std::string, kWindowProblems> all;
    for (size_t i = 0; i < kWindowProblems; ++i) {
      // The index is the problem's enum value, which the lookup below relies on.
      all[i] = problemWords(*kPanel2in13.controller, static_cast<WindowProblem>(i));
    }
    return all;
  }();
  return problem == WindowProblem::None ? nullptr : words[static_cast<size_t>(problem)].c_str();
}

}  // namespace

WindowPlan planWindow(unsigned x, unsigned y, unsigned lines, unsigned pixels, const uint8_t *data,
                      WindowStart start) {
  // The overload that takes a row, so this is no recursion; its problem is still an enum value.
  const PlannedWindow planned = planWindow(kPanel2in13, x, y, lines, pixels, data, start);
  return {planned.window, wordsOf(planned.problem)};
}

}  // namespace driver
