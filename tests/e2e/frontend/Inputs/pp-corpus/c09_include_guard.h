/*
 * Defines GUARDED and declares one int on the first inclusion; later inclusions add nothing.
 */
#ifndef C09_INCLUDE_GUARD_H
#define C09_INCLUDE_GUARD_H
int guarded_once;
#define GUARDED 1
#endif
