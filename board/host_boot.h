// The machine's own boot and wall clock, for the boards that drive a real
// panel (and the emulator, unless its settings stand for another).
#pragma once

#include <ctime>
#include <fstream>
#include <string>

namespace board {

// Changes at every start of the machine: what the panel's memories held
// before it lost its power since.
inline std::string hostBootIdentity() {
  std::string identity;
  std::getline(std::ifstream("/proc/sys/kernel/random/boot_id"), identity);
  return identity;
}

inline long long hostWallSeconds() { return static_cast<long long>(std::time(nullptr)); }

}  // namespace board
