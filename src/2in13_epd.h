// Driver for the 2.13-inch black-and-white e-paper panel: the GPIO and SPI
// link, the controller's command sequences, full-frame writes and partial
// windows.
#pragma once

#include <stdint.h>

#include "panel_wiring.h"  // PIN_CS, PIN_RST, PIN_DC, PIN_BUSY

#ifdef __cplusplus
extern "C" {
#endif

// Panel memory as configured by the initialisations: 250 lines of 16 bytes,
// 128 columns, of which the first 122 are on the glass.
enum {
  EPD_WIDTH_BYTES = 16,
  EPD_HEIGHT = 250,
  EPD_FRAME_BYTES = EPD_WIDTH_BYTES * EPD_HEIGHT,
  EPD_WIDTH = EPD_WIDTH_BYTES * 8,
  EPD_VISIBLE_WIDTH = 122,
};

// The link.
void EPD_GPIO_Init(void);
void Epaper_Write_Command(uint8_t command);
void Epaper_Write_Data(uint8_t value);
void Epaper_READBUSY(void);
void delay_xms(unsigned int count);

// Controller sequences.
void EPD_HW_Init(void);
void EPD_HW_Init_GUI(void);
void EPD_HW_Init_Fast(void);
void EPD_Update(void);
void EPD_Update_Fast(void);
void EPD_Part_Update(void);
void EPD_DeepSleep(void);

// Full-frame writes; each reads exactly EPD_FRAME_BYTES from frame.
void EPD_Display(const uint8_t *frame);
void EPD_WhiteScreen_ALL(const uint8_t *frame);
void EPD_WhiteScreen_ALL_Fast(const uint8_t *frame);
void EPD_SetRAMValue_BaseMap(const uint8_t *frame);
void EPD_WhiteScreen_White(void);
// Beyond the fixed interface: frame into the second memory only, with no
// refresh. It makes a frame already shown (with EPD_WhiteScreen_ALL, its fast
// form or EPD_Display) the base map that partial refreshes compare against,
// as EPD_SetRAMValue_BaseMap would have, without a second full refresh; a
// program that never refreshes partially never pays for it.
void EPD_Write_BaseMap(const uint8_t *frame);

// Partial windows, in memory terms: x the first pixel column (used as x / 8),
// y the first memory line, lines x pixels in size, pixels a multiple of 8;
// each reads lines x pixels / 8 bytes from its data. Each call starts with the
// reset pulse and ends with one partial refresh. A window that cannot be sent
// is not sent and is named in one console line.
void EPD_Dis_Part(unsigned int x, unsigned int y, const uint8_t *data, unsigned int lines,
                  unsigned int pixels);
// Five windows of one size; each opens one line before its y (so y >= 1).
void EPD_Dis_Part_myself(unsigned int xA, unsigned int yA, const uint8_t *dataA, unsigned int xB,
                         unsigned int yB, const uint8_t *dataB, unsigned int xC, unsigned int yC,
                         const uint8_t *dataC, unsigned int xD, unsigned int yD,
                         const uint8_t *dataD, unsigned int xE, unsigned int yE,
                         const uint8_t *dataE, unsigned int lines, unsigned int pixels);

// Beyond the fixed interface: the same, then after the refresh each window that
// was sent into both memories again, so that the next partial refresh compares
// against what the glass now shows even on a panel that keeps 0x26 as it was
// or exchanges its memories. A five-window clock tick stays clean on every
// kind of panel.
void EPD_Dis_Part_Both(unsigned int x, unsigned int y, const uint8_t *data, unsigned int lines,
                       unsigned int pixels);
void EPD_Dis_Part_myself_Both(unsigned int xA, unsigned int yA, const uint8_t *dataA,
                              unsigned int xB, unsigned int yB, const uint8_t *dataB,
                              unsigned int xC, unsigned int yC, const uint8_t *dataC,
                              unsigned int xD, unsigned int yD, const uint8_t *dataD,
                              unsigned int xE, unsigned int yE, const uint8_t *dataE,
                              unsigned int lines, unsigned int pixels);

#ifdef __cplusplus
}
#endif
