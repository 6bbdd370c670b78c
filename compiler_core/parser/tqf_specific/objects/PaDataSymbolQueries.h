// Questions the back end asks of data symbols beyond their faces: the built-in data-object
// attributes, the section a variable is placed in, and whether static data starts out all zeros.
// A symbol that is no variable answers false or null.
#pragma once

#include <cstdint>

class PaInitializer;
class PaSymbol;
class PaVariableSymbol;

// Data-object attribute `n` (0 "__no_init", 1 "__root", 2 "__weak", 3 "__persistent",
// 4 "__ro_placement", the target's from 5) of a variable.
bool HasDataObjectAttribute(const PaSymbol* symbol, uint32_t n);
bool IsPersistent(const PaSymbol* symbol);
bool IsRoPlacement(const PaSymbol* symbol);
// A read-only variable, or one placed as read-only.
bool IsConstOrRoPlacement(const PaSymbol* symbol);
// The section a variable was placed in by name, else null.
const char* PlacedSectionName(const PaSymbol* symbol);
// Static data that goes to the zero-initialized memory: not "__no_init", and without initializer
// or (while explicit zeros are optimized and no segment is named) with one of zeros only.
bool IsZeroInitializedData(PaVariableSymbol& variable);
// The bytes of the initializer's value that are not zero.
uint64_t InitializerNonZeroCount(PaInitializer& initializer);
