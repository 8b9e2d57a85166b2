// The demonstration screen as the emulator's picture of the glass shows it,
// for the README and for the test that keeps that picture current.
#ifndef EPD_DEMO_PICTURE_H
#define EPD_DEMO_PICTURE_H

#include "png_file.h"

// Runs the demo script on a fresh emulated panel (instant pacing, no output
// files) and renders the glass after its second refresh at the README's
// scale; an empty picture if the script did not refresh three times.
epd::GrayPicture demoScreenPicture();

#endif
