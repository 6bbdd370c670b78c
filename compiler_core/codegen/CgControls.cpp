// The generic answers of the controls.
#include "compiler_core/codegen/CgControls.h"

#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgInterface.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeToOther.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <vector>

// Supplies the default answers a target gets when it overrides nothing: conversions all cost code,
// intrinsics keep their numbers, and aggregates are reserved by type class alone. Cast steps are
// forwarded to the target interface and checked for progress. The subexpression queries walk a
// tree with an explicit stack of pending nodes instead of recursion, and judge it by node kinds
// and by whether variables live in registers.
bool CgCastControl::IsFreeConversion(uint16_t, uint16_t, const CgCvm*) { return false; }

uint16_t CgCastControl::NextViaType(uint16_t fromCode, uint16_t suggestedCode, uint16_t toCode) {
  bool needsConversion = true;
  const uint16_t via = ViaType(fromCode, suggestedCode, toCode, needsConversion);
  // A step that lands on the type it started from would never advance the chain, so it is fatal.
  // The needsConversion answer is dropped here.
  if (via == fromCode) FatalGeneralError("Invalid via type used in cast chain");
  return via;
}

uint16_t CgCastTransform_OldInterface::ViaType(uint16_t fromCode, uint16_t suggestedCode, uint16_t toCode,
                                               bool& needsConversion) {
  return target_.MixedOperationType(fromCode, suggestedCode, toCode, needsConversion);
}

namespace {

// Divides the width by the size of the type found for size 1, so 16 bits in one unit gives 16.
// Without such a type, or with size 0, it falls back to 8 and avoids dividing by zero.
uint32_t PlainCharacterBits() {
  PaType* character = PaFindTypeOfAtLeastSize(1);
  return character && character->Size() ? uint32_t(character->BitWidth() / character->Size()) : 8;
}

bool IsReserved(PaType* type) { return type && PaTypeToOther::Instance().IsAggregateParst(type->Parst()); }

}  // namespace

CgAggregateTypesControl::CgAggregateTypesControl(int32_t word, uint32_t bitsPerByte)
    : word_(word), bitsPerByte_(bitsPerByte ? bitsPerByte : PlainCharacterBits()) {
  // A power of two shares no bit with its predecessor: 24 & 23 is 16 and fails, 32 & 31 is 0 and
  // passes.
  if (bitsPerByte_ == 0 || (bitsPerByte_ & (bitsPerByte_ - 1)) != 0) FatalGeneralError("Bits-per-byte, not 2^N");
  if (bitsPerByte_ < 8 || bitsPerByte_ > 64) FatalGeneralError("Bits-per-byte, 3 <= N <= 6");
}

bool CgAggregateTypesControl::IsReservedOperandType(const CgCvm& argument, const CgCvm*, PaType* type, PaType*,
                                                    const BeCvmAttributes&, uint64_t, uint32_t) {
  // The argument's value is loaded from its location; a parameter's stays as it came.
  const CgCvm* value = argument.Op2();
  const CgVariableLocation* location = value ? value->Access().ReadLocation() : nullptr;
  if (location && location->IsParameter()) return false;
  return IsReserved(type);
}

bool CgAggregateTypesControl::IsReservedType(const CgCvm&, PaType* type, PaType*, const BeCvmAttributes&, PaType*,
                                             const BeCvmAttributes&) {
  return IsReserved(type);
}

bool CgIntrinsicControl::ReplaceIntrinsic(int32_t, int32_t&, CgCvm*) { return false; }

namespace {

// One walk down the first operands; the second operands met on the way are searched later.
bool WalkReadsThroughVariable(const CgCvm* node, int32_t depth,
                              std::vector<std::pair<const CgCvm*, int32_t>>& pending) {
  // Depth counts the second-operand links crossed; first operands keep it. A false return ends
  // only this chain, since second operands already queued are still searched. For an operator over
  // two loads of frame variables, the left load at depth 0 answers false and the right one at
  // depth 1 answers true, unless the operator is kind 34.
  for (; node; node = node->Op1()) {
    if (node->Kind() == 48 && node->Op1()) {
      const CgCvm* address = node->Op1();
      if (address->Kind() == 43) {
        if (address->Location()->IsInRegister()) return false;
        const CgCvm* parent = node->Parent();
        if (depth == 1 && parent && parent->Kind() == 34) return false;
        return depth > 0;
      }
      if (address->Kind() == 57 && address->Op1() && address->Op1()->Kind() == 43)
        return !(depth < 1 && address->Op2() && address->Op2()->Kind() == 39);
    }
    if (node->Op2()) pending.emplace_back(node->Op2(), depth + 1);
  }
  return false;
}

}  // namespace

bool CgReadsThroughVariable(const CgCvm& tree, int32_t depth) {
  std::vector<std::pair<const CgCvm*, int32_t>> pending{{&tree, depth}};
  while (!pending.empty()) {
    auto [node, at] = pending.back();
    pending.pop_back();
    if (WalkReadsThroughVariable(node, at, pending)) return true;
  }
  return false;
}

int32_t CgCseControl::RejectsCandidate(const CgCvm& tree, uint32_t mask, const CgVariableLocation* location) {
  if (location && location->IsInFrame() && (mask & 2) && !CgReadsThroughVariable(tree, 0)) return 1;
  return 0;
}

uint32_t CgCseControl::Weight(const CgCvm& tree, uintptr_t) {
  uint32_t weight = 0;
  std::vector<const CgCvm*> pending{&tree};
  while (!pending.empty()) {
    const CgCvm* node = pending.back();
    pending.pop_back();
    const int32_t kind = node->Kind();
    bool counts = true;
    // A load or store through a register variable is free, but its operands are still pushed and
    // judged themselves. An operator over a register load and a frame load weighs 3: the operator,
    // the frame load and its address.
    if (kind == 48 || kind == 49) {
      const CgCvm* address = node->Op1();
      counts = !(address && (address->Kind() == 40 || address->Kind() == 43) && address->Location() &&
                 address->Location()->IsInRegister());
    } else if (kind == 40 || kind == 43) {
      counts = !(node->Location() && node->Location()->IsInRegister());
    }
    if (counts) ++weight;
    if (node->Op1()) pending.push_back(node->Op1());
    if (node->Op2()) pending.push_back(node->Op2());
  }
  return weight;
}
