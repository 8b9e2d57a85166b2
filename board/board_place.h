// Beyond the board library's interface: a name for the panel this board
// drives, the same in every run that drives it, so that a host program can
// keep what it knows of the panel from one run to the next.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// "emulator /home/me/emulator-output", "linux /dev/spidev0.0 /dev/gpiochip0",
// ...; NULL when the board keeps no panel from one run to the next.
const char *epd_board_panel_place(void);

#ifdef __cplusplus
}
#endif
