// Type and alignment questions of the tree canonicalisation and of the target's selection: the
// widest integer of at most 32 bits, the integer nearest to a width, the pointer type of a
// pointer code, the variable an address is based on, and the raising of a variable's
// alignment so that a wide access to it becomes possible.
#pragma once

#include <cstdint>

class CgCvm;
class CgVariableLocation;
class PaIntegerType;
class PaSymbol;
class PaType;

// The memory of a function's own data (its frame, its temporaries): the target's memory of
// automatic data, else the default data memory.
uint8_t CgFunctionDataMemory(PaSymbol* function);

// From the signed shift-count type up while the next larger integer is at most 32 bits wide.
PaIntegerType* CgWidestInteger32();
// From an integer type towards the width: the narrowest at least that wide when going down,
// the widest at most that wide when going up.
PaIntegerType* CgIntegerTypeNear(PaType* integer, uint32_t width);
// The pointer to `pointer`'s pointed-to type in the memory of the pointer code; null when no
// memory has that code.
PaType* CgPointerTypeForCode(PaType* pointer, uint16_t code);

struct CgAddressBase {
  CgVariableLocation* location = nullptr;
  uint32_t knownAlignment = 0;
};
// Through loads, additions of constants and common subexpressions down to a variable; false
// for any other address.
bool CgFindAddressBase(const CgCvm* address, CgAddressBase& base);
// Whether an access of the type at the alignment is possible, raising the variable's alignment
// and size where that makes it so.
bool CgPromoteAccessAlignment(const CgCvm* address, uint32_t alignment, PaType* accessType, bool& changed);
// For a load: 0 impossible, 1 possible as it is, 2 possible after raising the variable.
int32_t CgPromoteWideLoad(const CgCvm& node, PaType* accessType);
