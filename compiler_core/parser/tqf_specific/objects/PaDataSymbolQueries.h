// Questions the back end asks of data symbols beyond their faces: the built-in data-object
// attributes, the section a variable is placed in, whether static data starts out all zeros,
// whether a template instance was instantiated explicitly, and the symbol of a name the target
// needs. A symbol that is no variable answers false or null.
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
// A template instance (variable or routine) whose definition an explicit instantiation made.
bool IsMarkedM4Only(const PaSymbol* symbol);
// The target's alignment of the symbol.
uint32_t SymbolAlignmentQuery(PaSymbol* symbol);
// The symbol the name denotes at file scope (or where the front end stands), else null.
PaSymbol* SymbolForName(const char* name);
