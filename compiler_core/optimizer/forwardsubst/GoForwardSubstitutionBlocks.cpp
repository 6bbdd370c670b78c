// Forward substitution across block boundaries: stores left pending at the end of a block for
// the one successor that reads their variable, the copies at a block's start pushed into
// predecessors that all end with such a store, and pending stores forwarded into the block
// that reads them.
#include "compiler_core/optimizer/forwardsubst/GoForwardSubstitution.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

// Transformation 26 keeps stores to variables that are not local where the source puts them.
constexpr int32_t kKeepNonLocalStores = 26;

// The distinct successors of a block, in the iterator's order.
std::vector<const GoBasicBlock*> SuccessorsOf(const GoBasicBlock& block) {
  std::vector<const GoBasicBlock*> result;
  for (auto it = GoSuccessorIterator::Begin(&block, false); const GoBasicBlock* next = it.Current(); it.Next()) {
    // A branch with both ways leading to one block must count as one successor, since the callers
    // take the size of this list, or the number of readers in it, as the number of different
    // blocks.
    bool seen = false;
    for (const GoBasicBlock* known : result) seen = seen || known == next;
    if (!seen) result.push_back(next);
  }
  return result;
}

// Duplicates are dropped because the pushes rewrite one store per entry; a predecessor listed
// twice would have its store replaced twice.
std::vector<GoBasicBlock*> PredecessorsOf(const GoBasicBlock& block) {
  std::vector<GoBasicBlock*> result;
  for (auto it = GoPredecessorIterator::Begin(&block); GoBasicBlock* previous = it.Current(); it.Next()) {
    bool seen = false;
    for (const GoBasicBlock* known : result) seen = seen || known == previous;
    if (!seen) result.push_back(previous);
  }
  return result;
}

// The load of a variable under the value's conversions, at most one.
const GoExprCvm* UnderOneConversion(const GoExprCvm* value, bool& converts) {
  // Strips a single conversion. Under two, the result is still a conversion, which CopiedLoad then
  // refuses because it is not a load.
  converts = value && value->Kind() == go_convert;
  return converts ? value->Op1() : value;
}

bool ThroughVolatilePointer(const GoIndExprCvm& access) {
  const GoExprCvm* address = access.Op1();
  PaType* pointed = address && address->Type() ? address->Type()->PointedToType() : nullptr;
  return pointed && pointed->IsVolatile();
}

// Whether the block is one root expression between its label and its closing jump.
bool IsSingleExpression(const GoBasicBlock& block) {
  // Conditional jumps, switches and returns make the answer false, as do zero or two expressions.
  // MovablePendingStore relies on this: when the block holds a pending store of its own, that
  // store is then the block's sole expression.
  int32_t expressions = 0;
  for (const GoRootCvm* root = block.Roots().First(); root; root = block.NextRoot(root)) {
    const int32_t kind = root->Kind();
    if (kind == go_root_expr) {
      ++expressions;
    } else if (kind != go_label && kind != go_sync && kind != go_jump) {
      return false;
    }
  }
  return expressions == 1;
}

}  // namespace

// Looks up without creating, so null tells that the walk has not entered the block yet, as with
// the source of a loop's closing branch. The pointer stays valid when facts for other blocks are
// added, since unordered_map does not move its elements.
GoForwardSubstitutionImpl::BlockFacts* GoForwardSubstitutionImpl::Facts(const GoBasicBlock& block) {
  auto found = facts_.find(block.Number());
  return found == facts_.end() ? nullptr : &found->second;
}

// A local whose use flag is clear. The front end keeps no use flag for named variables yet:
// theirs counts as clear, which only changes how far a store moves, never what it computes.
bool GoForwardSubstitutionImpl::MayTrack(uint32_t number) const {
  const GoVar* variable = function_.VarTab().At(static_cast<int32_t>(number));
  return variable && variable->IsLocal() && (variable->Symbol() || !variable->TestFlag());
}

// An entry can go stale in two ways: the store was unlinked, or PushCopy replaced its expression.
// After v = 5 has become x = 5 the statement is still inserted, but it no longer stores v.
bool GoForwardSubstitutionImpl::StillPending(const Pending& entry, uint32_t number) const {
  const GoIndExprCvm* store = entry.store->IsInserted() ? StoreOf(*entry.store) : nullptr;
  return store && store->Variable() && store->Variable()->Number() >= 0 && NumberOf(*store->Variable()) == number;
}

void GoForwardSubstitutionImpl::EnterPending(const GoBasicBlock& block) {
  if (forwardPosition_.empty()) {
    uint32_t position = 0;
    // Numbers the blocks from 0 along the forward chain, once for the function. Meeting a block
    // number again ends the loop, so a chain that came back on itself would still terminate.
    for (const GoBasicBlock* next = function_.Blocks().First(); next; next = next->ForwardNext())
      if (!forwardPosition_.emplace(next->Number(), position++).second) break;
  }
  BlockFacts& facts = facts_[block.Number()];
  const std::vector<GoBasicBlock*> predecessors = PredecessorsOf(block);
  // The first block takes nothing in, even when a branch leads back to it, because control also
  // enters it from outside.
  if (predecessors.empty() || &block == function_.Blocks().First()) return;
  for (const GoBasicBlock* previous : predecessors) {
    // A predecessor that is not walked yet or offers nothing already makes the intersection empty.
    const BlockFacts* known = Facts(*previous);
    if (!known || known->pending.empty()) return;
  }
  // Keeps an entry when the same store arrives over each incoming edge. A store that was carried
  // through both arms of a branch reaches the join as two equal entries and is kept; separate
  // stores of v in the two arms differ in their statement and are left to the pushes.
  for (const auto& [number, entry] : Facts(*predecessors.front())->pending) {
    if (flow_.IsDeadAtEntry(block, number) || !StillPending(entry, number)) continue;
    bool everywhere = true;
    for (size_t i = 1; i < predecessors.size() && everywhere; ++i) {
      const auto& other = Facts(*predecessors[i])->pending;
      const auto same = other.find(number);
      everywhere = same != other.end() && same->second == entry;
    }
    if (everywhere) facts.pending.emplace(number, entry);
  }
}

void GoForwardSubstitutionImpl::OfferPending(const GoBasicBlock& block) {
  BlockFacts& facts = facts_[block.Number()];
  facts.done = true;
  facts.reads = SmallBitSet(anyMemory_ + 1);
  facts.writes = SmallBitSet(anyMemory_ + 1);
  // Collected again from the statements, since the walk may have removed some and changed the
  // reads of others.
  for (const GoRootCvm* root = block.Roots().First(); root; root = block.NextRoot(root))
    if (const GoAccessRecord* record = sets_.Record(*root)) {
      facts.reads.UnionWith(record->reads);
      facts.writes.UnionWith(record->writes);
    }
  facts.singleExpression = IsSingleExpression(block);
  const auto own = forwardPosition_.find(block.Number());
  for (const GoBasicBlock* next : SuccessorsOf(block)) {
    const auto position = forwardPosition_.find(next->Number());
    // A loop's closing branch: a store must not move against the flow.
    if (own == forwardPosition_.end() || position == forwardPosition_.end() || position->second <= own->second) {
      facts.pending.clear();
      return;
    }
  }
  for (auto it = facts.pending.begin(); it != facts.pending.end();) {
    const uint32_t number = it->first;
    const Pending& entry = it->second;
    const GoAccessRecord* stored = StillPending(entry, number) ? sets_.Record(*entry.store) : nullptr;
    // An incoming store may travel on only if the block leaves both the variable and the inputs of
    // its value alone. With v = a + 1 pending, a block that writes a drops the entry, because a +
    // 1 evaluated further on would give another result.
    const bool stays = stored && !facts.reads.Contains(number) && !facts.writes.Contains(number) &&
                       !flow_.IsDeadAtExit(block, number) && entry.clean && stored->reads.Disjoint(facts.writes);
    it = stays ? std::next(it) : facts.pending.erase(it);
  }
  // The block's own stores join after the filter; before it they would be thrown out, since their
  // variables are in facts.writes.
  AddPendingStores(block, facts);
}

// Goes from the block's end upward, so readAfter and writtenAfter describe what lies beneath the
// statement at hand.
void GoForwardSubstitutionImpl::AddPendingStores(const GoBasicBlock& block, BlockFacts& facts) {
  const std::vector<const GoBasicBlock*> successors = SuccessorsOf(block);
  SmallBitSet readAfter(anyMemory_ + 1), writtenAfter(anyMemory_ + 1);
  for (GoRootCvm* root = block.LastRoot(); root; root = block.PrevRoot(root)) {
    const GoAccessRecord* record = sets_.Record(*root);
    if (!record) continue;
    const GoIndExprCvm* store = StoreOf(*root);
    const GoVar* variable = store ? store->Variable() : nullptr;
    // Restricted to whole stores at offset 0, because the entry is keyed by variable number and
    // whoever takes it up treats the value as the complete variable.
    if (variable && variable->Number() >= 0 && NumberOf(*variable) < anyMemory_ &&
        !(record->flags & GoAccessRecord::kOpaque) && !store->IsVolatileAccess() &&
        !GoIsPartialAccessOf(*store, *variable) && store->Offset() == 0) {
      const uint32_t number = NumberOf(*variable);
      const GoBasicBlock* target = nullptr;
      int32_t readers = 0;
      for (const GoBasicBlock* next : successors)
        if (!flow_.IsDeadAtEntry(*next, number)) {
          target = next;
          ++readers;
        }
      // Moving the value on must not lengthen the lives of what it reads by more than it
      // shortens the stored variable's.
      int32_t lengthened = MayTrack(number) ? -1 : 0;
      // A tracked input that would have died in this block lives longer once the value moves on.
      // For v = a + b with v tracked and both inputs dead at exit the sum is -1 + 2 = 1 and the
      // store is refused; with b live anyway it is 0 and the store may move.
      for (uint32_t read : record->reads)
        if (read < anyMemory_ && MayTrack(read) && flow_.IsDeadAtExit(block, read)) ++lengthened;
      // Because a later write in the block rules a store out, the last store of a variable is the
      // one entered. An input overwritten afterwards does not refuse the entry but makes it
      // unclean: it can no longer be evaluated in another block, yet a push may still change its
      // destination in place.
      if (!flow_.IsDeadAtExit(block, number) && !readAfter.Contains(number) && !writtenAfter.Contains(number) &&
          readers == 1 && lengthened <= 0)
        facts.pending[number] = Pending{root, target, record->reads.Disjoint(writtenAfter), block.Loop()};
    }
    // Added after the tests, or the statement would count as touching its own variable.
    readAfter.UnionWith(record->reads);
    writtenAfter.UnionWith(record->writes);
  }
}

// Accepts x = v and x = v under one conversion. PushCopy later reaches the load in a clone along
// the same path, so a shape admitted here has to be reachable there too.
const GoIndExprCvm* GoForwardSubstitutionImpl::CopiedLoad(const GoRootCvm& statement) const {
  const GoIndExprCvm* store = StoreOf(statement);
  if (!store || !store->Variable() || store->IsVolatileAccess()) return nullptr;
  bool converts = false;
  const GoExprCvm* value = UnderOneConversion(store->Op2(), converts);
  if (!value || value->Kind() != go_load) return nullptr;
  const GoIndExprCvm& load = *value->AsIndExpr(go_load);
  if (!load.Variable() || load.Variable()->Number() < 0 || GoIsPartialAccessOf(load, *load.Variable()) ||
      ThroughVolatilePointer(load) || load.IsVolatileAccess())
    return nullptr;
  return &load;
}

GoRootCvm* GoForwardSubstitutionImpl::MovablePendingStore(const GoBasicBlock& previous, uint32_t x, uint32_t v) {
  BlockFacts* facts = Facts(previous);
  // With a second way out, the rewritten store would also run on a path that does not lead to the
  // copied statement.
  if (!facts || SuccessorsOf(previous).size() != 1) return nullptr;
  const auto found = facts->pending.find(v);
  // The map also carries stores handed down from earlier blocks; those are refused, since changing
  // one would affect more than this block's end.
  if (found == facts->pending.end() || !StillPending(found->second, v) || found->second.store->Block() != &previous)
    return nullptr;
  const GoIndExprCvm& pending = *StoreOf(*found->second.store);
  if (ThroughVolatilePointer(pending) || !pending.Op2()) return nullptr;
  // Another read or write of x in the block could conflict with the new store of x. In a
  // single-expression block the sole expression is the pending store itself, and a value such as x
  // + 1 is computed before x is written.
  if (!facts->singleExpression && (facts->reads.Contains(x) || facts->writes.Contains(x))) return nullptr;
  return found->second.store;
}

bool GoForwardSubstitutionImpl::GiveUpCrossForwarded(uint32_t x, uint32_t v) {
  if (!crossForwarded_.Contains(x) && !crossForwarded_.Contains(v)) return false;
  // Recording a variable that was forwarded before is what lets RunBlock ask for another
  // repetition; the caller leaves the statement as it is this time.
  givenUp_.Insert(crossForwarded_.Contains(x) ? x : v);
  return true;
}

// x = v at a block's start, where every predecessor ends with its own pending store into v:
// the predecessors store into x instead.
bool GoForwardSubstitutionImpl::PushCopy(Receiver& receiver) {
  GoRootCvm& statement = *receiver.statement;
  const GoIndExprCvm* store = StoreOf(statement);
  const GoIndExprCvm* load = CopiedLoad(statement);
  if (!store || !load || receiver.record->writes.Count() != 1) return false;
  const GoVar& target = *store->Variable();
  if (target.Number() < 0 || !receiver.record->writes.Contains(NumberOf(target))) return false;
  if (!target.IsLocal() && function_.Settings().IsEnabled(kKeepNonLocalStores)) return false;
  const uint32_t x = NumberOf(target), v = NumberOf(*load->Variable());
  // The statement must read v alone, and v must have survived as a candidate up to the label, so
  // the value read is the one that enters the block and nothing later needs it. No statement in
  // between may touch x, as it would otherwise see the new value too early or overwrite it.
  if (!receiver.record->reads.Equals(receiver.candidates) || receiver.candidates.Count() != 1 ||
      !receiver.candidates.Contains(v) || receiver.readSince.Contains(v) || receiver.readSince.Contains(x) ||
      receiver.writtenSince.Contains(x))
    return false;
  if (GiveUpCrossForwarded(x, v)) return false;
  bool converts = false;
  UnderOneConversion(store->Op2(), converts);
  const std::vector<GoBasicBlock*> predecessors = PredecessorsOf(*statement.Block());
  if (predecessors.empty()) return false;
  std::vector<GoRootCvm*> stores;
  // The predecessors are all checked before the first one is changed. A single refusal therefore
  // leaves the function untouched, with no path on which x would be stored twice or not at all.
  for (GoBasicBlock* previous : predecessors) {
    GoRootCvm* pending = MovablePendingStore(*previous, x, v);
    const GoExprCvm* value = pending ? StoreOf(*pending)->Op2() : nullptr;
    // Under a conversion only constants are taken: v = 5 turns x = (T)v into x = (T)5. Without one
    // the value needs the type of the load it replaces.
    if (!value || (converts ? !value->AsConst() : !GoSameType(value->Type(), load->Type()))) return false;
    stores.push_back(pending);
  }
  for (size_t i = 0; i < predecessors.size(); ++i) {
    // The cloned copy gets the predecessor's value in place of its load of v, then takes over the
    // root expression that stored v. The value is thus evaluated where it was before, and only the
    // destination changes.
    GoExprCvm* copy = store->Clone(maker_);
    GoExprCvm* copiedLoad = converts ? copy->Op2()->Op1() : copy->Op2();
    GoExprCvm* value = StoreOf(*stores[i])->Op2()->Clone(maker_);
    discarded_.push_back(copiedLoad->ReplaceWith(value));
    discarded_.push_back(stores[i]->Op1()->ReplaceWith(copy));
    // The facts were gathered before this change. Dropping v and adding x keeps them true for a
    // later push that looks at the same predecessor.
    BlockFacts& facts = *Facts(*predecessors[i]);
    facts.pending.erase(v);
    facts.writes.Insert(x);
  }
  forwarded_.Insert(x);
  crossForwarded_.Insert(x);
  // A store of x that came in pending is overtaken by the new stores at the ends of the
  // predecessors.
  Facts(*statement.Block())->pending.erase(x);
  Delete(statement);
  return true;
}

// A store pending from the predecessors that the block's statement reads.
bool GoForwardSubstitutionImpl::ForwardIncoming(Receiver& receiver) {
  const GoBasicBlock& block = *receiver.statement->Block();
  BlockFacts* facts = Facts(block);
  if (!facts) return false;
  bool any = false;
  for (auto it = facts->pending.begin(); it != facts->pending.end();) {
    const uint32_t number = it->first;
    const Pending entry = it->second;
    // The block must be the recorded target or stand in the ancestor relation to it. The loops
    // must match as well: a store from before a loop, forwarded into its body, would be evaluated
    // again in each round.
    const bool reaches = entry.target == &block || GoBasicBlock::IsAncestorOf(&block, entry.target);
    if (reaches && entry.loop == block.Loop() && receiver.candidates.Contains(number) && entry.clean &&
        StillPending(entry, number) && Forward(receiver, *entry.store, true)) {
      it = facts->pending.erase(it);
      any = true;
    } else {
      ++it;
    }
  }
  return any;
}

// The load of v under the conversions of a bit insertion's value operand (v << e or v).
const GoIndExprCvm* GoForwardSubstitutionImpl::InsertedLoad(const GoIndExprCvm& store, int32_t& bit) {
  // Matches one fixed shape, with the kept bits on the left of the or and the masks as right
  // operands. For bit 3 that is x = (x & ~8) | ((v << 3) & 8): the set bit, the clear bit and the
  // shift count all have to be 3.
  const GoExprCvm* value = store.Op2();
  if (!value || value->Kind() != go_or || !value->Op1() || !value->Op2()) return nullptr;
  const GoExprCvm* keep = value->Op1();
  const GoExprCvm* insert = value->Op2();
  if (keep->Kind() != go_and || insert->Kind() != go_and || !keep->Op2() || !insert->Op2()) return nullptr;
  const GoConstCvm* cleared = keep->Op2()->AsConst();
  const GoConstCvm* set = insert->Op2()->AsConst();
  const GoExprCvm* old = keep->Op1();
  // The kept bits must come from the very place being stored to, so the two addresses are
  // compared.
  if (!cleared || !set || !old || old->Kind() != go_load || !old->Op1() || old->Op1()->Compare(store.Op1()) != 0)
    return nullptr;
  bit = set->SingleSetBit();
  if (bit < 0 || cleared->SingleClearBit() != bit) return nullptr;
  const GoExprCvm* shifted = insert->Op1();
  if (shifted && shifted->Kind() == go_shl) {
    const GoConstCvm* count = shifted->Op2() ? shifted->Op2()->AsConst() : nullptr;
    if (!count || count->Value64() != bit) return nullptr;
    shifted = shifted->Op1();
  } else if (bit != 0) {
    // A missing shift is right for bit 0 alone, as in (x & ~1) | (v & 1).
    return nullptr;
  }
  while (shifted && shifted->Kind() == go_convert) shifted = shifted->Op1();
  // Conversions between the shift and the load have been stripped, however many there were.
  if (!shifted || shifted->Kind() != go_load) return nullptr;
  const GoIndExprCvm& load = *shifted->AsIndExpr(go_load);
  if (!load.Variable() || load.Variable()->Number() < 0 || GoIsPartialAccessOf(load, *load.Variable()) ||
      load.IsVolatileAccess())
    return nullptr;
  return &load;
}

// x = (x & ~m) | ((v << e) & m) at a block's start, where every predecessor ends with its own
// pending store of a constant into v: each predecessor inserts its constant itself.
bool GoForwardSubstitutionImpl::PushBitInsertion(Receiver& receiver) {
  GoRootCvm& statement = *receiver.statement;
  const GoIndExprCvm* store = StoreOf(statement);
  int32_t bit = -1;
  const GoIndExprCvm* load = store ? InsertedLoad(*store, bit) : nullptr;
  if (!load || !store->Variable() || store->Variable()->Number() < 0 || store->IsVolatileAccess()) return false;
  const GoVar& target = *store->Variable();
  if (!target.IsLocal() && function_.Settings().IsEnabled(kKeepNonLocalStores)) return false;
  const uint32_t x = NumberOf(target), v = NumberOf(*load->Variable());
  // Here the statement reads two variables, x for the kept bits and v for the new one, and both
  // must still be candidates at the label. StartCandidates makes x one although the statement's
  // own store leaves it live below.
  if (x == v || receiver.record->writes.Count() != 1 || !receiver.record->writes.Contains(x) ||
      !receiver.record->reads.Equals(receiver.candidates) || receiver.candidates.Count() != 2 ||
      !receiver.candidates.Contains(x) || !receiver.candidates.Contains(v) || receiver.readSince.Contains(x) ||
      receiver.writtenSince.Contains(x) || receiver.readSince.Contains(v))
    return false;
  if (GiveUpCrossForwarded(x, v)) return false;
  const std::vector<GoBasicBlock*> predecessors = PredecessorsOf(*statement.Block());
  if (predecessors.empty()) return false;
  std::vector<GoRootCvm*> stores;
  for (GoBasicBlock* previous : predecessors) {
    GoRootCvm* pending = MovablePendingStore(*previous, x, v);
    // Demanding constants means the insertion in the predecessor depends on nothing but x. With v
    // = 1 and bit 3 it becomes x = (x & ~8) | ((1 << 3) & 8).
    if (!pending || !StoreOf(*pending)->Op2()->AsConst()) return false;
    stores.push_back(pending);
  }
  for (size_t i = 0; i < predecessors.size(); ++i) {
    GoRootCvm* copy = maker_.MakeRootExpr(statement.Op1()->Clone(maker_));
    int32_t same = -1;
    // Runs the match on the clone to find its own load of v. The clone has the shape that matched
    // above, so the result is not null, and the bit it reports is not needed again.
    auto* inserted = const_cast<GoIndExprCvm*>(InsertedLoad(*StoreOf(*copy), same));
    discarded_.push_back(inserted->ReplaceWith(StoreOf(*stores[i])->Op2()->Clone(maker_)));
    // The old store serves as the anchor, so it has to stay linked until the new statement is in
    // place.
    copy->InsertAfter(stores[i]);
    BlockFacts& facts = *Facts(*predecessors[i]);
    facts.pending.erase(v);
    // Unlike a pushed copy, the insertion also reads the old x, so x enters both sets.
    facts.reads.Insert(x);
    facts.writes.Insert(x);
    Delete(*stores[i]);
  }
  crossForwarded_.Insert(x);
  Delete(statement);
  return true;
}
