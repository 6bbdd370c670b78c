// Statics whose storage the program sees as such: a volatile object (an array by its
// elements), one pinned to an address, section or register, or one left uninitialised at
// start-up. No rewrite may move such a static's accesses elsewhere.
#pragma once

class PaSymbol;

bool GoIsPlacedOrVolatileStatic(const PaSymbol& symbol);
