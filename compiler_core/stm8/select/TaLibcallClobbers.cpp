// The allocator's view of a library call, derived from the routine's register convention.
#include "compiler_core/stm8/select/TaLibcallClobbers.h"

#include "compiler_core/stm8/model/TaLibfunBase.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"

namespace ta_libcall_clobbers {

// Registers tried in this order, each taken when all its leaves are changed and not yet
// covered: the widest first, so that a whole virtual long is one node.
std::vector<uint32_t> CoverOrder() {
  // A wide register has to come before the narrower ones that share its leaves, because the caller
  // removes leaves as it takes a register.
  std::vector<uint32_t> order = {TaReg::kA, TaReg::kX, TaReg::kY};
  for (uint32_t reg = TaReg::kL0; reg <= TaReg::kL3; ++reg) order.push_back(reg);
  for (uint32_t reg = TaReg::kE0; reg < TaReg::kE0 + 4; ++reg) order.push_back(reg);
  for (uint32_t reg = TaReg::kW0; reg < TaReg::kW0 + 8; ++reg) order.push_back(reg);
  for (uint32_t reg : {TaReg::kXL, TaReg::kXH, TaReg::kYL, TaReg::kYH}) order.push_back(reg);
  for (uint32_t reg = TaReg::kB0; reg <= TaReg::kB15; ++reg) order.push_back(reg);
  return order;
}

// Reduced to leaves, so that a wide register and its parts compare as the same bits; the registers
// the routine reads are dropped.
SmallBitSet Changed(const TaLibfun::Base& routine) {
  SmallBitSet used(TaReg::kCount), changed(TaReg::kCount);
  routine.UseDef(used, changed);
  TaReg::ReduceToLeaves(changed);
  return changed;
}

}  // namespace ta_libcall_clobbers

std::vector<int32_t> TaLibcallClobberClasses(const TaLibcallRoutines& routines, std::initializer_list<uint32_t> kept) {
  SmallBitSet changed(TaReg::kCount);
  for (const TaLibfun::Base* routine : routines) changed.UnionWith(ta_libcall_clobbers::Changed(*routine));
  // Keeping part of a wide register rules out the whole: with X changed and XL kept, X fails the
  // test below and only XH is listed.
  for (uint32_t reg : kept) changed.Subtract(TaReg::Leaves(reg));
  std::vector<int32_t> classes;
  for (uint32_t reg : ta_libcall_clobbers::CoverOrder()) {
    const SmallBitSet leaves = TaReg::Leaves(reg);
    // A leaf left over here is either unchanged, kept or already covered by an earlier register.
    if (!SmallBitSet::Difference(leaves, changed).Empty()) continue;
    classes.push_back(TaReg(reg).CgNumber());
    changed.Subtract(leaves);
  }
  return classes;
}

void TaClobberLibcall(const TaLibcallRoutines& routines, std::initializer_list<uint32_t> kept) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  for (int32_t cls : TaLibcallClobberClasses(routines, kept)) {
    // One node per class, in list order; the code phase must pass over exactly as many.
    C01::reg_node* node = regal.NewRegvar(cls, false);
    regal.Defines(node, nullptr, 0);
    regal.Release(node);
  }
}

void TaClobberLibcall(const TaLibfun::Base& routine, std::initializer_list<uint32_t> kept) {
  TaClobberLibcall({&routine}, kept);
}

// The count is worked out afresh, so routines and `kept` must match the allocation phase;
// otherwise the next register fetched belongs to another node.
void TaSkipLibcallClobbers(const TaLibcallRoutines& routines, std::initializer_list<uint32_t> kept, const char* rule) {
  TaSkipRegisters(int(TaLibcallClobberClasses(routines, kept).size()), rule);
}
void TaSkipLibcallClobbers(const TaLibfun::Base& routine, std::initializer_list<uint32_t> kept, const char* rule) {
  TaSkipLibcallClobbers({&routine}, kept, rule);
}

void TaLibcallChangesCopy(const TaLibfun::Base& routine, C01::reg_node* copy, uint32_t reg) {
  // One shared leaf is enough: a routine that changes only XL also ends a copy held in X.
  if (!ta_libcall_clobbers::Changed(routine).Disjoint(TaReg::Leaves(reg))) TaRuleRegal::Current().Activate(copy);
}
