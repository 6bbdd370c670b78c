// A data object's initial value as goirc writes it: one indented line per basic piece of the
// initializer walk, in address order.
#pragma once

#include <ostream>

class PaSymbol;

// Writes the pieces of a data object's initializer, as the object hands out its walk; a data
// object without one (no initializer, or zero initialization) writes nothing.
void GoIrWriteInitializer(std::ostream& out, PaSymbol* symbol);
