// What the panel makers advise for the panel's life, for programs that refresh
// it again and again. Not part of the fixed driver interface.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Partial refreshes between two full ones. Partial waveforms drive only the
// pixels that change and leave a faint ghost of old ink; panel makers advise a
// full refresh after at most five partial ones. The clock example and the
// Python module's Panel keep to it.
enum { EPD_PARTIALS_PER_FULL_REFRESH = 5 };

// The least time between two full (or fast) refreshes that panel makers
// advise, in seconds; the host's record (epd_record.h) keeps to it across
// processes, and epd clean waits it out between the refreshes of its cycles.
enum { EPD_LEAST_SECONDS_BETWEEN_FULL_REFRESHES = 180 };

#ifdef __cplusplus
}
#endif
