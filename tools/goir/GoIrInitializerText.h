// A data object's initial value as goirc writes it: one indented line per basic piece of the
// initializer walk, in address order.
#pragma once

#include <ostream>

class PaSymbol;

// Writes the pieces of a variable's or literal's constant initializer; a data object without
// one (no initializer, zero or dynamic initialization) writes nothing.
void GoIrWriteInitializer(std::ostream& out, PaSymbol* symbol);
