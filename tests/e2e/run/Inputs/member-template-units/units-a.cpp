/*
 * Instantiates add for int and long, advancing the caller's total by 3.
 */
#include "accumulator.h"
int add_elsewhere(Accumulator& a) { return a.add(2) + a.add(1L); }
