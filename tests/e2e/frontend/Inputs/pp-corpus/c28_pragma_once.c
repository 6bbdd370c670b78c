/* A header guarded by #if !defined(...) is read once. */
#include "c28_once.h"
#include "c28_once.h"
int after = ONCE_VALUE;
