// The board library's SPI calls that the driver uses, declared from its public
// interface.
#ifndef WIRINGPISPI_H
#define WIRINGPISPI_H

#ifdef __cplusplus
extern "C" {
#endif

int wiringPiSPISetup(int channel, int speed);
int wiringPiSPIDataRW(int channel, unsigned char *data, int len);

#ifdef __cplusplus
}
#endif

#endif
