// The variable behind an address: the walk through dependent loads (to their value),
// conversions and address additions down to a variable address, summing constant addends.
#pragma once

#include <cstdint>

class GoExprCvm;
class GoVar;

// Where the walk ended (the stop node) and what it collected on the way.
struct GoAddressWalkState {
  bool valid = true;
  int32_t offset = 0;
  const GoExprCvm* stop = nullptr;
};

GoAddressWalkState GoWalkAddress(const GoExprCvm* address);

// The containing variable when the address names a part of one, else its variable; null when
// the walk ends at anything but a variable address.
GoVar* GoAddressedVariable(const GoExprCvm* address);
// The same with the offset: `valid` is cleared by an addend that is not a constant, and the
// offset is taken relative to the containing variable.
GoVar* GoAddressedVariableAndOffset(const GoExprCvm* address, bool* valid, int32_t* offset);
