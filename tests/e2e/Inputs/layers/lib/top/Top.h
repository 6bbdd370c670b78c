// The upper layer's header, which may use the lower one.
#pragma once
#include "lib/base/Base.h"
int Top();
