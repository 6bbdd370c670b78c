/*
 * Pulls in three.h, found beside this header, so its includers get THREE as well as TWO.
 */
#include "three.h"
#define TWO 2
