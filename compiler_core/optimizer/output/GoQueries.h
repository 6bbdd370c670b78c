// Small questions the output and the optimizer's analyses ask about nodes, types, values and
// scopes: which variables a list of access targets describes, whether an address is consumed
// as an address, which member of an aggregate starts at an offset, a scalar as a double, the
// source range of a debug block.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

class DiBlock;
class GoCvm;
class GoExprCvm;
class GoVar;
class GoVarTab;
class PaType;
class SsValue;
struct field_entry;

// What accesses reach: a base variable at an offset with a type, and, for an access through a
// pointer held in the base, the offset and type reached behind the pointer.
class GoAccessTargetList {
public:
  struct Target {
    const GoVar* base;
    int32_t offset;
    PaType* type;
    int32_t pointerOffset;
    PaType* pointerType;
  };

  void Add(const GoVar* base, int32_t offset, PaType* type, int32_t pointerOffset, PaType* pointerType);
  // An access naming its variable, or reached through a load of a variable (plus a constant).
  void AddAccess(const GoExprCvm& node);
  // A null pointer type matches whatever the targets reach behind their pointers.
  bool Contains(const GoVar* base, int32_t offset, PaType* type, int32_t pointerOffset, PaType* pointerType) const;
  // The numbers of the table's variables that a target describes.
  SmallBitSet MatchingVariables(const GoVarTab& table) const;
  const std::deque<Target>& Targets() const { return targets_; }

private:
  std::deque<Target> targets_;
};

// Walking up through conversions and address additions, the address is consumed as one: by an
// expression statement, a load, a dependent store, a store's address or an output assembler
// argument's value.
bool GoIsDirectAccessAddress(const GoExprCvm& node);

struct GoFieldAt {
  field_entry* field;
  PaType* type;
};
// The member of the aggregate that starts exactly at the offset with a type of that size; none at
// a bit-field or where two members start.
std::optional<GoFieldAt> GoFindFieldAt(PaType* aggregate, uint64_t offset, uint64_t size);

// The value converted to a double by the target arithmetic itself (no text in between).
double GoValueToDouble(const SsValue& value);

// The numbers of the real variables of the list.
SmallBitSet GoVarListToSet(const std::vector<GoVar*>& list);

// The block's own range; when that is empty, from the earliest start to the latest end of its
// statements' ranges.
DiSourceRange DiScopeSourceRange(const DiBlock& scope);
