// Where the rewrites deviate from the plain reading of the rules, it is for one of these:
// - an integer test inverted by exchanging the targets keeps the compare's unordered mark,
//   which means something only for floating compares;
// - a bool is inverted as b ^ 1, the form the output gives a complement of a bool, and the
//   complement of an integer is never taken as a truth value (~1 and ~0 are both nonzero);
// - a value built from (x & 2^b) is the truth of x & 2^b, not its value, so it stands only
//   where only zero or nonzero matters; sums and products take exact 0/1 operands, which
//   cannot wrap;
// - a signed shift by its width minus one gives -1 for a set bit, not 1;
// - a test evaluated without the branch that guarded it may not call, touch volatile
//   objects, run assembly or divide, and no volatile load is merged or read once for two;
// - a test skipped by a folded chain must have no effect, and the flags it no longer sets
//   must be dead after the chain.
#include "compiler_core/optimizer/branches/GoRewriteRound.h"

#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"
#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoAnyNode.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoBlockList.h"
#include "compiler_core/optimizer/ir/GoEffects.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <bit>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace {

uint32_t Bits(PaType* type) { return type ? static_cast<uint32_t>(type->Size() * 8) : 0; }

// The constant's bits in its own type's width.
uint64_t ConstBits(const GoConstCvm& c) { return static_cast<uint64_t>(c.Value64()) & GoBitWidthMask(Bits(c.Type())); }

const GoConstCvm* IntegerConst(const GoExprCvm* node) {
  const GoConstCvm* c = node ? node->AsConst() : nullptr;
  return c && c->IsInteger() && PaIsInteger(c->Type()) ? c : nullptr;
}

GoCmpCvm* CompareOf(GoJumpCvm* jump) { return jump && jump->Op1() ? jump->Op1()->AsCmp(go_any_kind) : nullptr; }
const GoCmpCvm* CompareOf(const GoJumpCvm* jump) {
  return jump && jump->Op1() ? jump->Op1()->AsCmp(go_any_kind) : nullptr;
}

GoBasicBlock* TargetBlock(const GoJumpCvm* jump) {
  return jump && jump->Target() ? jump->Target()->Block() : nullptr;
}

GoBasicBlock* OnlySuccessor(const GoBasicBlock* block) {
  const GoRootCvm* last = block->LastRoot();
  if (!last || last->Kind() != go_jump || GoBasicBlock::Successors(block) != 1) return nullptr;
  return TargetBlock(last->AsJump(go_jump));
}

bool IsShiftOfOne(const GoExprCvm* node) {
  const GoConstCvm* one = node && node->Kind() == go_shl ? IntegerConst(node->Op1()) : nullptr;
  return one && ConstBits(*one) == 1;
}

// An unsigned value shifted right by its width minus one is 0 or 1; a signed one would give
// -1 for a set top bit, so it is no truth value.
bool IsTopBitShift(const GoExprCvm& node) {
  const GoConstCvm* count = node.Kind() == go_shr ? IntegerConst(node.Op2()) : nullptr;
  return count && node.Type() && !node.Type()->IsSigned() && ConstBits(*count) + 1 == Bits(node.Type());
}

// Evaluating the tree runs nothing but reads and arithmetic that cannot trap.
bool HasNoEffect(const GoExprCvm& tree) {
  return !GoHasEffects(tree, true) &&
         !GoAnyNode(&tree, [](const GoExprCvm& node) { return node.Kind() == go_div || node.Kind() == go_rem; });
}

bool HasVolatileAccess(const GoExprCvm& tree) {
  return GoAnyNode(&tree, [](const GoExprCvm& node) {
    const GoIndExprCvm* access = node.AsIndExpr(go_any_kind);
    return access && access->IsVolatileAccess();
  });
}

void CollectIndirectLoads(const GoExprCvm& tree, std::vector<const GoExprCvm*>& loads) {
  GoEachNode(&tree, [&](const GoExprCvm& node) {
    if (node.Kind() == go_load && !(node.Op1() && node.Op1()->AsVarAddr())) loads.push_back(&node);
  });
}

void DeleteRoot(GoRootCvm* root) {
  root->Unlink();
  delete root;
}

// A load of a variable through its own address, or the bool conversion of one.
const GoIndExprCvm* VariableLeaf(const GoExprCvm* e) {
  if (e && e->Kind() == go_convert && GoIsBoolType(e->Type())) e = e->Op1();
  if (!e || e->Kind() != go_load || !e->Op1() || !e->Op1()->AsVarAddr()) return nullptr;
  const GoIndExprCvm* load = const_cast<GoExprCvm*>(e)->AsIndExpr(go_load);
  return load->Variable() && !load->IsVolatileAccess() ? load : nullptr;
}

// A block that at most stores 0 or 1 into one variable.
struct FlagBlock {
  GoBasicBlock* block = nullptr;
  GoVar* variable = nullptr;
  // 0 or 1; -1 when the block stores nothing.
  int32_t value = -1;
  GoRootCvm* store = nullptr;
};

// A block closing with a conditional jump on a compare and a jump.
struct BranchRecord {
  GoBasicBlock* block = nullptr;
  GoJumpCvm* test = nullptr;
  GoJumpCvm* closing = nullptr;
  GoBasicBlock* taken = nullptr;
  GoBasicBlock* fallThrough = nullptr;
  // Nothing but the label (and debug markers above the low levels) before the test.
  bool branchOnly = false;
  bool bitTest = false;
  bool noConstant = false;
};

class RoundImpl {
public:
  explicit RoundImpl(GoFunction& function);
  // One round over the function; answers whether another round may find more.
  bool Round();

  // Whether the value is 0 or 1 whatever its operands hold.
  bool IsBooleanValued(const GoExprCvm& e);
  // A bool value, not yet placed, that is e itself (or, with zeroOnly, whether e is nonzero);
  // null when none can be built.
  GoExprCvm* BuildBoolean(const GoExprCvm& e, bool zeroOnly);
  // Whether c tests one bit: a bool value, or (m & x) != 0 or != m with one bit in m.
  static bool IsBitTest(const GoExprCvm& c);
  // The load that the test reads through shifts, masks and conversions; null for another shape.
  static GoIndExprCvm* TestedLoad(GoExprCvm* e);
  // Whether r may be evaluated where l is, without the branch between them.
  static bool IndependentOperands(const GoExprCvm& l, const GoExprCvm& r);

private:
  struct Mask {
    uint64_t mask = 0;
    uint64_t value = 0;
    bool valid = false;
  };

  void Scan();
  bool RecordFlagBlock(GoBasicBlock& block);
  void AnalyzeBranch(GoBasicBlock& block);
  // Exchanges the targets of the record's two jumps; the caller inverts the test.
  void Swap(BranchRecord& record);
  void Refresh(BranchRecord& record);
  GoExprCvm* BooleanOfCompare(const GoJumpCvm& jump, bool complement);
  GoExprCvm* BooleanOfPlainCompare(const GoJumpCvm& jump, bool complement);
  GoExprCvm* Complement(GoExprCvm* value);
  GoExprCvm* BoolConversion(GoExprCvm* value);

  // Each folds or fuses every pair it can whose blocks no earlier change of the round touched
  // (the next round, on fresh records and data flow, takes what they left).
  bool FoldBranchChains();
  bool FuseRangeTests();
  void MergeBitTests();
  bool MergeBitTestPair(BranchRecord& d, BranchRecord& e, int32_t side, bool invert);
  Mask TestMask(const GoIndExprCvm& load, const GoCmpCvm& compare, bool invert) const;
  // The and (30) or or (31) merge of d with the record of one of its targets.
  bool MergeBranchPair(BranchRecord& d, BranchRecord& q, int32_t op, int32_t side);
  bool MergeWithTargets(BranchRecord& d);
  // The record numbers, in order, as the walks start them: a walk may remove records.
  std::vector<int32_t> RecordOrder() const;
  // Whether d's two targets store 0 and 1 into one variable and go on to one block.
  bool FlagPair(const BranchRecord& d, const FlagBlock*& a, const FlagBlock*& b) const;
  bool ConvertDiamonds();
  void ConvertHalfDiamonds();
  // Puts b into the flag store, converted to the store's type.
  void StoreFlag(GoRootCvm& store, GoExprCvm* b);

  BranchRecord* RecordOf(const GoBasicBlock* block);
  const FlagBlock* FlagOf(const GoBasicBlock* block) const;
  void Forget(const GoBasicBlock* block);
  bool Touched(const GoBasicBlock* block) const { return block && touched_.count(block->Number()) != 0; }
  void Touch(const GoBasicBlock* block) { touched_.insert(block->Number()); }
  // Points the block's closing jump at its own label, so no path leads through it any more.
  static void Strand(GoBasicBlock& block);

  GoFunction& function_;
  GoTargetControlAdvanced* target_;
  GoSimpleMaker& maker_;
  GoDataFlowImpl* flow_;
  std::set<GoVar*> unproven_;
  std::set<GoVar*> converted_;
  std::map<int32_t, FlagBlock> flagBlocks_;
  std::map<int32_t, BranchRecord> branches_;
  // The blocks that a fold or a fusion of this round changed; a fold also touches the blocks it
  // gives another predecessor or takes one from, since folds count them.
  std::set<int32_t> touched_;
  PaType* boolType_;
  int32_t levelClass_;
  bool changed_ = false;
};

}  // namespace

RoundImpl::RoundImpl(GoFunction& function)
    : function_(function),
      target_(function.TargetControl()),
      maker_(function.SimpleMaker()),
      flow_(function.DataFlow()),
      boolType_(PaBoolType()),
      levelClass_(function.Settings().Level()) {}

bool GoRewriteRound::Run(GoFunction& function) {
  RoundImpl round(function);
  return round.Round();
}

bool RoundImpl::Round() {
  Scan();
  if (levelClass_ >= go_level_low && flow_) {
    if (FoldBranchChains() || FuseRangeTests()) return true;
  }
  // A compare of two values takes no part in the merges; a flag diamond may still store it.
  std::map<int32_t, BranchRecord> compares;
  for (auto it = branches_.begin(); it != branches_.end();) {
    if (!it->second.noConstant) {
      ++it;
      continue;
    }
    compares.insert(*it);
    it = branches_.erase(it);
  }
  MergeBitTests();
  branches_.merge(compares);
  if (ConvertDiamonds()) return true;
  ConvertHalfDiamonds();
  return changed_;
}

void RoundImpl::Scan() {
  for (GoBasicBlock* block = function_.Blocks().First(); block; block = block->NextBlock())
    if (!RecordFlagBlock(*block)) AnalyzeBranch(*block);
}

bool RoundImpl::RecordFlagBlock(GoBasicBlock& block) {
  FlagBlock flag{&block, nullptr, -1, nullptr};
  for (GoRootCvm* root = block.Roots().First(); root; root = block.NextRoot(root)) {
    const int32_t kind = root->Kind();
    if (kind == go_label || kind == go_jump || (kind == go_sync && levelClass_ > go_level_low)) continue;
    if (kind != go_root_expr || flag.store || !root->Op1()) return false;
    GoIndExprCvm* store = root->Op1()->AsIndExpr(go_store);
    const GoConstCvm* value = store ? IntegerConst(store->Op2()) : nullptr;
    // A narrower store leaves the variable's other bytes as they were: not a flag's 0 or 1.
    if (!value || !PaIsInteger(store->Type()) || !store->Op1() || !store->Op1()->AsVarAddr() || !store->Variable() ||
        !store->IsWholeVariable())
      return false;
    if (ConstBits(*value) > 1) return false;
    flag = {&block, store->Variable(), static_cast<int32_t>(ConstBits(*value)), root};
  }
  const GoRootCvm* last = block.LastRoot();
  if (!last || last->Kind() != go_jump) return false;
  flagBlocks_[block.Number()] = flag;
  return true;
}

void RoundImpl::Refresh(BranchRecord& record) {
  record.taken = TargetBlock(record.test);
  record.fallThrough = TargetBlock(record.closing);
}

void RoundImpl::Swap(BranchRecord& record) {
  GoRootCvm* taken = record.test->Target();
  record.test->SetTarget(record.closing->Target());
  record.closing->SetTarget(taken);
  Refresh(record);
}

void RoundImpl::AnalyzeBranch(GoBasicBlock& block) {
  GoRootCvm* last = block.LastRoot();
  GoJumpCvm* closing = last ? last->AsJump(go_jump) : nullptr;
  GoRootCvm* before = closing ? block.PrevRoot(closing) : nullptr;
  GoJumpCvm* test = before ? before->AsJump(go_jump_if_true) : nullptr;
  GoCmpCvm* compare = CompareOf(test);
  if (!compare || !closing->Target() || !test->Target()) return;
  BranchRecord record{&block, test, closing, nullptr, nullptr, false, false, false};
  Refresh(record);
  const GoConstCvm* c = IntegerConst(compare->Op2());
  if (c && compare->Op1()) {
    if (compare->Kind() == go_eq) {
      Swap(record);
      compare->ChangeCompareKind(go_ne);
      function_.MarkChangedAll();
    }
    if (compare->Kind() == go_ne && ConstBits(*c) == 1 &&
        (GoIsBoolType(c->Type()) || IsBooleanValued(*compare->Op1()))) {
      Swap(record);
      delete compare->Op2()->ReplaceWith(maker_.MakeConst(0, c->Type()));
      function_.MarkChangedAll();
    } else if (compare->Kind() == go_ne && compare->Op1()->Kind() == go_and) {
      GoExprCvm* a = compare->Op1();
      const GoConstCvm* m = IntegerConst(a->Op2());
      if (c->SingleSetBit() < 0) {
        const int32_t which = IsShiftOfOne(a->Op1()) ? 1 : IsShiftOfOne(a->Op2()) ? 2 : 0;
        if (which) {
          GoExprCvm* shift = which == 1 ? a->Op1() : a->Op2();
          GoExprCvm* other = (which == 1 ? a->Op2() : a->Op1())->Clone(maker_);
          GoExprCvm* count = shift->Op2()->Clone(maker_);
          GoExprCvm* shifted = maker_.MakeBinaryTyped(go_shr, a->Type(), other, count);
          delete a->ReplaceWith(maker_.MakeBinaryTyped(go_and, a->Type(), shifted, maker_.MakeConst(1, a->Type())));
          function_.MarkChangedAll();
        }
      } else if (m && m->Compare(c) == 0) {
        Swap(record);
        delete compare->Op2()->ReplaceWith(maker_.MakeConst(0, c->Type()));
        function_.MarkChangedAll();
      }
    }
  }
  compare = CompareOf(test);
  GoExprCvm* left = compare->Op1();
  if (left && !GoIsBoolType(compare->Type()) && (left->Kind() == go_add || left->Kind() == go_mul)) {
    if (GoExprCvm* d = BooleanOfCompare(*test, false)) {
      GoCmpCvm* made = maker_.MakeCompare(go_ne, compare->Flag(), d, maker_.MakeConst(0, d->Type()));
      delete compare->ReplaceWith(made);
      function_.MarkChangedAll();
    }
  }
  compare = CompareOf(test);
  record.branchOnly = true;
  for (GoRootCvm* root = block.Roots().First(); root != test; root = block.NextRoot(root)) {
    const int32_t kind = root->Kind();
    if (kind != go_label && kind != go_enter && !(kind == go_sync && levelClass_ > go_level_low))
      record.branchOnly = false;
  }
  record.bitTest = IsBitTest(*compare);
  record.noConstant = !IntegerConst(compare->Op2());
  branches_[block.Number()] = record;
}

bool RoundImpl::IsBooleanValued(const GoExprCvm& e) {
  PaType* type = e.Type();
  switch (e.Kind()) {
    case go_shr: {
      const GoConstCvm* s = IntegerConst(e.Op2());
      if (!s || !PaIsInteger(type)) return false;
      if (IsTopBitShift(e)) return true;
      // (x & (1 << s)) >> s: a set sign bit shifts in as -1.
      const GoExprCvm* a = e.Op1();
      const GoConstCvm* m = a && a->Kind() == go_and ? IntegerConst(a->Op2()) : nullptr;
      const uint64_t count = ConstBits(*s);
      return m && count < 63 && ConstBits(*m) == (uint64_t{1} << count) &&
             (!type->IsSigned() || count + 1 < Bits(type));
    }
    case go_and: {
      const GoConstCvm* one = IntegerConst(e.Op2());
      return one && ConstBits(*one) == 1;
    }
    case go_convert:
      return PaIsInteger(type) && (GoIsBoolType(type) || (e.Op1() && IsBooleanValued(*e.Op1())));
    case go_load: {
      if (!PaIsInteger(type)) return false;
      if (GoIsBoolType(type) || type->BitWidth() == 1) return true;
      const GoIndExprCvm* load = const_cast<GoExprCvm&>(e).AsIndExpr(go_load);
      GoVar* variable = load->Variable();
      if (variable && load->IsWholeVariable() && variable->Type() && PaIsInteger(variable->Type()) &&
          (GoIsBoolType(variable->Type()) || variable->Type()->BitWidth() == 1))
        return true;
      if (variable && !variable->Symbol()) unproven_.insert(variable);
      return false;
    }
    default: return false;
  }
}

GoExprCvm* RoundImpl::BoolConversion(GoExprCvm* value) {
  return GoIsBoolType(value->Type()) ? value : maker_.MakeUnary(value, boolType_, 1);
}

GoExprCvm* RoundImpl::Complement(GoExprCvm* value) {
  return maker_.MakeBinaryTyped(go_xor, value->Type(), value, maker_.MakeConst(1, value->Type()));
}

GoExprCvm* RoundImpl::BuildBoolean(const GoExprCvm& e, bool zeroOnly) {
  const int32_t kind = e.Kind();
  auto both = [&](int32_t op, bool exact) -> GoExprCvm* {
    GoExprCvm* a = e.Op1() ? BuildBoolean(*e.Op1(), exact) : nullptr;
    GoExprCvm* b = a && e.Op2() ? BuildBoolean(*e.Op2(), exact) : nullptr;
    if (!b) {
      delete a;
      return nullptr;
    }
    return maker_.MakeBinaryTyped(op, boolType_, a, b);
  };
  switch (kind) {
    // Exact 0/1 operands: a sum or product of them cannot wrap to zero.
    case go_add: return zeroOnly ? both(go_or, false) : nullptr;
    case go_mul: return zeroOnly ? both(go_and, false) : nullptr;
    case go_and: {
      const GoConstCvm* m = IntegerConst(e.Op2());
      if (m && ConstBits(*m) == 1) return BoolConversion(e.Clone(maker_));
      const int bit = m ? m->SingleSetBit() : -1;
      if (bit > 0) {
        if (!zeroOnly) return nullptr;
        GoExprCvm* count = maker_.MakeConst(bit, PaShiftCountType() ? PaShiftCountType() : e.Type());
        return BoolConversion(maker_.MakeBinaryTyped(go_shr, e.Type(), e.Clone(maker_), count));
      }
      return both(go_and, false);
    }
    case go_or: return both(go_or, zeroOnly);
    case go_xor: return both(go_xor, false);
    case go_convert:
      if (GoIsBoolType(e.Type())) return e.Clone(maker_);
      // A narrowing conversion may cut the bits that made the value nonzero.
      if (!e.Op1() || !PaIsInteger(e.Type()) || !PaIsInteger(e.Op1()->Type()) ||
          Bits(e.Op1()->Type()) > Bits(e.Type()))
        return nullptr;
      return BuildBoolean(*e.Op1(), zeroOnly);
    default: break;
  }
  if (kind == go_complement) {
    // Logical only on a bool; on an integer the complement of 0 or 1 is never zero.
    GoExprCvm* inner = GoIsBoolType(e.Type()) && e.Op1() ? BuildBoolean(*e.Op1(), false) : nullptr;
    return inner ? Complement(inner) : nullptr;
  }
  return IsBooleanValued(e) ? BoolConversion(e.Clone(maker_)) : nullptr;
}

GoExprCvm* RoundImpl::BooleanOfCompare(const GoJumpCvm& jump, bool complement) {
  const GoCmpCvm* compare = CompareOf(&jump);
  const GoConstCvm* zero = compare && compare->Kind() == go_ne ? IntegerConst(compare->Op2()) : nullptr;
  if (!zero || ConstBits(*zero) != 0 || !compare->Op1()) return nullptr;
  GoExprCvm* b = BuildBoolean(*compare->Op1(), true);
  return b && complement ? Complement(b) : b;
}

// The compare's own truth as a value, for a flag diamond alone: only for integer operands,
// whose negation is exact, without effects or volatile reads. A compare of bools would be its
// own bool conversion, and code generation takes a compare's value only through a conversion.
GoExprCvm* RoundImpl::BooleanOfPlainCompare(const GoJumpCvm& jump, bool complement) {
  const GoCmpCvm* found = CompareOf(&jump);
  if (!found || !found->Op1() || !found->Op2()) return nullptr;
  const GoCmpCvm& compare = *found;
  const GoExprCvm* left = compare.Op1();
  const GoExprCvm* right = compare.Op2();
  if (!PaIsInteger(left->Type()) || !PaIsInteger(right->Type()) || GoIsBoolType(compare.Type()) ||
      !HasNoEffect(compare) || HasVolatileAccess(compare))
    return nullptr;
  GoCmpCvm* value = compare.Clone(maker_)->AsCmp(go_any_kind);
  if (complement) GoNegateCompare(*value);
  return BoolConversion(value);
}

bool RoundImpl::IsBitTest(const GoExprCvm& c) {
  if (GoIsBoolType(c.Type())) return true;
  const GoConstCvm* k = c.Kind() == go_ne ? IntegerConst(c.Op2()) : nullptr;
  if (!k || !c.Op1()) return false;
  const GoExprCvm* a = c.Op1();
  while (a && a->Kind() == go_convert && PaIsInteger(a->Type())) a = a->Op1();
  const GoConstCvm* m = a && a->Kind() == go_and ? IntegerConst(a->Op2()) : nullptr;
  if (!m || (ConstBits(*k) != 0 && ConstBits(*k) != ConstBits(*m))) return false;
  return std::popcount(ConstBits(*m)) == 1;
}

GoIndExprCvm* RoundImpl::TestedLoad(GoExprCvm* e) {
  while (e) {
    const int32_t kind = e->Kind();
    if (kind == go_load) return e->AsIndExpr(go_load);
    const bool masked = (kind == go_shr || kind == go_and) && IntegerConst(e->Op2());
    if (!masked && kind != go_convert && kind != go_eq && kind != go_ne && kind != go_sign_extend) return nullptr;
    e = e->Op1();
  }
  return nullptr;
}

bool RoundImpl::IndependentOperands(const GoExprCvm& l, const GoExprCvm& r) {
  if (!HasNoEffect(r)) return false;
  std::vector<const GoExprCvm*> left, right;
  CollectIndirectLoads(l, left);
  CollectIndirectLoads(r, right);
  for (const GoExprCvm* load : right) {
    bool found = false;
    for (const GoExprCvm* other : left) found = found || load->Compare(other) == 0;
    if (!found) return false;
  }
  return true;
}

BranchRecord* RoundImpl::RecordOf(const GoBasicBlock* block) {
  if (!block) return nullptr;
  auto it = branches_.find(block->Number());
  return it == branches_.end() ? nullptr : &it->second;
}

const FlagBlock* RoundImpl::FlagOf(const GoBasicBlock* block) const {
  if (!block) return nullptr;
  auto it = flagBlocks_.find(block->Number());
  return it == flagBlocks_.end() || !it->second.store ? nullptr : &it->second;
}

void RoundImpl::Forget(const GoBasicBlock* block) {
  if (!block) return;
  branches_.erase(block->Number());
  flagBlocks_.erase(block->Number());
}

void RoundImpl::Strand(GoBasicBlock& block) {
  GoJumpCvm* closing = block.LastRoot()->AsJump(go_jump);
  closing->SetTarget(block.Roots().First());
}

bool RoundImpl::FoldBranchChains() {
  const auto& reads = flow_->MayRead();
  bool folded = false;
  for (auto& [number, r] : branches_) {
    if (!r.branchOnly || Touched(r.block) || GoCountUses(r.block, 3) != 2) continue;
    const GoCmpCvm* compare = CompareOf(r.test);
    const GoConstCvm* zero = compare->Kind() == go_ne ? IntegerConst(compare->Op2()) : nullptr;
    const GoExprCvm* value = compare->Op1();
    if (!zero || ConstBits(*zero) != 0 || !value || !GoIsBoolType(value->Type())) continue;
    // The leaves of the and/or tree, each a flag that must be dead once R has tested it.
    int32_t op = 0;
    std::set<const GoVar*> remaining;
    std::vector<const GoExprCvm*> work{value};
    bool ok = true;
    while (ok && !work.empty()) {
      const GoExprCvm* node = work.back();
      work.pop_back();
      if (node->Kind() == go_and || node->Kind() == go_or) {
        if (op && op != node->Kind()) ok = false;
        op = node->Kind();
        work.push_back(node->Op1());
        work.push_back(node->Op2());
        continue;
      }
      const GoIndExprCvm* leaf = VariableLeaf(node);
      ok = leaf && leaf->Variable()->Number() >= 0 && flow_->IsDeadAtExit(*r.block, *leaf->Variable());
      if (ok) remaining.insert(leaf->Variable());
    }
    if (!ok || remaining.empty()) continue;
    std::vector<GoJumpCvm*> queued;
    std::vector<BranchRecord*> tests;
    std::vector<const GoBasicBlock*> flagBlocks;
    GoBasicBlock* x = r.block;
    bool success = false;
    while (!success) {
      GoPredecessorIterator it = GoPredecessorIterator::Begin(x);
      const FlagBlock* p1 = FlagOf(it.Current());
      it.Next();
      const FlagBlock* p2 = FlagOf(it.Current());
      if (!p1 || !p2 || p1->block == p2->block || Touched(p1->block) || Touched(p2->block)) break;
      GoBasicBlock* y = GoBasicBlock::OnlyPredecessor(p1->block);
      BranchRecord* yr = RecordOf(y);
      if (!yr || Touched(y) || y != GoBasicBlock::OnlyPredecessor(p2->block) || !remaining.count(p1->variable) ||
          p2->variable != p1->variable || p1->value + p2->value != 1)
        break;
      const bool taken = yr->taken == p1->block;
      const bool onTest = (taken != (op == go_and)) != (p1->value == 0);
      queued.push_back(onTest ? yr->test : yr->closing);
      tests.push_back(yr);
      flagBlocks.insert(flagBlocks.end(), {p1->block, p2->block});
      remaining.erase(p1->variable);
      if (remaining.empty()) {
        success = true;
        break;
      }
      bool readsRemaining = false;
      for (const GoVar* variable : remaining)
        readsRemaining = readsRemaining || reads[static_cast<size_t>(y->Number())].Contains(
                                               static_cast<uint32_t>(variable->Number()));
      // The tests above Y are skipped on the paths the fold shortens.
      if (readsRemaining || !yr->branchOnly || GoCountUses(y, 3) != 2 || !HasNoEffect(*yr->test->Op1())) break;
      x = y;
    }
    if (!success) continue;
    GoRootCvm* to = op == go_and ? r.closing->Target() : r.test->Target();
    for (GoJumpCvm* jump : queued) jump->SetTarget(to);
    Touch(r.block);
    Touch(to->Block());
    for (BranchRecord* y : tests) {
      Refresh(*y);
      Touch(y->block);
    }
    for (const GoBasicBlock* block : flagBlocks) Touch(block);
    function_.MarkChangedAll();
    folded = true;
  }
  return folded;
}

bool RoundImpl::FuseRangeTests() {
  bool fused = false;
  for (auto& [number, d] : branches_) {
    if (Touched(d.block)) continue;
    GoCmpCvm* first = CompareOf(d.test);
    const int32_t k1 = first->Kind();
    const GoConstCvm* c1 = IntegerConst(first->Op2());
    GoExprCvm* x = first->Op1();
    if ((k1 != go_lt && k1 != go_ge) || !c1 || !x || !PaIsInteger(x->Type()) || HasVolatileAccess(*x)) continue;
    BranchRecord* f = RecordOf(d.fallThrough);
    if (!f || f == &d || !f->branchOnly || Touched(f->block)) continue;
    const GoCmpCvm* second = CompareOf(f->test);
    const GoConstCvm* c2 = IntegerConst(second->Op2());
    const int32_t k2 = second->Kind();
    if (!c2 || !second->Op1() || second->Op1()->Compare(x) != 0 || !GoSameType(c1->Type(), c2->Type())) continue;
    const bool sign = x->Type()->IsSigned();
    auto lessThan = [&](const GoConstCvm& a, const GoConstCvm& b) {
      return sign ? a.Value64() < b.Value64() : ConstBits(a) < ConstBits(b);
    };
    // lo <= x < hi is the in-range block; [lo, hi) taken from the two bounds in order.
    const GoConstCvm* lo = nullptr;
    const GoConstCvm* hi = nullptr;
    GoBasicBlock* in = nullptr;
    GoBasicBlock* out = nullptr;
    if (d.taken == f->taken) {
      out = d.taken;
      in = f->fallThrough;
      if (k1 == go_lt && k2 == go_ge && lessThan(*c1, *c2)) lo = c1, hi = c2;
      if (k1 == go_ge && k2 == go_lt && lessThan(*c2, *c1)) lo = c2, hi = c1;
    } else if (d.taken == f->fallThrough) {
      if (k1 == go_lt && k2 == go_lt && lessThan(*c1, *c2)) lo = c1, hi = c2, in = f->taken, out = d.taken;
      if (k1 == go_ge && k2 == go_ge && lessThan(*c2, *c1)) lo = c2, hi = c1, in = f->taken, out = d.taken;
    }
    if (!lo || !in || !out || in == out) continue;
    PaType* unsignedType = x->Type()->IsSigned() ? x->Type()->UnsignedType() : x->Type();
    const uint64_t width = GoBitWidthMask(Bits(unsignedType));
    const uint64_t low = static_cast<uint64_t>(lo->Value64()) & width;
    const uint64_t span = (static_cast<uint64_t>(hi->Value64()) - static_cast<uint64_t>(lo->Value64())) & width;
    GoExprCvm* value = x->Clone(maker_);
    if (value->Type() != unsignedType) value = maker_.MakeUnary(value, unsignedType, 0);
    GoExprCvm* shifted = maker_.MakeBinaryTyped(go_sub, unsignedType, value,
                                                maker_.MakeConst(static_cast<int64_t>(low), unsignedType));
    GoCmpCvm* test = maker_.MakeCompare(go_lt, 0, shifted, maker_.MakeConst(static_cast<int64_t>(span), unsignedType));
    GoJumpCvm* jump = maker_.MakeJumpOfKind(go_jump_if_true, in->Roots().First(), test);
    jump->InsertBefore(d.test);
    DeleteRoot(d.test);
    d.test = jump;
    d.closing->SetTarget(out->Roots().First());
    Refresh(d);
    Touch(d.block);
    Touch(f->block);
    function_.MarkChangedAll();
    fused = true;
  }
  return fused;
}

RoundImpl::Mask RoundImpl::TestMask(const GoIndExprCvm& load, const GoCmpCvm& compare, bool invert) const {
  const GoConstCvm* k = IntegerConst(compare.Op2());
  PaType* type = load.Type();
  const uint64_t width = GoBitWidthMask(Bits(type));
  if (!k || !PaIsInteger(type)) return {};
  uint64_t value = ConstBits(*k);
  uint64_t mask = width;
  uint64_t live = width;
  // The bits of the current value that may be nonzero.
  uint64_t nonzero = width;
  uint32_t shift = 0;
  for (const GoCvm* at = load.Parent(); at && at != &compare; at = static_cast<const GoExprCvm*>(at)->Parent()) {
    const GoExprCvm* node = static_cast<const GoExprCvm*>(at);
    const GoConstCvm* c = IntegerConst(node->Op2());
    switch (node->Kind()) {
      case go_shr: {
        if (!c || ConstBits(*c) >= 64) return {};
        const uint32_t d = static_cast<uint32_t>(ConstBits(*c));
        if (shift + d >= 64 || (d && (value >> (64 - d)) != 0)) return {};
        shift += d;
        value <<= d;
        live >>= d;
        nonzero = node->Type()->IsSigned() ? GoBitWidthMask(Bits(node->Type())) : nonzero >> d;
        break;
      }
      case go_and: {
        if (!c || (ConstBits(*c) & live) != ConstBits(*c)) return {};
        mask &= ConstBits(*c) << shift;
        live &= ConstBits(*c);
        nonzero &= ConstBits(*c);
        break;
      }
      case go_convert: {
        if (!PaIsInteger(node->Type()) || !node->Op1()) return {};
        if (GoIsBoolType(node->Type())) {
          // b != 0 tests whether any bit that may be set is; b != 1 only works for one bit.
          if (node->Parent() != &compare || (nonzero & ~live) != 0 || value > 1) return {};
          mask = nonzero << shift;
          if (value && std::popcount(mask) != 1) return {};
          value = value ? mask : 0;
          live = nonzero << shift;
          shift = 0;
          break;
        }
        const uint32_t to = Bits(node->Type());
        if (to < Bits(node->Op1()->Type())) {
          live &= GoBitWidthMask(to);
          nonzero &= GoBitWidthMask(to);
        } else if (node->Op1()->Type()->IsSigned()) {
          nonzero = GoBitWidthMask(to);
        }
        break;
      }
      // Sign extensions and anything else: the bits tested are not L's alone.
      default: return {};
    }
  }
  live <<= shift;
  if (mask == 0 || (mask & live) != mask || (mask & ~width) != 0) return {};
  // A constant with bits the test cannot produce makes the compare constant, not a bit test.
  if ((value & ~mask) != 0) return {};
  if (invert) {
    if (std::popcount(mask) != 1) return {};
    value ^= mask;
  }
  return {mask, value, true};
}

bool RoundImpl::MergeBitTestPair(BranchRecord& d, BranchRecord& e, int32_t side, bool invert) {
  GoCmpCvm* first = CompareOf(d.test);
  GoCmpCvm* second = CompareOf(e.test);
  GoIndExprCvm* a = TestedLoad(first->Op1());
  GoIndExprCvm* b = TestedLoad(second->Op1());
  if (!a || !b || a->IsVolatileAccess() || b->IsVolatileAccess() || !PaIsInteger(a->Type()) ||
      !PaIsInteger(b->Type()) || Bits(a->Type()) != Bits(b->Type()) || !a->Op1() || !b->Op1() ||
      a->Op1()->Compare(b->Op1()) != 0)
    return false;
  const Mask m1 = TestMask(*a, *first, side == 1);
  const Mask m2 = TestMask(*b, *second, invert);
  if (!m1.valid || !m2.valid || (m1.mask & m2.mask) != 0) return false;
  PaType* type = a->Type();
  GoExprCvm* masked = maker_.MakeBinaryTyped(go_and, type, a->Clone(maker_),
                                             maker_.MakeConst(static_cast<int64_t>(m1.mask | m2.mask), type));
  GoCmpCvm* merged =
      maker_.MakeCompare(go_ne, 0, masked, maker_.MakeConst(static_cast<int64_t>(m1.value | m2.value), type));
  delete first->ReplaceWith(merged);
  GoRootCvm* w = invert ? e.test->Target() : e.closing->Target();
  if (side == 1) {
    GoRootCvm* old = d.closing->Target();
    d.test->SetTarget(old);
  }
  d.closing->SetTarget(w);
  Refresh(d);
  d.bitTest = d.bitTest && e.bitTest;
  if (GoCountUses(e.block, 1) == 0) branches_.erase(e.block->Number());
  function_.MarkChangedAll();
  return true;
}

bool RoundImpl::MergeBranchPair(BranchRecord& d, BranchRecord& q, int32_t op, int32_t side) {
  if (&d == &q || GoBasicBlock::OnlyPredecessor(q.block) != d.block) return false;
  GoCmpCvm* compare = CompareOf(d.test);
  GoExprCvm* l = BooleanOfCompare(*d.test, false);
  GoExprCvm* r = l ? BooleanOfCompare(*q.test, side != 0) : nullptr;
  if (!r || !IndependentOperands(*l, *r)) {
    delete l;
    delete r;
    return false;
  }
  delete compare->Op1()->ReplaceWith(maker_.MakeBinaryTyped(op, boolType_, l, r));
  GoRootCvm* onTrue = q.test->Target();
  GoRootCvm* onFalse = q.closing->Target();
  if (op == go_and)
    d.test->SetTarget(side ? onFalse : onTrue);
  else
    d.closing->SetTarget(side ? onTrue : onFalse);
  if (!GoIsBoolType(compare->Type())) {
    compare->SetType(boolType_);
    delete compare->Op2()->ReplaceWith(maker_.MakeConst(0, boolType_));
  }
  GoRootCvm* root = q.block->NextRoot(q.block->Roots().First());
  while (root && root != q.test) {
    GoRootCvm* next = q.block->NextRoot(root);
    if (root->Kind() == go_sync) {
      root->Unlink();
      root->InsertBefore(d.test);
    }
    root = next;
  }
  Strand(*q.block);
  DeleteRoot(q.test);
  Refresh(d);
  d.bitTest = IsBitTest(*compare);
  branches_.erase(q.block->Number());
  function_.MarkChangedAll();
  changed_ = true;
  return true;
}

// The or of two zero tests of variables, where the target finds it cheaper.
bool RoundImpl::MergeWithTargets(BranchRecord& d) {
  for (int32_t op : {go_and, go_or}) {
    BranchRecord* q = RecordOf(op == go_and ? d.taken : d.fallThrough);
    if (!q || q == &d || !q->branchOnly) continue;
    GoBasicBlock* other = op == go_and ? d.fallThrough : d.taken;
    const bool withTaken = other == q->taken;
    if (!withTaken && other != q->fallThrough) continue;
    const int32_t side = op == go_and ? (withTaken ? 1 : 0) : (withTaken ? 0 : 1);
    if (MergeBranchPair(d, *q, op, side)) return true;
    if (op != go_or || side != 0 || !target_ || GoBasicBlock::OnlyPredecessor(q->block) != d.block) continue;
    GoCmpCvm* first = CompareOf(d.test);
    const GoCmpCvm* second = CompareOf(q->test);
    const GoConstCvm* z1 = first->Kind() == go_ne ? IntegerConst(first->Op2()) : nullptr;
    const GoConstCvm* z2 = second->Kind() == go_ne ? IntegerConst(second->Op2()) : nullptr;
    const GoIndExprCvm* x = VariableLeaf(first->Op1());
    const GoIndExprCvm* y = VariableLeaf(second->Op1());
    if (!z1 || !z2 || ConstBits(*z1) || ConstBits(*z2) || !x || !y || x != first->Op1() || y != second->Op1() ||
        !GoSameType(x->Type(), y->Type()) || !IndependentOperands(*x, *y) ||
        !target_->CombineTestsProfitable(GoCvmAdapter(first), GoCvmAdapter(second)))
      continue;
    GoExprCvm* either = maker_.MakeBinaryTyped(go_or, x->Type(), first->Op1()->Detach(), second->Op1()->Clone(maker_));
    either->PasteInto(first, 1);
    d.closing->SetTarget(q->closing->Target());
    Strand(*q->block);
    DeleteRoot(q->test);
    Refresh(d);
    branches_.erase(q->block->Number());
    function_.MarkChangedAll();
    changed_ = true;
    return true;
  }
  return false;
}

std::vector<int32_t> RoundImpl::RecordOrder() const {
  std::vector<int32_t> order;
  for (const auto& [number, record] : branches_) order.push_back(number);
  return order;
}

bool RoundImpl::FlagPair(const BranchRecord& d, const FlagBlock*& a, const FlagBlock*& b) const {
  a = FlagOf(d.taken);
  b = FlagOf(d.fallThrough);
  if (!a || !b || a->variable != b->variable || a->value + b->value != 1) return false;
  GoBasicBlock* join = OnlySuccessor(a->block);
  return join && join == OnlySuccessor(b->block);
}

void RoundImpl::MergeBitTests() {
  const std::vector<int32_t> order = RecordOrder();
  // The records to try again before the walk goes on, the next one on top.
  std::vector<int32_t> again;
  for (size_t i = 0; i < order.size() || !again.empty();) {
    int32_t number = 0;
    if (again.empty()) {
      number = order[i++];
    } else {
      number = again.back();
      again.pop_back();
    }
    auto at = branches_.find(number);
    if (at == branches_.end()) continue;
    BranchRecord* d = &at->second;
    bool merged = false;
    GoBasicBlock* partner = nullptr;
    if (CompareOf(d->test)->Kind() == go_ne) {
      BranchRecord* f = RecordOf(d->fallThrough);
      if (f && f != d && f->branchOnly && CompareOf(f->test)->Kind() == go_ne) {
        partner = f->block;
        if (d->taken == f->taken)
          merged = MergeBitTestPair(*d, *f, 0, false);
        else if (f->bitTest && d->taken == f->fallThrough)
          merged = MergeBitTestPair(*d, *f, 0, true);
      }
      BranchRecord* t = merged ? nullptr : RecordOf(d->taken);
      if (d->bitTest && t && t != d && t->branchOnly && CompareOf(t->test)->Kind() == go_ne) {
        partner = t->block;
        if (d->fallThrough == t->taken)
          merged = MergeBitTestPair(*d, *t, 1, false);
        else if (t->bitTest && d->fallThrough == t->fallThrough)
          merged = MergeBitTestPair(*d, *t, 1, true);
      }
    }
    if (!merged) {
      partner = nullptr;
      merged = MergeWithTargets(*d);
    }
    if (!merged) continue;
    // A bit merge takes d's jump off its partner, which may be left with one predecessor
    // (tried already) that can now take it in.
    BranchRecord* left = partner && RecordOf(partner) ? RecordOf(GoBasicBlock::OnlyPredecessor(partner)) : nullptr;
    if (left && left != d) again.push_back(left->block->Number());
    // The merged test may merge again; a predecessor's test may now take it in.
    again.push_back(d->block->Number());
    if (BranchRecord* up = RecordOf(GoBasicBlock::OnlyPredecessor(d->block))) again.push_back(up->block->Number());
  }
}

void RoundImpl::StoreFlag(GoRootCvm& statement, GoExprCvm* b) {
  GoIndExprCvm* store = statement.Op1()->AsIndExpr(go_store);
  PaType* type = store->Type();
  if (!GoSameType(b->Type(), type)) {
    GoExprCvm* inner = b->Kind() == go_convert ? b->Op1() : nullptr;
    const GoConstCvm* one = inner && inner->Kind() == go_and ? IntegerConst(inner->Op2()) : nullptr;
    const bool exact = (one && ConstBits(*one) == 1) || (inner && IsTopBitShift(*inner));
    if (exact && GoSameType(inner->Type(), type)) {
      GoExprCvm* kept = inner->Detach();
      delete b;
      b = kept;
    } else {
      b = maker_.MakeUnary(b, type, 0);
    }
  }
  delete store->Op2()->ReplaceWith(b);
}

bool RoundImpl::ConvertDiamonds() {
  unproven_.clear();
  converted_.clear();
  for (int32_t number : RecordOrder()) {
    auto at = branches_.find(number);
    if (at == branches_.end()) continue;
    BranchRecord& d = at->second;
    const FlagBlock* a = nullptr;
    const FlagBlock* b = nullptr;
    if (!FlagPair(d, a, b) || GoBasicBlock::OnlyPredecessor(a->block) != d.block ||
        GoBasicBlock::OnlyPredecessor(b->block) != d.block)
      continue;
    GoExprCvm* value = BooleanOfCompare(*d.test, a->value == 0);
    // A flag of a test against a constant is left to the chains of branches it may fold into.
    if (!value && d.noConstant) value = BooleanOfPlainCompare(*d.test, a->value == 0);
    if (!value) continue;
    GoVar* variable = a->variable;
    StoreFlag(*b->store, value);
    GoBasicBlock* aBlock = a->block;
    GoBasicBlock* bBlock = b->block;
    DeleteRoot(d.test);
    Strand(*aBlock);
    function_.MarkChangedAll();
    changed_ = true;
    converted_.insert(variable);
    Forget(aBlock);
    Forget(bBlock);
    branches_.erase(number);
  }
  for (GoVar* variable : converted_)
    if (unproven_.count(variable)) return true;
  return false;
}

void RoundImpl::ConvertHalfDiamonds() {
  for (int32_t number : RecordOrder()) {
    auto at = branches_.find(number);
    if (at == branches_.end()) continue;
    BranchRecord& d = at->second;
    const FlagBlock* a = nullptr;
    const FlagBlock* b = nullptr;
    if (!FlagPair(d, a, b)) continue;
    GoBasicBlock* aBlock = a->block;
    GoBasicBlock* bBlock = b->block;
    if (GoBasicBlock::OnlyPredecessor(aBlock) == d.block) {
      GoExprCvm* value = BooleanOfCompare(*d.test, a->value == 0);
      if (!value) continue;
      StoreFlag(*a->store, value);
      d.closing->SetTarget(aBlock->Roots().First());
    } else if (GoBasicBlock::OnlyPredecessor(bBlock) == d.block) {
      GoExprCvm* value = BooleanOfCompare(*d.test, b->value == 1);
      if (!value) continue;
      StoreFlag(*b->store, value);
    } else {
      continue;
    }
    DeleteRoot(d.test);
    function_.MarkChangedAll();
    Forget(aBlock);
    Forget(bBlock);
    branches_.erase(number);
  }
}
