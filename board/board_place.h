// Beyond the board library's interface: a name for the panel this board
// drives, the same in every run that drives it, and the boot and the time it
// is driven in, so that a host program can keep what it knows of the panel
// from one run to the next.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// "emulator /home/me/emulator-output", "linux /dev/spidev0.0 /dev/gpiochip0",
// ...; NULL when the board keeps no panel from one run to the next.
const char *epd_board_panel_place(void);

// Changes whenever the panel may have lost its power since: on a Pi the
// machine's boot (/proc/sys/kernel/random/boot_id). "" when not known.
const char *epd_board_boot_identity(void);

// Seconds since 1970 by the board's clock: the machine's on a Pi, the
// virtual clock's on the emulator.
long long epd_board_wall_seconds(void);

#ifdef __cplusplus
}
#endif
