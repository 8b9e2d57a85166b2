// Window addressing for the partial writes: which windows can be sent, and the
// window, counter and memory bytes that send one. Private to the driver's sources.
#ifndef EPD_2IN13_WINDOW_H
#define EPD_2IN13_WINDOW_H

#include <stddef.h>
#include <stdint.h>

namespace epd {

// A window as the controller's window and counter registers take it.
struct MemoryWindow {
  uint8_t firstByte;
  uint8_t lastByte;
  uint16_t startLine;  // the Y counter starts here
  uint16_t endLine;
  size_t dataBytes;  // lines x pixels / 8
};

enum class WindowStart {
  AtY,            // the one-window form: lines y to y + lines - 1
  OneLineBeforeY  // the five-window form: lines y - 1 to y + lines - 1
};

// The window for x, y, lines and pixels, or why it cannot be sent: a reason
// that completes "ERR:partial window not sent, ...". A window the registers
// cannot hold would land somewhere undefined, so it is refused rather than cut.
struct WindowPlan {
  MemoryWindow window;
  const char *problem;  // nullptr when the window can be sent
};
WindowPlan planWindow(unsigned x, unsigned y, unsigned lines, unsigned pixels, const uint8_t *data,
                      WindowStart start);

// X and Y window, both counters at the window's start, then the data into the
// given memory (0x24 or 0x26).
void sendWindow(uint8_t memoryCommand, const MemoryWindow &window, const uint8_t *data);

// The console line for a window refused; name is empty or the window's letter.
void reportRefusedWindow(const char *name, const char *problem);

}  // namespace epd

#endif
