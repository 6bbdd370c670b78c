/* A header with an error, and a unit that includes it. */
#include "undefined.h"
int z;
