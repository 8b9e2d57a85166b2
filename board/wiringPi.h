// The board library's GPIO and timing calls that the driver uses, declared from
// its public interface. Which implementation is linked (the panel emulator, the
// Linux backend or the board library itself) is the build's choice.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

#define INPUT 0
#define OUTPUT 1

#define LOW 0
#define HIGH 1

#define PUD_OFF 0
#define PUD_DOWN 1
#define PUD_UP 2

int wiringPiSetup(void);
void pinMode(int pin, int mode);
void pullUpDnControl(int pin, int pud);
void digitalWrite(int pin, int value);
int digitalRead(int pin);
void delay(unsigned int howLong);
unsigned int millis(void);

#ifdef __cplusplus
}
#endif
