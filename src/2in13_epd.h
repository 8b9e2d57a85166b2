// Driver for the 2.13-inch black-and-white e-paper panel: the GPIO and SPI
// link, the controller's command sequences and full-frame writes.
#ifndef EPD_2IN13_H
#define EPD_2IN13_H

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

#ifdef __cplusplus
}
#endif

#endif
