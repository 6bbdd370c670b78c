/*
 * ONE is both guard and value, so a second include skips the body.
 */
#ifndef ONE
#define ONE 1
#endif
