// Branches on one bit of a memory byte: a conditional jump on (byte AND single-bit mask) compared
// with zero is one BTJT or BTJF on the byte's constant address, which needs no register at all.
#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/model/TaCondition.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <bit>

namespace {

// The records of the matched tree: the jump's first is the comparison, whose first is the AND,
// whose first is the read of the byte and whose second the mask.
struct BitTest {
  CgSelectionRecord* compare;
  CgSelectionRecord* masked;
  CgSelectionRecord* read;
};

BitTest RecordsOf(void* input) {
  CgSelectionRecord* compare = TaChild(input, false);
  CgSelectionRecord* masked = compare ? compare->first : nullptr;
  CgSelectionRecord* read = masked ? masked->first : nullptr;
  if (!read || !read->first || !masked->second || !compare->second)
    FatalGeneralError("Stm8EmitBitBranch: not a bit test of a memory byte");
  return {compare, masked, read};
}

const BeCvm& TestNodeOf(const CgSelectionRecord* record) { return *static_cast<const BeCvm*>(record->value); }

void ReleaseBitTest(void* input) {
  const BitTest test = RecordsOf(input);
  TaRuleRegal& regal = TaRuleRegal::Current();
  regal.Release(static_cast<C01::reg_node*>(test.read->first->value));
  regal.Release(static_cast<C01::reg_node*>(test.masked->second->value));
  regal.Release(static_cast<C01::reg_node*>(test.compare->second->value));
}

// `whenHolds`: the jump is taken when the comparison holds (JTRUE) or when it fails (JFALSE).
void EmitBitBranch(void* input, bool whenHolds, const char* notPowerOfTwo) {
  const BitTest test = RecordsOf(input);
  const BeCvm& masked = TestNodeOf(test.masked);
  const uint32_t mask = masked.Op2() ? masked.Op2()->Constant(0) & 0xFF : 0;
  if (!std::has_single_bit(mask)) FatalGeneralError(notPowerOfTwo);
  const BeCvm& read = TestNodeOf(test.read);
  const TaOp& address = *static_cast<const TaOp*>(test.read->first->value);
  const TaOp byte = TaOp::MakeInd(0, address.SetMinimumImmSize(16), TaIsVolatileAccess(read));
  // Against zero the comparison is "bit clear" (EQ) or "bit set" (NE).
  const bool clearHolds = TaAction::ConditionForCompare(TestNodeOf(test.compare)) == TaCondition::kEq;
  const bool jumpWhenSet = whenHolds != clearHolds;
  TaAction::BitJump(jumpWhenSet, byte, uint32_t(std::countr_zero(mask)), TaAction::JumpTarget(TaTreeNode(input)));
}

}  // namespace

void Stm8AllocateBitBranch(void* input, void*) { ReleaseBitTest(input); }
void Stm8EmitBitBranchIfTrue(void* input, void*) { EmitBitBranch(input, true, "action0880: not a power of two"); }
void Stm8EmitBitBranchIfFalse(void* input, void*) { EmitBitBranch(input, false, "action0881: not a power of two"); }
