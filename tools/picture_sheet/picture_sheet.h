// docs/pictures.png: every built-in picture as the emulated glass shows it
// after the driver call it is made for.
#ifndef EPD_PICTURE_SHEET_H
#define EPD_PICTURE_SHEET_H

#include "png_file.h"

// Runs the driver on a fresh emulated panel (instant pacing, no output files).
epd::GrayPicture pictureSheet();

#endif
