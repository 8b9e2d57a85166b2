// The board clock and wait count in milliseconds of real time.
#include <gtest/gtest.h>

#include <chrono>

#include "wiringPi.h"

namespace {

TEST(TimeCalls, DelayWaitsAndMillisCountInMilliseconds) {
  constexpr unsigned int kWaitMs = 50;
  const auto startedAt = std::chrono::steady_clock::now();
  const unsigned int startMs = millis();
  delay(kWaitMs);
  const unsigned int elapsedMs = millis() - startMs;
  const auto realMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - startedAt)
                          .count();

  EXPECT_GE(realMs, kWaitMs);
  // Wide enough for a loaded machine, narrow enough to tell seconds and
  // microseconds from milliseconds.
  EXPECT_GE(elapsedMs, kWaitMs - 1);
  EXPECT_LE(elapsedMs, 20 * kWaitMs);
  EXPECT_LE(elapsedMs, static_cast<unsigned int>(realMs) + 1);
}

}  // namespace
