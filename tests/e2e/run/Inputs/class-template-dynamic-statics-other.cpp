/*
 * Returns this unit's view of both members for main to compare.
 */
#include "class-template-dynamic-statics.h"

int other_first() { return Box<int>::first; }
int other_tally() { return Box<int>::tally.v; }
