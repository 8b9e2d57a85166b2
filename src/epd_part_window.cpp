/*
 * Binds the row-taking window helpers to the one fixed row, kPanel2in13. The two calls that
 * refresh differ only in whether the second memory is also written after the partial refresh.
 */
#include "epd_part_window.h"

#include "driver/epd_panel_sequences.h"
#include "driver/epd_panel_table.h"
#include "driver/epd_panel_window.h"

using namespace driver;

extern "C" {

bool EPD_Part_Window(const uint8_t *frame, EPD_LandscapeRect rect, EPD_PartWindow *window,
                     uint8_t *data, size_t capacity) {
  return landscapeWindow(kPanel2in13, frame, rect, window, data, capacity);
}

void EPD_Dis_Part_Rect(const uint8_t *frame, EPD_LandscapeRect rect) {
  showRect(kPanel2in13, frame, rect, SecondMemory::LeftAsItIs);
}

void EPD_Dis_Part_Rect_Both(const uint8_t *frame, EPD_LandscapeRect rect) {
  showRect(kPanel2in13, frame, rect, SecondMemory::AlsoWritten);
}

}  // extern "C"
