// The jump-threading walk: every block closing with a jump follows it (and the conditional jump
// before it) into the blocks that only test, numbers the tested operands as they are at the
// jump, and asks whether the test is decided there, by constants, by the values a variable came
// into its block with, or by the tests that dominate the jump.
#include "compiler_core/optimizer/valuenumber/GoJumpThreading.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/controlflow/GoStatementShapes.h"
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/dataflow/GoBlockCollectors.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoSwitchTable.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/optimizer/valuenumber/GoJumpShapes.h"
#include "compiler_core/optimizer/valuenumber/GoValueNumberTestCollector.h"
#include "compiler_core/optimizer/valuenumber/GoValueNumbering.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/util/SmallBitSet.h"

namespace {

// How far up the dominator tree a question looks for facts: far enough for nested tests, and
// a long chain of tests stays linear.
constexpr int kDominatorSteps = 64;

// The labels a two-way test goes to when its compare holds and when it does not.
std::pair<GoRootCvm*, GoRootCvm*> Sides(const GoRootCvm* test, const GoRootCvm* closing) {
  GoRootCvm* taken = test->AsJump(go_any_kind)->Target();
  GoRootCvm* other = closing->AsJump(go_any_kind)->Target();
  return test->Kind() == go_jump_if_true ? std::pair{taken, other} : std::pair{other, taken};
}

// The compare whose operands are equal on the way through the jump, or null.
const GoCmpCvm* EqualityOnPath(const GoJumpCvm* source) {
  const GoRootCvm* test = source;
  bool taken = true;
  if (source->Kind() == go_jump) {
    test = GoStatementBefore(source);
    taken = false;
  }
  if (!GoIsConditionalJump(test)) return nullptr;
  const GoCmpCvm* compare = GoTableCompare(test->Op1());
  if (!compare) return nullptr;
  const bool holds = taken == (test->Kind() == go_jump_if_true);
  return compare->Kind() == (holds ? go_eq : go_ne) ? compare : nullptr;
}

}  // namespace

GoJumpThreading::GoJumpThreading(GoValueNumberImpl& pass, GoThreadedJumps* threaded)
    : pass_(pass), threaded_(threaded) {}

GoJumpThreading::~GoJumpThreading() {
  for (auto& list : {&cases_, &decided_})
    for (auto& [transformer, outcome] : *list) delete transformer;
}

bool GoJumpThreading::Run(bool changed) {
  // The speed goal first moves the switches of state machines to the heads of their loops,
  // else rotates loops whose test the body feeds.
  const GoOptimizeSettings& settings = pass_.Function().Settings();
  if (settings.Goal() == go_goal_speed && ((settings.IsEnabled(37) && ThreadSwitchLoops()) || CopyLoopTests()))
    return !reversed_;
  for (GoBasicBlock* block = pass_.Function().Blocks().First(); block; block = block->NextBlock()) ThreadBlock(block);
  bool redirected = false, repeated = false;
  if (!cases_.empty()) {
    Apply(cases_, redirected, repeated);
    if (redirected) return true;
  }
  Apply(decided_, redirected, repeated);
  if (!changed && !applied_)
    for (GoBasicBlock* block = pass_.Function().Blocks().First(); block; block = block->NextBlock())
      applied_ = MergeStoreDiamond(block) || applied_;
  if (repeated) return false;
  return changed || applied_;
}

void GoJumpThreading::Apply(std::vector<std::pair<GoValueNumberJumpTransformer*, int32_t>>& list, bool& redirected,
                            bool& repeated) {
  for (auto& [transformer, outcome] : list) {
    GoValueNumberJumpTransformer::OutPair out{nullptr, nullptr};
    bool changed = false;
    transformer->Apply(out, outcome, changed, pass_.Function());
    delete transformer;
    transformer = nullptr;
    applied_ = applied_ || changed;
    if (!out.first || !out.second) continue;
    redirected = true;
    if (!threaded_) continue;
    const std::pair<uint64_t, uint64_t> key{out.first->Roots().First()->CreationNumber(),
                                            out.second->Roots().First()->CreationNumber()};
    repeated = repeated || threaded_->count(key) != 0;
    threaded_->insert(key);
  }
  list.clear();
}

bool GoJumpThreading::Queue(GoValueNumberJumpTransformer* transformer, int32_t outcome, bool switchCase) {
  const int32_t expected = transformer->ExpectedOutcome();
  if (expected >= 0 && expected != outcome) return false;
  (switchCase ? cases_ : decided_).emplace_back(transformer, outcome);
  return true;
}

void GoJumpThreading::ThreadBlock(GoBasicBlock* block) {
  GoRootCvm* last = block->LastRoot();
  if (!last || last->Kind() != go_jump) return;
  GoJumpCvm* closing = last->AsJump(go_any_kind);
  {
    std::set<uint64_t> visited;
    FollowJump(closing, closing->Target(), {}, visited);
  }
  const GoRootCvm* before = GoStatementBefore(last);
  if (!GoIsConditionalJump(before)) return;
  GoJumpCvm* test = const_cast<GoRootCvm*>(before)->AsJump(go_any_kind);
  {
    std::set<uint64_t> visited;
    FollowJump(test, test->Target(), {}, visited);
  }
  const GoCmpCvm* compare = GoDecidableCompare(test->Expr());
  if (!compare) return;
  const ValueNumberDictionary& numbers = pass_.Numbers();
  auto* evaluator = new GoValueNumberJumpEvaluator(test->Expr(), pass_);
  if (!DecideCompare(block, numbers.NumberOf(compare->Op1()), compare->Op1()->Type(), numbers.NumberOf(compare->Op2()),
                     compare->Kind(), evaluator))
    delete evaluator;
}

bool GoJumpThreading::Enter(const GoRootCvm* label, std::set<uint64_t>& visited) const {
  const GoBasicBlock* block = label ? label->Block() : nullptr;
  if (!block || block->Roots().First() != label || block->HasMark(0) || block->HasMark(1)) return false;
  return visited.insert(label->CreationNumber()).second;
}

void GoJumpThreading::FollowJump(GoJumpCvm* jump, GoRootCvm* label, Copies copies, std::set<uint64_t>& visited) {
  const GoOptimizeSettings& settings = pass_.Function().Settings();
  // A chain of jumps is followed in a loop: each block only passes the walk on.
  while (Enter(label, visited)) {
    GoRootCvm* next = nullptr;
    for (const GoRootCvm* root = GoStatementAfter(label); root && !next; root = GoStatementAfter(root)) {
      switch (root->Kind()) {
      case go_leave:
        return;
      case go_jump:
        next = root->AsJump(go_any_kind)->Target();
        break;
      case go_jump_if_true: case go_jump_if_false: {
        const GoRootCvm* closing = GoStatementAfter(root);
        if (closing && closing->Kind() == go_jump) FollowTest(jump, root, closing, copies, visited);
        return;
      }
      case go_switch:
        FollowSwitch(jump, *root->AsSwitch(), copies);
        return;
      default:
        if (!settings.IsEnabled(36)) return;
        if (copies.empty() || (copies.size() == 1 && settings.IsEnabled(go_flag_no_size_constraints)))
          copies.push_back(root);
        else
          return;
      }
    }
    if (!next) return;
    label = next;
  }
}

void GoJumpThreading::FollowTest(GoJumpCvm* jump, const GoRootCvm* test, const GoRootCvm* closing,
                                 const Copies& copies, std::set<uint64_t>& visited) {
  const GoCmpCvm* compare = GoDecidableCompare(test->Op1());
  if (!compare) return;
  const uint32_t first = NumberAtSource(compare->Op1(), jump);
  const uint32_t second = NumberAtSource(compare->Op2(), jump);
  if (first == 0 || second == 0) return;
  std::vector<GoRootCvm*> clones;
  if (!CloneHarmless(copies, compare, clones)) return;
  const auto [onTrue, onFalse] = Sides(test, closing);
  auto* redirector = new GoValueNumberJumpRedirector(jump, onTrue, onFalse, std::move(clones), -1);
  if (DecideCompare(jump->Block(), first, compare->Op1()->Type(), second, compare->Kind(), redirector)) return;
  delete redirector;
  const GoRootCvm* target = test->AsJump(go_any_kind)->Target();
  GoRootCvm* other = closing->AsJump(go_any_kind)->Target();
  FollowConvergingTest(jump, const_cast<GoRootCvm*>(target), other, copies, visited);
  FollowConvergingTest(jump, other, const_cast<GoRootCvm*>(target), copies, visited);
}

void GoJumpThreading::FollowConvergingTest(GoJumpCvm* jump, GoRootCvm* first, GoRootCvm* second, const Copies& copies,
                                           std::set<uint64_t>& visited) {
  if (!Enter(first, visited)) return;
  const GoRootCvm* test = GoStatementAfter(first);
  const GoRootCvm* closing = test ? GoStatementAfter(test) : nullptr;
  if (!GoIsConditionalJump(test) || !closing || closing->Kind() != go_jump) return;
  const auto [onTrue, onFalse] = Sides(test, closing);
  // Only the outcome that leads to the label both tests share is used.
  const int32_t expected = onTrue == second ? 1 : onFalse == second ? 0 : -1;
  if (expected < 0) return;
  const GoCmpCvm* compare = GoDecidableCompare(test->Op1());
  if (!compare) return;
  const uint32_t a = NumberAtSource(compare->Op1(), jump);
  const uint32_t b = NumberAtSource(compare->Op2(), jump);
  std::vector<GoRootCvm*> clones;
  if (a == 0 || b == 0 || !CloneHarmless(copies, compare, clones)) return;
  auto* redirector = new GoValueNumberJumpRedirector(jump, onTrue, onFalse, std::move(clones), expected);
  if (!DecideCompare(jump->Block(), a, compare->Op1()->Type(), b, compare->Kind(), redirector)) delete redirector;
}

void GoJumpThreading::FollowSwitch(GoJumpCvm* jump, const GoSwitchCvm& selector, const Copies& copies) {
  const GoExprCvm* operand = selector.Expr();
  if (!operand || !GoIsIntegerType(operand->Type()) || !GoVnIsPure(operand)) return;
  const uint32_t number = NumberAtSource(operand, jump);
  if (number == 0) return;
  const GoSwitchTable& table = *selector.Table();
  GoRootCvm* chosen = nullptr;
  for (const GoConstCvm* candidate : Candidates(number, operand->Type())) {
    if (candidate->ValueStorage().Type() != operand->Type()->SsType()) return;
    GoRootCvm* target = table.Find(candidate->ValueStorage());
    if (chosen && chosen != target) return;
    chosen = target;
  }
  std::vector<GoRootCvm*> clones;
  if (!chosen || !CloneHarmless(copies, operand, clones)) return;
  Queue(new GoValueNumberJumpRedirector(jump, chosen, chosen, std::move(clones), 1), 1, true);
}

uint32_t GoJumpThreading::NumberAtSource(const GoExprCvm* operand, const GoJumpCvm* source) const {
  const ValueNumberDictionary& numbers = pass_.Numbers();
  if (const GoCmpCvm* equality = EqualityOnPath(source); equality && operand->Compare(equality->Op1()) == 0)
    return numbers.NumberOf(equality->Op2());
  const GoBasicBlock* block = source->Block();
  const GoVariableContentTable& contents = pass_.Contents();
  // Every load the value depends on reads at the jump what it read where it is tested.
  const GoIndExprCvm* load = operand->AsIndExpr(go_load);
  bool agree = true;
  GoForEachTreeNode(load ? load->Op1() : operand, [&](const GoExprCvm* node) {
    const GoIndExprCvm* inner = node->AsIndExpr(go_load);
    if (!inner) return;
    const uint32_t number = numbers.NumberOf(inner);
    agree = agree && number != 0 && contents.NumberAt(*inner, block) == number;
  });
  if (!agree) return 0;
  // A load reads at the jump what its place holds there, whatever it read where it stands.
  return load ? contents.NumberAt(*load, block) : numbers.NumberOf(operand);
}

bool GoJumpThreading::CloneHarmless(const Copies& copies, const GoExprCvm* tested, std::vector<GoRootCvm*>& clones) {
  if (copies.empty()) return true;
  GoFunction& function = pass_.Function();
  GoDataFlowImpl* flow = function.DataFlow();
  if (!flow) return false;
  const auto universe = static_cast<uint32_t>(function.VarTab().LiveCount());
  SmallBitSet reads;
  bool plain = true;
  GoForEachTreeNode(tested, [&](const GoExprCvm* node) {
    const int32_t kind = node->Kind();
    if (GoIsCallKind(kind) || kind == go_store || kind == go_volatile_use) plain = false;
    const GoIndExprCvm* load = node->AsIndExpr(go_load);
    if (!plain || !load) return;
    if (load->VariableNumber() >= 0) reads.Insert(static_cast<uint32_t>(load->VariableNumber()));
    SmallBitSet read, write;
    GoNodeAccesses(*load, *flow, universe, read, write);
    reads.UnionWith(read);
  });
  if (!plain) return false;
  for (const GoRootCvm* copy : copies) {
    const GoIndExprCvm* store = copy->Kind() == go_root_expr && copy->Op1() ? copy->Op1()->AsIndExpr(go_store) : nullptr;
    if (!store || !store->Variable() || store->IsVolatileAccess() || store->VariableNumber() < 0 ||
        static_cast<uint32_t>(store->VariableNumber()) >= universe || !store->Op2() || store->Op2()->AsCall(go_any_kind) ||
        store->Weight() >= 6)
      return false;
    SmallBitSet read, write;
    GoNodeAccesses(*store, *flow, universe, read, write);
    write.Insert(static_cast<uint32_t>(store->VariableNumber()));
    if (!SmallBitSet::Intersection(write, reads).Empty()) return false;
  }
  GoSimpleMaker& maker = pass_.Maker();
  for (const GoRootCvm* copy : copies) clones.push_back(maker.MakeRootExpr(copy->Op1()->Clone(maker)));
  return true;
}

bool GoJumpThreading::DecideCompare(GoBasicBlock* block, uint32_t first, PaType* type, uint32_t second, int32_t kind,
                                    GoValueNumberJumpTransformer* transformer) {
  if (kind != go_lt && kind != go_ge && kind != go_eq && kind != go_ne) return false;
  const ValueNumberDictionary& numbers = pass_.Numbers();
  if (numbers.ConstantOf(first) && numbers.ConstantOf(second))
    return DecideByValueSet(first, type, second, kind, transformer);
  if (DecideByDominators(block, first, type, second, kind, transformer)) return true;
  if (pass_.Contents().IsEntryValue(first) && numbers.ConstantOf(second))
    return DecideByValueSet(first, type, second, kind, transformer);
  return false;
}

std::vector<const GoConstCvm*> GoJumpThreading::Candidates(uint32_t number, PaType* type) const {
  const ValueNumberDictionary& numbers = pass_.Numbers();
  if (const GoConstCvm* constant = numbers.ConstantOf(number)) return {constant};
  std::vector<uint32_t> entry;
  std::vector<const GoConstCvm*> constants;
  if (pass_.Contents().EntryCandidates(number, type, entry))
    for (uint32_t value : entry) constants.push_back(numbers.ConstantOf(value));
  return constants;
}

bool GoJumpThreading::DecideByValueSet(uint32_t first, PaType* type, uint32_t second, int32_t kind,
                                       GoValueNumberJumpTransformer* transformer) {
  const GoConstCvm* limit = pass_.Numbers().ConstantOf(second);
  const std::optional<int64_t> c = GoRangeValue(limit);
  const bool pointers = limit && limit->Type() && limit->Type()->AsPointer();
  if (!c && !pointers) return false;
  int32_t outcome = -1;
  for (const GoConstCvm* candidate : Candidates(first, type)) {
    bool holds = false;
    if (pointers) {
      // Pointers are compared for equality only: their order is the target's business.
      const std::optional<bool> equal = GoPointerConstantsEqual(candidate, limit);
      if (!equal || (kind != go_eq && kind != go_ne)) return false;
      holds = *equal == (kind == go_eq);
    } else {
      const std::optional<int64_t> value = GoRangeValue(candidate);
      if (!value || GoBitsOf(candidate->Type()) != GoBitsOf(limit->Type()) ||
          candidate->Type()->IsSigned() != limit->Type()->IsSigned())
        return false;
      switch (kind) {
      case go_lt: holds = *value < *c; break;
      case go_ge: holds = *value >= *c; break;
      case go_eq: holds = *value == *c; break;
      case go_ne: holds = *value != *c; break;
      default: FatalGeneralErrorF("Unknown Compare CVM in ConditionHolds");
      }
    }
    if (outcome >= 0 && outcome != static_cast<int32_t>(holds)) return false;
    outcome = holds;
  }
  return outcome >= 0 && Queue(transformer, outcome);
}

bool GoJumpThreading::DecideByDominators(GoBasicBlock* block, uint32_t first, PaType* type, uint32_t second,
                                         int32_t kind, GoValueNumberJumpTransformer* transformer) {
  GoValueNumberTestCollector collector(*this, first, second, pass_.Numbers().ConstantOf(second), kind, type,
                                       transformer);
  GoBasicBlock* below = block;
  for (int step = 0; step < kDominatorSteps; ++step) {
    GoBasicBlock* dominator = GoImmediateDominator(below);
    if (!dominator) return false;
    const BlockTree* node = GoDominatorNode(below);
    // The test holds in `below` only when every way in from outside its dominance comes from it.
    uint32_t outside = 0;
    const GoRootCvm* label = below->Roots().First();
    const uint32_t uses = GoCountUses(below, 2);
    if (uses > 1)
      for (GoPredecessorIterator it = GoPredecessorIterator::Begin(below); it.Current(); it.Next())
        outside += GoTreeNode::IsAncestorOf(node, it.Current()->DominatorNode()) ? 0 : 1;
    const GoRootCvm* closing = dominator->LastRoot();
    const GoRootCvm* test = closing && closing->Kind() == go_jump ? GoStatementBefore(closing) : nullptr;
    const GoCmpCvm* fact = GoIsConditionalJump(test) ? GoTableCompare(test->Op1()) : nullptr;
    if (uses > 0 && outside <= 1 && fact) {
      const bool viaTest = test->AsJump(go_any_kind)->Target() == label;
      const bool viaClosing = closing->AsJump(go_any_kind)->Target() == label;
      if (viaTest != viaClosing) {
        const bool holds = viaTest == (test->Kind() == go_jump_if_true);
        const int32_t factKind = holds ? fact->Kind() : GoValueNumberTestCollector::Inverse(fact->Kind());
        if (collector.Test(fact->Op1(), fact->Op2(), factKind)) return true;
      }
    }
    below = dominator;
  }
  return false;
}
