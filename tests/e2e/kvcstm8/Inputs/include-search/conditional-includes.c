/*
 * Includes plain.h directly, then guarded.h twice to exercise its guard.
 */
#if 1
#include "plain.h"
#endif
#include "guarded.h"
#include "guarded.h"
#ifdef GUARDED_H
int guard_seen;
#endif
