// Both arrangements of the two tests are recognised: if (x < lo) v = lo; else if (x >= k) v = hi,
// and the same with the first store on the side where the first test fails. Where v is not x,
// the side where both tests fail must store x into v, or v would keep its old value there.
#include "compiler_core/optimizer/conditionals/GoClampRecognition.h"

#include "compiler_core/optimizer/conditionals/GoConditionalFormation.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoBlockList.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <limits>
#include <vector>

namespace {

constexpr int32_t kClampFlag = 29;
constexpr int32_t kJumpChain = 5;


GoBasicBlock* JumpTarget(const GoRootCvm* root) {
  const GoJumpCvm* jump = root ? root->AsJump(go_jump) : nullptr;
  return jump && jump->Target() ? jump->Target()->Block() : nullptr;
}

// Labels, debug markers and one closing jump.
bool OnlyJumps(const GoBasicBlock& block) {
  for (const GoRootCvm* root = block.Roots().First(); root; root = block.NextRoot(root))
    if (root->Kind() != go_label && root->Kind() != go_sync && root != block.LastRoot()) return false;
  return JumpTarget(block.LastRoot()) != nullptr;
}

// The single store of an arm no other path enters; null otherwise.
GoIndExprCvm* UnsharedStore(const GoBasicBlock& arm) {
  bool shared = true;
  GoRootCvm* statement = GoConditionalFormation::SingleStoreOf(arm, &shared);
  GoIndExprCvm* store = statement && !shared ? statement->Op1()->AsIndExpr(go_store) : nullptr;
  return store && store->Op1() && store->Op2() ? store : nullptr;
}

// The arm's store of an integer constant; null otherwise.
GoIndExprCvm* ConstantStore(const GoBasicBlock& arm) {
  GoIndExprCvm* store = UnsharedStore(arm);
  const GoConstCvm* value = store ? store->Op2()->AsConst() : nullptr;
  return value && value->IsInteger() ? store : nullptr;
}

// Whether the arm stores the tested value, as it is or converted to the stored type, through
// the address.
bool CopiesTested(const GoBasicBlock& arm, const GoExprCvm& address, const GoIndExprCvm& tested) {
  const GoIndExprCvm* store = UnsharedStore(arm);
  if (!store || store->Op1()->Compare(&address) != 0) return false;
  const GoExprCvm* value = store->Op2();
  if (value->Kind() == go_convert && value->Type() && value->Type()->IsSame(store->Type())) value = value->Op1();
  const GoIndExprCvm* load = value ? const_cast<GoExprCvm*>(value)->AsIndExpr(go_load) : nullptr;
  return load && !load->IsVolatileAccess() && load->Op1()->Compare(tested.Op1()) == 0 &&
         (value != store->Op2() || load->Type()->IsSame(store->Type()));
}

// The stored constant equals the bound or the bound less one. Bit patterns are compared, so that
// one test serves both signednesses; the bound less one must not wrap below the type's least
// value (x >= 0 of an unsigned x holds for every x).
bool MatchesBound(const GoIndExprCvm& store, const GoConstCvm& bound, bool isUnsigned) {
  const auto stored = static_cast<uint64_t>(store.Op2()->AsConst()->Value64());
  const auto limit = static_cast<uint64_t>(bound.Value64());
  const uint64_t least = isUnsigned ? 0 : static_cast<uint64_t>(std::numeric_limits<int64_t>::min());
  return stored == limit || (limit != least && stored == limit - 1);
}

// The bounds of a 64-bit unsigned variable above 2^63 - 1 read negative as signed values.
bool Ordered(int64_t lower, int64_t upper, bool isUnsigned) {
  return isUnsigned ? static_cast<uint64_t>(lower) <= static_cast<uint64_t>(upper) : lower <= upper;
}

}  // namespace

GoClampRecognition::GoClampRecognition(GoFunction& function, GoTargetControlAdvanced& target)
    : function_(function), maker_(function.SimpleMaker()), target_(target) {}

bool GoClampRecognition::RunOnFunction(GoFunction& function) {
  if (!function.Settings().IsEnabled(kClampFlag) || !function.TargetControl() || !function.ControlFlow()) return false;
  return GoClampRecognition(function, *function.TargetControl()).Run();
}

bool GoClampRecognition::BoundTest(const GoBasicBlock& block, Test* test) {
  if (!block.Roots().First() || GoBasicBlock::Successors(&block) != 2) return false;
  GoRootCvm* last = block.LastRoot();
  GoJumpCvm* closing = last->AsJump(go_jump);
  GoJumpCvm* branch = closing && last != block.Roots().First() ? last->Prev()->AsJump(go_jump_if_true) : nullptr;
  GoExprCvm* compare = branch ? branch->Op1() : nullptr;
  if (!compare || (compare->Kind() != go_lt && compare->Kind() != go_ge) || !branch->Target()) return false;
  GoIndExprCvm* load = compare->Op1() ? compare->Op1()->AsIndExpr(go_load) : nullptr;
  const GoConstCvm* bound = compare->Op2() ? compare->Op2()->AsConst() : nullptr;
  if (!load || !bound || !bound->IsInteger()) return false;
  *test = {branch, closing, load, bound, branch->Target()->Block(), compare->Kind()};
  return true;
}

GoBasicBlock* GoClampRecognition::Lead(GoBasicBlock* block) const {
  const GoBasicBlock* exit = function_.ControlFlow()->ExitBlock();
  for (int32_t step = 0; block && step < kJumpChain && OnlyJumps(*block); ++step) {
    GoBasicBlock* next = JumpTarget(block->LastRoot());
    if (next == exit) break;
    block = next;
  }
  return block;
}

bool GoClampRecognition::Recognize(const Test& first, GoBasicBlock& block) {
  GoBasicBlock* fallThrough = JumpTarget(first.closing);
  if (!fallThrough) return false;
  // The first store where the test holds and the next test where it fails; or the first store
  // where it fails, under the opposite compare, and the next test where it holds.
  if (Recognize(first, block, *first.taken, *fallThrough, first.kind)) return true;
  return Recognize(first, block, *fallThrough, *first.taken, first.kind == go_lt ? go_ge : go_lt);
}

bool GoClampRecognition::Recognize(const Test& first, GoBasicBlock& block, GoBasicBlock& arm, GoBasicBlock& second,
                                   int32_t armKind) {
  Test next;
  if (&second == &block || &arm == &block || GoCountUses(&second, 2) != 1 || !BoundTest(second, &next)) return false;
  for (const GoRootCvm* root = second.Roots().First(); root; root = second.NextRoot(root))
    if (root->Kind() != go_label && root->Kind() != go_sync && root != next.branch && root != next.closing)
      return false;
  if (next.kind == armKind || next.load->Op1()->Compare(first.load->Op1()) != 0) return false;
  GoIndExprCvm* store = ConstantStore(arm);
  GoIndExprCvm* other = ConstantStore(*next.taken);
  const bool isUnsigned = !first.load->Type()->IsSigned();
  if (!store || !other || other->Op1()->Compare(store->Op1()) != 0 || !MatchesBound(*store, *first.bound, isUnsigned) ||
      !MatchesBound(*other, *next.bound, isUnsigned))
    return false;
  GoBasicBlock* rest = JumpTarget(next.closing);
  if (rest && store->Op1()->Compare(first.load->Op1()) != 0) {
    if (!CopiesTested(*rest, *store->Op1(), *first.load)) return false;
    rest = JumpTarget(rest->LastRoot());
  }
  GoBasicBlock* join = Lead(JumpTarget(arm.LastRoot()));
  if (!join || join != Lead(JumpTarget(next.taken->LastRoot())) || join != Lead(rest)) return false;
  const bool lowerFirst = armKind == go_lt;
  const int64_t lower = (lowerFirst ? store : other)->Op2()->AsConst()->Value64();
  const int64_t upper = (lowerFirst ? other : store)->Op2()->AsConst()->Value64();
  // The two tests only make a clamp of an ordered pair of bounds.
  if (!Ordered(lower, upper, isUnsigned)) return false;
  return Replace(first, *store, lower, upper, *join);
}

bool GoClampRecognition::Replace(const Test& first, GoIndExprCvm& store, int64_t lower, int64_t upper,
                                 GoBasicBlock& join) {
  const GoIndExprCvm& load = *first.load;
  int32_t number = 0;
  if (!target_.ClampIntrinsic(&number, GoCvmAdapter(&load), GoCvmAdapter(&store), lower, upper)) return false;
  PaType* type = load.Type();
  GoExprCvm* arguments = maker_.MakeBinary48(maker_.MakeLeaf(), maker_.MakeConst(upper, type));
  arguments = maker_.MakeBinary48(arguments, maker_.MakeConst(lower, type));
  arguments = maker_.MakeBinary48(arguments, load.Clone(maker_));
  GoExprCvm* call = maker_.MakeICall(type, arguments, number, load.Associated(), "???");
  PaType* stored = store.Type();
  if (stored == type || stored->IsSame(type)) {
    maker_.MakeRootExpr(maker_.CloneStore(stored, store.Op1()->Clone(maker_), call, &store))
        ->InsertBefore(first.branch);
  } else {
    GoExprCvm* temporary = maker_.MakeTemporaryAddress(type, 0, 0);
    GoExprCvm* value = maker_.MakeLoad(type, temporary->Clone(maker_), load.Associated());
    maker_.MakeRootExpr(maker_.MakeStore(type, temporary, call, load.Associated()))->InsertBefore(first.branch);
    maker_
        .MakeRootExpr(maker_.CloneStore(stored, store.Op1()->Clone(maker_), maker_.MakeUnary(value, stored, 1), &store))
        ->InsertBefore(first.branch);
  }
  first.branch->SetTarget(join.Roots().First());
  first.closing->SetTarget(join.Roots().First());
  function_.MarkChangedAll();
  return true;
}

bool GoClampRecognition::Run() {
  std::vector<GoBasicBlock*> blocks;
  for (GoBasicBlock* block = function_.Blocks().First(); block; block = block->NextBlock()) blocks.push_back(block);
  bool changed = false;
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
    Test test;
    if (!BoundTest(**it, &test) || !PaIsInteger(test.load->Type()) || test.load->IsVolatileAccess()) continue;
    if (Recognize(test, **it)) changed = true;
  }
  return changed;
}
