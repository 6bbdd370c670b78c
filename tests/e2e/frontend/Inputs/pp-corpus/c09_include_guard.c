/* A guarded header included three times contributes once. */
#include "c09_include_guard.h"
#include "c09_include_guard.h"
#include "c09_include_guard.h"
int seen = GUARDED;
