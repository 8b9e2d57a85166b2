// Beyond the fixed interface: four grey levels, white, light grey, dark grey
// and black, on the panels whose controller takes the 153-byte waveform table
// (the 176x296 and 200x200 controllers). The waveform is this toolkit's own
// design, built from a few drive times (docs/grey.md): every pixel is cleared
// to white, then driven toward black for its level's time. It is balanced by
// construction and has been checked on the emulator's model of the glass,
// not measured on real glass.
//
// A grey frame is two planes of EPD_Panel_FrameBytes each, in the frames'
// memory order: first the high bit of each pixel's level (memory 0x26), then
// the low bit (memory 0x24). A set bit is darker: a pixel's level is
// 2 x high + low, 0 white to 3 black, the pair that selects the waveform's row.
//
// Grey mode lasts from EPD_Grey_Init to EPD_Grey_Exit. After it the panel's
// memories hold the planes, not a black-and-white picture: the next
// black-and-white operation must be a full refresh (EPD_Panel_Display or
// EPD_WhiteScreen_ALL), never a partial one.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "epd_panel.h"

#ifdef __cplusplus
extern "C" {
#endif

// A pixel's level, the bit pair it takes in the two planes.
enum {
  EPD_GREY_WHITE = 0,
  EPD_GREY_LIGHT = 1,
  EPD_GREY_DARK = 2,
  EPD_GREY_BLACK = 3,
};

enum {
  // One frame of the waveform: it runs at the controller's frame-rate code
  // 0, taken as the datasheet's slowest rate, 25 Hz (the codes' rates are
  // not published). Drive times are whole frames.
  EPD_GREY_FRAME_MS = 40,
  // How long every pixel is driven to black, and then to white, to clear it
  // before its level's drive; at least the black level's time.
  EPD_GREY_CLEAR_MS = 2000,
  // The longest drive time of a level: a phase of the table holds 255 frames.
  EPD_GREY_LONGEST_MS = 255 * EPD_GREY_FRAME_MS,
  EPD_GREY_WAVEFORM_BYTES = 153,
};

// The three levels past white as their drive times toward black from a
// cleared (white) start, in milliseconds, each a whole number of frames and
// light < dark < black.
typedef struct {
  uint16_t lightMs;
  uint16_t darkMs;
  uint16_t blackMs;
} EPD_GreyLevels;

// Our design's levels: on the emulator's glass light and dark grey lie a
// third and two thirds of the way to black, and black is driven as long as
// the clear (docs/grey.md says how they were found).
EPD_GreyLevels EPD_Grey_Default_Levels(void);

typedef enum {
  EPD_GREY_DONE = 0,
  EPD_GREY_PANEL_WITHOUT_TABLE,  // the row's controller takes no 153-byte table
  EPD_GREY_BAD_LEVELS,           // not increasing, not whole frames, or too long
  EPD_GREY_UNBALANCED,           // a row of the table leaves a net drive on its pixels
} EPD_GreyResult;

// The table of our design for these levels; EPD_GREY_BAD_LEVELS (and table
// untouched) when they cannot be built.
EPD_GreyResult EPD_Grey_Build_Waveform(const EPD_GreyLevels *levels,
                                       uint8_t table[EPD_GREY_WAVEFORM_BYTES]);

// Whether every pixel row of a table drives its pixels as much toward black
// as toward white (voltage x frames, summed at each frame-rate code apart, so
// that it holds whatever rate a code stands for), with the source voltages
// grey mode sets (15 V, 5 V, -15 V).
int EPD_Grey_Waveform_Balanced(const uint8_t table[EPD_GREY_WAVEFORM_BYTES]);

// Initialises the panel (as EPD_Panel_Init) and loads our waveform for
// levels, or for the levels stored for this panel (EPD_Grey_Stored_Levels),
// or the defaults, when levels is NULL. Nothing is sent when it fails.
EPD_GreyResult EPD_Grey_Init(const EPD_PanelRow *panel, const EPD_GreyLevels *levels);

// The same with a table of the caller's. An unbalanced table leaves charge on
// the glass, which ages it: it is refused unless allowUnbalanced is nonzero.
EPD_GreyResult EPD_Grey_Init_Waveform(const EPD_PanelRow *panel,
                                      const uint8_t table[EPD_GREY_WAVEFORM_BYTES],
                                      int allowUnbalanced);

// Bytes of one of the panel's grey frames: twice EPD_Panel_FrameBytes.
size_t EPD_Grey_FrameBytes(const EPD_PanelRow *panel);

// Both planes into their memories, then one refresh with the loaded
// waveform (power on, display, power off).
void EPD_Grey_Display(const EPD_PanelRow *panel, const uint8_t *greyFrame);

// Back to black and white: the reset and initialisation that forget the
// loaded waveform. The next operation must be a full refresh.
void EPD_Grey_Exit(const EPD_PanelRow *panel);

// A grey frame from two frames drawn black on white (as the drawing library
// draws them): black in the dark layer makes a pixel dark grey, black in the
// light layer light grey, black in both black.
void EPD_Grey_From_Layers(const EPD_PanelRow *panel, const uint8_t *darkLayer,
                          const uint8_t *lightLayer, uint8_t *greyFrame);

// A grey frame from a landscape grey picture of the frame's size (its lines
// wide, their pixels tall: 250 x 128 on the 2.13-inch panel), one byte a
// pixel, row by row, 0 black to 255 white: each pixel the level nearest it
// (black, 85, 170, white). epd-image --grey 4 dithers a photo to them.
void EPD_Grey_From_Picture(const EPD_PanelRow *panel, const uint8_t *greys, uint8_t *greyFrame);

// The levels chosen for this board's panel driven as this row (epd grey-card
// --use stores them): 1 and the levels when there are, 0 otherwise.
int EPD_Grey_Stored_Levels(const EPD_PanelRow *panel, EPD_GreyLevels *levels);
// Stores them; 0 with nothing written when the levels cannot be built or the
// board keeps no panel between runs, or the file cannot be written.
int EPD_Grey_Store_Levels(const EPD_PanelRow *panel, const EPD_GreyLevels *levels);
// The file they are kept in ("" when the board keeps no panel between runs),
// into path of size bytes; its length.
size_t EPD_Grey_Levels_Path(char *path, size_t size);

// Whether the last whole picture on this board's panel was a grey one, for a
// program that runs once a picture (epd): noted beside the levels, so that
// the next run knows its first black-and-white refresh must be a full one.
// Without a panel place nothing is noted, and EPD_Grey_Was_Shown says 0.
void EPD_Grey_Note_Shown(int shown);
int EPD_Grey_Was_Shown(void);

// The calibration card's waveform: pixels of level 0 are held as they are,
// those of levels 1 to 3 cleared and driven toward black for the three
// patch times (increasing, whole frames). Initialises as EPD_Grey_Init.
EPD_GreyResult EPD_Grey_Init_Patches(const EPD_PanelRow *panel, const uint16_t patchMs[3]);

#ifdef __cplusplus
}
#endif
