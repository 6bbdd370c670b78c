// A source of the lower layer with the include it may make, and one it may not.
#include "lib/base/Base.h"
#include "Local.h"

#include "lib/top/Top.h"

int Base() { return Top() - 1; }
