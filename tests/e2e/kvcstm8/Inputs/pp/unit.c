/*
 * Expands a header's macro inside its own: `a` becomes ((7) + (7)).
 */
#include "local.h"
#define TWICE(x) ((x) + (x))
int a = TWICE(LOCAL);
#ifdef __CHAR_BITS__
int bits = __CHAR_BITS__;
#else
int no_target;
#endif
#ifdef FROM_OPTION
int option = FROM_OPTION;
#endif
#pragma language=extended
int last = __LINE__;
