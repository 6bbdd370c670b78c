/*
 * Includes plain.h and declares one variable, once per unit.
 */
#ifndef GUARDED_H
#define GUARDED_H
#include "plain.h"
int from_guarded;
#endif
