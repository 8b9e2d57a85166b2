// The general layer called from a C source, which checks that its header is C
// and its calls have C linkage.
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

size_t frameBytesFromC(const char *name);
void initialiseFromC(const char *name);

#ifdef __cplusplus
}
#endif
