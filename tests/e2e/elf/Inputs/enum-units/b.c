/*
 * Uses only enum ten, which a.c uses too.
 */
#include "ten.h"
enum ten other;
