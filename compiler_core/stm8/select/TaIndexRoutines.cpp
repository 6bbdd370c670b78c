// Indexed operands: a pointer plus a constant offset read as (off,X) or (off,Y) by the rule that
// takes the address, so that the sum is never made. The machine adds the offset to the index
// register past 64 KB, so (0xFFFF,X) is not X - 1: an offset that is not a constant known to be
// below 0x8000 is added into the index register first (ADDW) and the memory read at (X). An
// array's static address indexed by a byte (doubled or not) is (array,X) the same way: the
// index is below 0x8000 and an access within the array lies past its start. Both phases decide
// from the tree, so that they agree.
#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgLocation.h"
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRegisterClasses.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"

namespace {

// The offset an index adds when it is (off,X): its own constant and, with `inner`, those of the
// indexes below it; -1 when its own is no constant or the sum reaches 0x8000 (an index below
// whose offset is no constant made its sum in its register, and ends the count).
int64_t IndexOffset(const BeCvm& sum, bool inner) {
  int64_t total = 0;
  for (const BeCvm* node = &sum; node && node->Kind() == 57; node = inner ? node->Op1() : nullptr) {
    const BeCvm* offset = node->Op2();
    if (!offset || offset->Kind() != 39) return node == &sum ? -1 : total;
    total += int64_t(offset->Constant(0) & 0xFFFF);
    if (total >= 0x8000) return -1;
  }
  return total;
}

// An index over a static address is (address,X) when the address is an object's own, at an
// offset within it that is not negative; the sum of any other (an address folded with a
// constant, one before the object) is made in the index register.
bool AddressIndexFits(const BeCvm& sum) {
  const BeCvm* address = sum.Op1();
  if (!address || address->Kind() != 40) return false;
  const auto* location = dynamic_cast<const CgLocation*>(address->Location());
  return location && location->Symbol() && location->SymbolOffset() >= 0;
}

// An index register made: X or Y, a copy of the pointer, live (it is changed) only when the
// offset must be added into it, and then after the pointer ends, so that a pointer that ends here
// can lend it its register.
void AllocateIndex(void* input, void* output, bool inner) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* base = TaChildNode(input);
  if (!inner) {
    base = regal.NewRegvar(TaClass::kXY, false);
    regal.Defines(base, TaChildNode(input), 2);
    regal.AddPref(base, TaClass::kX, 1);
    regal.Release(TaChildNode(input));
  }
  regal.Release(TaChildNode(input, true));
  if (IndexOffset(TaTreeNode(input), inner) < 0) regal.Activate(base);
  TaRecord(output)->value = base;
}

// The operand (off,X), or X itself with the offset added into it. `address` is the pointer in its
// index register, or an index below as (off,X) or its register.
// The offset below may be an array's address (127) rather than a number.
void EmitIndex(void* input, void* output, const TaOp& address, bool inner) {
  const TaOp& offset = TaChildOperand(input, true, "Stm8EmitIndex");
  const TaOp base = address.IsPlus() ? address.Right() : address;
  const TaOp below = address.IsPlus() ? address.Left() : TaOp::MakeImm(8, 0);
  const int64_t total = IndexOffset(TaTreeNode(input), inner);
  if (total < 0) {
    if (!below.IsImmEqual(0)) TaInstrFactory::ADDW(base, below.SetMinimumImmSize(16));
    TaInstrFactory::ADDW(base, offset);
    TaRecord(output)->value = new TaOp(base);
    return;
  }
  const int64_t own = int64_t(TaTreeNode(input).Op2()->Constant(0) & 0xFFFF);
  if (!below.Value(false).IsConstant()) {
    TaRecord(output)->value = new TaOp(TaOp::MakePlus(16, 24, below.SetMinimumImmSize(16).AddOffsetToValue(own), base));
    return;
  }
  const int64_t value = int64_t(below.Value(false).GetValue64(16, false)) + own;
  TaRecord(output)->value = new TaOp(TaOp::MakePlus(16, 24, TaOp::MakeImm(value < 0x100 ? 8 : 16, value), base));
}

}  // namespace

// 123: a pointer plus a constant; 126: an index plus a further constant.
void Stm8AllocateIndex(void* input, void* output) { AllocateIndex(input, output, false); }
void Stm8EmitIndex(void* input, void* output) {
  TaOp* base = TaNextRegister("Stm8EmitIndex");
  TaAction::Transfer(*base, TaChildOperand(input, false, "Stm8EmitIndex"));
  EmitIndex(input, output, *base, false);
}
void Stm8AllocateIndexPlus(void* input, void* output) { AllocateIndex(input, output, true); }
void Stm8EmitIndexPlus(void* input, void* output) {
  EmitIndex(input, output, TaChildOperand(input, false, "Stm8EmitIndexPlus"), true);
}

// 127: a static address plus a byte widened (and doubled) in an index register of its own.
void Stm8AllocateAddressIndex(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* base = TaChildNode(input, true);
  regal.Release(TaChildNode(input));
  if (!AddressIndexFits(TaTreeNode(input))) regal.Activate(base);
  TaRecord(output)->value = base;
}
void Stm8EmitAddressIndex(void* input, void* output) {
  const TaOp& address = TaChildOperand(input, false, "Stm8EmitAddressIndex");
  const TaOp& base = TaChildOperand(input, true, "Stm8EmitAddressIndex");
  if (!AddressIndexFits(TaTreeNode(input))) {
    TaInstrFactory::ADDW(base, address.SetMinimumImmSize(16));
    TaRecord(output)->value = new TaOp(base);
    return;
  }
  TaRecord(output)->value = new TaOp(TaOp::MakePlus(16, 24, address, base));
}

// 136: the sum made after all, in the index register: ADDW X,#off.
void Stm8AllocateIndexSum(void* input, void* output) {
  C01::reg_node* base = static_cast<C01::reg_node*>(TaRecord(input)->value);
  TaRuleRegal::Current().Activate(base);
  TaRecord(output)->value = base;
}
void Stm8EmitIndexSum(void* input, void* output) {
  const TaOp& address = TaDerivedOperand(input, "Stm8EmitIndexSum");
  if (!address.IsPlus()) return void(TaRecord(output)->value = new TaOp(address));
  TaInstrFactory::ADDW(address.Right(), address.Left().SetMinimumImmSize(16));
  TaRecord(output)->value = new TaOp(address.Right());
}

// A word read at the indexed address into the index register itself: LDW X,(off,X).
void Stm8AllocateLoadIntoIndex(void* input, void* output) {
  TaRuleRegal::Current().Activate(TaChildNode(input));
  TaRecord(output)->value = TaChildNode(input);
}
void Stm8EmitLoadIntoIndex(void* input, void* output) {
  const TaOp& address = TaChildOperand(input, false, "Stm8EmitLoadIntoIndex");
  const TaOp base = address.IsPlus() ? address.Right() : address;
  TaInstrFactory::LDW(base, TaOp::MakeInd(0, address, TaIsVolatileAccess(TaTreeNode(input))));
  TaRecord(output)->value = new TaOp(base);
}
