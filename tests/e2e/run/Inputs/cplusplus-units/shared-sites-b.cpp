/*
 * Calls the inline wrapped, letting an exception from made pass through.
 */
#include "shared-sites.h"

int other(int n) { return wrapped(n); }
