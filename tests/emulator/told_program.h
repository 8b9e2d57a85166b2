// A C program's use of the driver that asks to be told of board failures
// instead of being ended, as a shell tool or a language binding does.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Asks to be told, forgets any earlier fault, then sets the board up,
// initialises the panel and shows it white.
void initialiseAndShowWhiteAskingToBeTold(void);

#ifdef __cplusplus
}
#endif
