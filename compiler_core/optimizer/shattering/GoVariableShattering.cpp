// The walk of variable shattering: the dominator tree from the root, the definition of each
// variable that currently reaches carried down, merge definitions at block entries, and every
// use joined to the web of the definition it sees.
#include "compiler_core/optimizer/shattering/GoVariableShattering.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/blocktrees/GoMergeTable.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoAddressWalk.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <algorithm>

namespace {

// Splits each eligible scalar local into def-use webs during one preorder walk of the dominator
// tree. A Definitions array travels down with each block: merges at the block's entry and stores
// replace a variable's point, while loads and the merges of successor blocks join the web of the
// point they find. The walk also shares changes_ and lastChange_, a log of definitions along the
// current path that is cut back before a sibling's subtree is entered. Variables that must stay
// whole are gathered in partial_, partly before the walk and partly during it, so the variables
// are assigned last.
bool IsReadModifyWrite(int32_t kind) {
  return (kind >= go_add_assign && kind <= go_rem_assign) || kind == go_shr_assign || kind == go_shl_assign ||
         (kind >= go_and_assign && kind <= go_xor_assign) || kind == go_bit_store || kind == go_bit_load ||
         (kind >= go_post_inc && kind <= go_addr_sub_assign) || (kind >= go_bit_post_inc && kind <= go_bit_last_assign);
}

}  // namespace

void GoVariableShattering::Run(GoFunction& function) {
  const GoCtrlFlow* flow = function.ControlFlow();
  // The constructor dereferences DataFlow() in its initializer list, so this test has to precede
  // it.
  if (!flow || !flow->DominatorTree() || !function.DataFlow()) return;
  GoVariableShattering pass(function);
  pass.FindLooseAddresses();
  pass.Walk(flow->DominatorTree());
  pass.AssignVariables();
}

// The sets are sized from count_, which works because count_ is declared ahead of them in the
// class. Variable numbers at or above count_ take no part in the pass.
GoVariableShattering::GoVariableShattering(GoFunction& function)
    : function_(function), count_(function.DataFlow()->Universe()), partial_(count_ + 1),
      excluded_(count_ + 1), eligible_(count_ + 1) {
  lastChange_.assign(count_, kNoChange);
  // Has to run before eligible_ is filled, since IsEligible consults excluded_.
  for (const GoVar* variable : function.VectorPair().first)
    if (variable && variable->InUse() && variable->Number() >= 0 && static_cast<uint32_t>(variable->Number()) < count_)
      excluded_.Insert(static_cast<uint32_t>(variable->Number()));
  // Both limits matter: with a universe of 40 and 55 live variables only numbers 0 to 39 are asked
  // about, and with 30 live ones the table is not read past 29.
  const uint32_t live = std::min(count_, static_cast<uint32_t>(function.VarTab().LiveCount()));
  for (uint32_t number = 0; number < live; ++number)
    if (IsEligible(function.VarTab().At(static_cast<int32_t>(number)))) eligible_.Insert(number);
}

GoVariableShattering::~GoVariableShattering() {
  // Webs and points hold plain node pointers, so a removed node stays allocated until the pass
  // object itself goes.
  for (GoCvm* node : discarded_) delete node;
}

// Does not look at partial_, which still grows during the walk. The answer therefore stays the
// same throughout, and eligible_ can hold it.
bool GoVariableShattering::IsEligible(const GoVar* variable) const {
  if (!variable || !variable->AsReal() || variable->Number() < 0) return false;
  const uint32_t number = static_cast<uint32_t>(variable->Number());
  if (number >= count_ || excluded_.Contains(number)) return false;
  // Statics and globals first: only locals carry a use flag the optimizer can read.
  if (!variable->IsLocal() || variable->TestFlag()) return false;
  PaType* type = variable->Type();
  return type && type->AsScalar() && !type->IsVolatile();
}

GoVar* GoVariableShattering::EligibleAddressed(const GoExprCvm* address) const {
  GoVar* variable = address ? GoAddressedVariable(address) : nullptr;
  return IsEligible(variable) ? variable : nullptr;
}

// A variable address anywhere but as the address of an access lets the variable be reached in
// ways no web sees: such a variable keeps its one variable.
void GoVariableShattering::FindLooseAddresses() {
  std::vector<const GoExprCvm*> work;
  for (const GoBasicBlock* block = function_.Blocks().First(); block; block = block->NextBlock())
    for (const GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
      if (root->Op1()) work.push_back(root->Op1());
      while (!work.empty()) {
        const GoExprCvm* node = work.back();
        work.pop_back();
        if (node->Op2()) work.push_back(node->Op2());
        if (node->Op1()) work.push_back(node->Op1());
        if (node->Kind() != go_var_addr) continue;
        const GoCvm* parent = node->Parent();
        const GoIndExprCvm* access = parent ? parent->AsIndExpr(go_any_kind) : nullptr;
        // Only Op1 of a non-call access counts as its address. In a store whose value is the
        // address of x, that address is Op2, so x is marked.
        if (access && !access->AsCall(go_any_kind) && access->Op1() == node) continue;
        const GoVar* variable = GoAddressedVariable(node);
        if (variable && variable->Number() >= 0 && static_cast<uint32_t>(variable->Number()) < count_)
          partial_.Insert(static_cast<uint32_t>(variable->Number()));
      }
    }
}

void GoVariableShattering::Walk(BlockTree* root) {
  // Each item: a block, the definitions at its entry, and the length of changes_ there (what a
  // sibling's subtree added is cut off).
  struct Item {
    BlockTree* node;
    Definitions current;
    size_t changes;
  };
  std::vector<Item> work;
  work.push_back(Item{root, Definitions(count_), 0});
  while (!work.empty()) {
    Item item = std::move(work.back());
    work.pop_back();
    // Must come before ProcessBlock, which appends to changes_ and reads lastChange_ as the state
    // of this block's own dominator path.
    CutChanges(item.changes);
    ProcessBlock(*item.node->Block(), item.current);
    std::vector<BlockTree*> children;
    for (BlockTree* child = item.node->FirstChild(); child; child = child->NextSibling()) children.push_back(child);
    if (children.empty()) continue;
    // The first child is walked first, each with a copy; the last takes the array itself.
    const size_t changes = changes_.size();
    std::vector<Item> copies;
    for (size_t i = 0; i + 1 < children.size(); ++i) copies.push_back(Item{children[i], item.current, changes});
    // The array is moved only after the copies have been made from it. With children A, B and C, C
    // goes on the stack first, then B, then A, so they are popped as A, B, C. A chain of single
    // children never copies the array.
    work.push_back(Item{children.back(), std::move(item.current), changes});
    for (size_t i = copies.size(); i-- > 0;) work.push_back(std::move(copies[i]));
  }
}

void GoVariableShattering::NoteMerges(const GoBasicBlock& block, const SmallBitSet& dead, bool asUses,
                                      Definitions& current) {
  // Two ascending sequences are merged here, which relies on the table listing a block's live
  // merges by variable number. Live merges of 2 and 7 with dead ones of 3 and 5 are noted as 2, 3,
  // 5, 7.
  const std::vector<GoPhiCvm*>& live = function_.DataFlow()->MergeTable().At(block.Number());
  auto next = live.begin();
  uint32_t deadNext = dead.NextAtOrAfter(0);
  while (next != live.end() || deadNext != SmallBitSet::kNoMember) {
    const bool takeLive = next != live.end() && (deadNext == SmallBitSet::kNoMember ||
                                                 (*next)->Variable()->Number() < static_cast<int64_t>(deadNext));
    const Point point = takeLive ? Point::Of(*next) : Point::DeadMerge(block);
    // Kept aside because deadNext moves on before the number is used.
    const uint32_t deadNumber = deadNext;
    GoVar* variable = takeLive ? (*next)->Variable() : nullptr;
    if (takeLive) ++next;
    else deadNext = dead.NextAtOrAfter(deadNext + 1);
    if (takeLive ? !IsEligible(variable) : !eligible_.Contains(deadNumber)) continue;
    if (!takeLive) variable = function_.VarTab().At(static_cast<int32_t>(deadNumber));
    const uint32_t number = static_cast<uint32_t>(variable->Number());
    if (asUses) NoteUse(point, number, current);
    else NoteDefinition(point, number, current);
  }
}

void GoVariableShattering::CutChanges(size_t length) {
  // Undone newest first, so that each variable ends at its latest surviving change. If variable 4
  // changed at indices 3 and 9, a cut to length 5 pops 9 and sets its last change back to 3.
  while (changes_.size() > length) {
    lastChange_[changes_.back().variable] = changes_.back().before;
    changes_.pop_back();
  }
}

void GoVariableShattering::JoinToDominatorsPoint(uint32_t variable, Point atDominator, Definitions& current) {
  // A left-out variable had a point at the dominator's end, and the arrays below descend from that
  // one, so there is a current point to look up here.
  const size_t web = WebOf(current.points[variable], variable);
  if (const size_t other = WebOf(atDominator, variable); other != web) MergeWebs(web, other);
}

void GoVariableShattering::NoteMergesBelowDominator(const GoBasicBlock& block, const GoBasicBlock& dominator,
                                                    Definitions& current) {
  const DeadSplit& split = deadSplit_.at(block.Number());
  NoteMerges(block, split.kept, true, current);
  // Only a variable changed since the dominator's end may bring another web: found from the
  // changes since then or from the left-out merges, whichever are fewer (a deep if nest has long
  // paths and few merges, a loop nest many merges and short paths).
  const size_t mark = endOfChanges_.at(dominator.Number());
  // The first change since the mark holds the dominator's point in `previous`. With mark 10 and
  // changes of one variable at 6, 12 and 15, index 15 has 12 before it and fails, while 12 has 6
  // before it and passes. kNoChange is the largest size_t, so it needs its own test.
  auto firstSince = [&](size_t change) { return changes_[change].before == kNoChange || changes_[change].before < mark; };
  if (changes_.size() - mark <= split.left.Count()) {
    for (size_t i = mark; i < changes_.size(); ++i)
      if (firstSince(i) && split.left.Contains(changes_[i].variable))
        JoinToDominatorsPoint(changes_[i].variable, changes_[i].previous, current);
    return;
  }
  for (uint32_t v = split.left.NextAtOrAfter(0); v != SmallBitSet::kNoMember; v = split.left.NextAtOrAfter(v + 1)) {
    size_t change = lastChange_[v];
    // Without a change since the mark, the current point is still the dominator's and there is
    // nothing to join.
    if (change == kNoChange || change < mark) continue;
    while (!firstSince(change)) change = changes_[change].before;
    JoinToDominatorsPoint(v, changes_[change].previous, current);
  }
}

void GoVariableShattering::ProcessBlock(const GoBasicBlock& block, Definitions& current) {
  const GoMergeTable& merges = function_.DataFlow()->MergeTable();
  const auto split = deadSplit_.find(block.Number());
  // Left-out dead merges are not noted as definitions, so the dominator's point stays current
  // through this block.
  NoteMerges(block, split != deadSplit_.end() ? split->second.kept : merges.DeadAt(block.Number()), false, current);
  for (GoRootCvm* root = block.Roots().First(); root; root = block.NextRoot(root)) {
    // Every statement's tree: inline assembly reads and writes its operands too.
    if (root->Kind() == go_enter)
      NoteEntryDefinitions(root, current);
    else if (root->Op1())
      WalkExpr(root->Op1(), current);
  }
  // Taken after the last statement, so it marks the state that blocks further down compare
  // themselves with.
  endOfChanges_[block.Number()] = changes_.size();
  static const SmallBitSet kNone;
  for (auto it = GoSuccessorIterator::Begin(&block, false); const GoBasicBlock* next = it.Current(); it.Next()) {
    const GoBasicBlock* dominator = GoImmediateDominator(next);
    if (dominator == &block) {
      // If the dead merges are 3, 5 and 8, all eligible, and only 5 has a point here, then 3 and 8
      // are kept and 5 is left out.
      const SmallBitSet taken = SmallBitSet::Intersection(merges.DeadAt(next->Number()), eligible_);
      deadSplit_[next->Number()] = DeadSplit{SmallBitSet::Difference(taken, current.defined),
                                             SmallBitSet::Intersection(taken, current.defined)};
      // No dead merges are passed: the kept ones have no point at this end to join, and the
      // left-out ones would only meet their own web.
      NoteMerges(*next, kNone, true, current);
    } else if (dominator && deadSplit_.count(next->Number())) {
      NoteMergesBelowDominator(*next, *dominator, current);
    } else {
      NoteMerges(*next, merges.DeadAt(next->Number()), true, current);
    }
  }
}

void GoVariableShattering::NoteEntryDefinitions(GoCvm* entry, Definitions& current) {
  // All parameters share the entry node's point. Their webs stay distinct because webOf_ is keyed
  // by variable number as well.
  for (GoVar* parameter : function_.Parameters())
    if (IsEligible(parameter)) NoteDefinition(Point::Of(entry), static_cast<uint32_t>(parameter->Number()), current);
}

void GoVariableShattering::WalkExpr(GoExprCvm* tree, Definitions& current) {
  // Post-order: both operands before the node.
  std::vector<std::pair<GoExprCvm*, bool>> work{{tree, false}};
  while (!work.empty()) {
    auto [node, expanded] = work.back();
    work.pop_back();
    if (!expanded) {
      // The node returns to the stack beneath its operands. In x = x + 1 the load of x is thus
      // noted as a use of the old definition before the store becomes the new one.
      work.emplace_back(node, true);
      if (node->Op2()) work.emplace_back(node->Op2(), false);
      if (node->Op1()) work.emplace_back(node->Op1(), false);
      continue;
    }
    const int32_t kind = node->Kind();
    const GoIndExprCvm* access = node->AsIndExpr(go_any_kind);
    if (!access || access->AsCall(go_any_kind)) continue;
    auto number = [](const GoVar* v) { return static_cast<uint32_t>(v->Number()); };
    // The variable addressed by Op2 is handled apart from the one addressed by Op1, which goes
    // through the general path below.
    if (kind == go_dependent_load || kind == go_dependent_load_paired) {
      if (GoVar* value = EligibleAddressed(node->Op2())) {
        partial_.Insert(number(value));
        NoteUse(Point::Of(node), number(value), current);
      }
    }
    GoVar* variable = EligibleAddressed(node->Op1());
    if (!variable) continue;
    // A read-modify-write is noted as a use and not as a definition, because it needs the old
    // value. In x = 1; x += 2; return x, the update and the final load both join the web of the
    // first store.
    if (IsReadModifyWrite(kind) || kind == go_load || kind == go_dependent_load ||
        kind == go_dependent_load_paired) {
      if (GoIsPartialAccessOf(*access, *variable)) partial_.Insert(number(variable));
      else NoteUse(Point::Of(node), number(variable), current);
    } else if (kind == go_store || kind == go_dependent_store) {
      PaType* type = node->Type();
      // A 4-byte store to a 4-byte variable is whole. A 1-byte store to it leaves three old bytes
      // in place, so it joins the reaching web as a use and the variable is kept in one piece.
      const bool whole = node->Op1()->Kind() != go_addr_add && type && variable->Type() &&
                         type->Size() >= variable->Type()->Size();
      if (whole) {
        NoteDefinition(Point::Of(node), number(variable), current);
        if (kind == go_dependent_store) partial_.Insert(number(variable));
      } else {
        partial_.Insert(number(variable));
        NoteUse(Point::Of(node), number(variable), current);
      }
    } else if (kind == go_volatile_use) {
      // Noted as a definition only, so the value reaching this node is not joined to what follows
      // it.
      NoteDefinition(Point::Of(node), number(variable), current);
    } else {
      // Any other access of the variable is one no web describes.
      partial_.Insert(number(variable));
    }
  }
}
