// The contents of the variables along the value-numbering walk: block entry, loads, stores
// and kills.
#include "compiler_core/optimizer/valuenumber/GoVariableContentTable.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/dataflow/GoBlockCollectors.h"
#include "compiler_core/optimizer/dataflow/GoAliasInfo.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoSwitchTable.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/valuenumber/GoInitializerExplorer.h"
#include "compiler_core/optimizer/valuenumber/GoJumpShapes.h"
#include "compiler_core/optimizer/valuenumber/ValueNumberDictionary.h"
#include "compiler_core/parser/tqf_specific/initializer/PaInitializer.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/SmallBitSet.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <algorithm>
#include <cstdint>

namespace {

// A statement after which control only leaves the block: syncs and plain jumps.
bool OnlyJumpsFollow(const GoRootCvm* root) {
  const GoBasicBlock* block = root->Block();
  // The scan starts behind `root`, so `root` itself may be of any kind, and a statement that ends
  // its block passes.
  for (const GoRootCvm* next = block->NextRoot(root); next; next = block->NextRoot(next))
    if (next->Kind() != go_sync && next->Kind() != go_jump) return false;
  return true;
}

// The test x == c that holds on the way from `user` to `label`, or null.
const GoCmpCvm* EdgeEquality(const GoRootCvm* user, const GoRootCvm* label) {
  // Example: a block ends in "jump if true x == 5 to A; jump B". Reached from the first jump, A
  // gets the test, as taken and jump_if_true make `onTrue` true and the kind is go_eq. B is
  // reached from the plain jump, so the conditional jump before it was not taken, `onTrue` is
  // false, and a test would be answered only for x != 5.
  const GoJumpCvm* jump = user->AsJump(go_any_kind);
  if (!jump) return nullptr;
  bool taken = true;
  if (jump->Kind() == go_jump) {
    const GoRootCvm* previous = GoStatementBefore(user);
    jump = previous ? previous->AsJump(go_any_kind) : nullptr;
    // When both jumps go to one label, arriving there tells nothing about the test's outcome.
    if (!jump || jump->Kind() == go_jump || jump->Target() == label) return nullptr;
    taken = false;
  } else if (jump->Target() != label) {
    return nullptr;
  }
  const GoCmpCvm* test = jump->Expr() ? jump->Expr()->AsCmp(go_any_kind) : nullptr;
  if (!test) return nullptr;
  // The compare came out true when a jump_if_true was taken or a jump_if_false was not. An
  // equality then needs go_eq on the true side and go_ne on the false side.
  const bool onTrue = (jump->Kind() == go_jump_if_true) == taken;
  return test->Kind() == (onTrue ? go_eq : go_ne) ? test : nullptr;
}

}  // namespace

GoVariableContentTable::GoVariableContentTable(GoFunction& function, ValueNumberDictionary& dictionary)
    : function_(function), dictionary_(dictionary) {}

GoVariableContentTable::~GoVariableContentTable() = default;

// Every lookup and update of the table by place goes through this test first, since PlaceOf
// answers a place for any access. An access through a pointer or at a computed address qualifies
// only once its address has a number: 0 stands for none, and two unnumbered addresses would
// otherwise share one place.
bool GoVariableContentTable::IsTracked(const GoIndExprCvm& access) const {
  if ((access.Kind() != go_load && access.Kind() != go_store) || access.IsVolatileAccess()) return false;
  if (!access.Variable())
    return access.AccessSize() == 0 && access.Type()->AsScalar() && std::get<2>(PlaceOf(access)) != 0;
  // Only the data flow's variables: a kill names no other.
  if (access.VariableNumber() < 0 || access.VariableNumber() >= function_.VarTab().LiveCount()) return false;
  if (access.IsWholeVariable()) return true;
  // A part: a scalar inside the variable, not a bit-field.
  if (access.AccessSize() != 0 || !access.Type()->AsScalar()) return false;
  if (!access.HasOffset()) return dictionary_.NumberOf(access.Op1()) != 0;
  // The sum is made in 64 bits, so that an offset near the top of its range cannot wrap round and
  // pass as inside the variable.
  return access.Offset() >= 0 &&
         static_cast<uint64_t>(access.Offset()) + access.Type()->Size() <= access.Variable()->Type()->Size();
}

// A place is (variable, offset, address number) in one of three forms: (-1, step, base) through a
// pointer, (v, 0, address) in a variable at a computed address, and (v, offset, 0) at a known
// offset. With p numbered 12, a load through p + 8 gives (-1, 8, 12), while p + 40000 is past the
// limit and gives (-1, 0, number of the whole sum).
GoVariableContentTable::Place GoVariableContentTable::PlaceOf(const GoIndExprCvm& access) const {
  const GoExprCvm* address = access.Op1();
  if (!access.Variable()) {
    // Base plus a small constant: the parts of one object through one pointer.
    const GoConstCvm* step = address->Kind() == go_addr_add ? address->Op2()->AsConst() : nullptr;
    if (step) {
      const SsValue& value = step->ValueStorage();
      // The constant is kept as two 32-bit words; joined and read as signed, they let a negative
      // step such as p - 4 become offset -4.
      const int64_t offset =
          static_cast<int64_t>((static_cast<uint64_t>(value.ToValue(1)) << 32) | value.ToValue(0));
      if (offset >= -32768 && offset <= 32767)
        return {-1, static_cast<int32_t>(offset), dictionary_.NumberOf(address->Op1())};
    }
    return {-1, 0, dictionary_.NumberOf(address)};
  }
  if (!access.HasOffset()) return {access.VariableNumber(), 0, dictionary_.NumberOf(address)};
  return {access.VariableNumber(), access.Offset(), 0};
}

// Collects one use per edge into the block, so a switch with two cases going to this label counts
// twice. Answers false as soon as one way in cannot be accounted for; `uses` may then be partly
// filled and must not be used.
bool GoVariableContentTable::Predecessors(const GoBasicBlock* block, std::vector<const GoUseDef*>& uses) const {
  if (block == function_.Blocks().First()) return false;
  const GoRootCvm* first = block->Roots().First();
  const GoLabelCvm* label = first ? first->AsLabel() : nullptr;
  if (!label) return false;
  for (GoLinkIterator links(&label->Uses()); GoLink* link = links.Current(); links.Next()) {
    const GoUseDef* use = static_cast<GoUseDef*>(link);
    const GoCvm* user = use->User();
    const GoRootCvm* root = user ? user->AsRoot(go_any_kind) : nullptr;
    if (!root || !root->Block() || root->Block() == block) return false;
    const int32_t kind = root->Kind();
    if (kind != go_jump && kind != go_jump_if_true && kind != go_jump_if_false && kind != go_switch) return false;
    const size_t from = static_cast<size_t>(root->Block()->Number());
    // The state kept for a predecessor is the one at its end. It describes the edge only when that
    // block has been walked already and nothing after the jump could have changed it. A loop
    // header entered before its latch was walked therefore fails here, and the block starts with
    // nothing known.
    if (from >= ends_.size() || !ends_[from] || !OnlyJumpsFollow(root)) return false;
    uses.push_back(use);
  }
  return !uses.empty();
}

// Must run before the block's statements are numbered, and LeaveBlock after them, as later blocks
// read the states left in `ends_`. Returning early leaves the table empty, which means that
// nothing is known, not that anything is wrong.
void GoVariableContentTable::EnterBlock(const GoBasicBlock* block) {
  current_.clear();
  block_ = block;
  killedAll_ = false;
  if (written_) written_->Clear();
  std::vector<const GoUseDef*> uses;
  if (!Predecessors(block, uses)) return;
  auto end = [&](const GoUseDef* use) -> const State& { return *ends_[static_cast<size_t>(use->User()->Block()->Number())]; };
  const State& first = end(uses[0]);
  // Only places that the first predecessor knows are looked at, as a place must be known at the
  // end of all of them to survive. Ends with #7 and #7 give #7; ends with #7 and #9 give a merged
  // number for a place at a known offset of a variable, and nothing for a place with an address
  // number.
  for (const auto& [place, content] : first) {
    // A variable every predecessor holds a value of, not one value: the value it comes in with
    // gets a number of its own.
    bool same = true, merged = std::get<0>(place) >= 0 && std::get<2>(place) == 0;
    for (size_t i = 1; i < uses.size() && (same || merged); ++i) {
      const State& other = end(uses[i]);
      auto there = other.find(place);
      if (there == other.end() || there->second.type != content.type) {
        same = merged = false;
        break;
      }
      same = same && there->second.number == content.number;
    }
    if (same) {
      // `first` is walked in key order, so each new entry belongs at the end and the hint saves
      // the search.
      current_.emplace_hint(current_.end(), place, content);
    } else if (merged) {
      // A 0 means that no number may be given, and the place stays unknown.
      if (const uint32_t number = MergedNumber(block, place, content.type)) {
        current_.emplace_hint(current_.end(), place, Content{number, content.type});
        entryValues_[number] = EntryValue{block->Number(), place, content.type};
      }
    }
  }
  // A test says something about the block's entry only when its edge is the single way in. It runs
  // last so that the constant replaces the number taken over from the predecessor.
  if (uses.size() == 1) Refine(block, *uses[0]);
}

// Answers the number of the merge definition when the variable has one here, so that the content
// and the definition agree. The caller has made sure that `place` names a variable and carries no
// address number.
uint32_t GoVariableContentTable::MergedNumber(const GoBasicBlock* block, const Place& place, PaType* type) {
  const auto [variable, offset, address] = place;
  const GoVar* whole = function_.VarTab().At(variable);
  GoDataFlowImpl* dataFlow = function_.DataFlow();
  const GoBasicBlock* dominator = GoImmediateDominator(block);
  // Only a whole variable has a merge definition; its parts, and a function without trees, get
  // a number of their own.
  if (!dataFlow || !dominator || offset != 0 || !type->Unqualified()->IsSame(whole->Type()->Unqualified()))
    return dictionary_.NewNumber();
  const std::vector<GoPhiCvm*>& phis = dataFlow->MergeTable().At(block->Number());
  // The search relies on the merge definitions of a block being sorted by variable number.
  auto phi = std::lower_bound(phis.begin(), phis.end(), variable,
                              [](const GoPhiCvm* at, int32_t number) { return at->VariableNumber() < number; });
  if (phi != phis.end() && (*phi)->VariableNumber() == variable && (*phi)->Block() == block)
    return dictionary_.Lookup((*phi)->Op1());
  // Dead here: what a load reads after a new definition.
  if (dataFlow->MergeTable().DeadAt(block->Number()).Contains(static_cast<uint32_t>(variable))) return 0;
  // Predecessors may disagree on a variable nothing between writes: each read it afresh.
  if (!WrittenOnTheWay(dominator, block).Contains(static_cast<uint32_t>(variable))) return dictionary_.NewNumber();
  // Left over is a variable that is written on the way, is not listed as dead and still has no
  // merge definition, so the data flow's tables contradict each other.
  GoInternalError("GoVariableContentTable::MergedNumber", "phi can't be zero");
}

// Called for a block with one way in. Nothing but jumps stands between the test and the entry, so
// what the test found out about the variable still holds.
void GoVariableContentTable::Refine(const GoBasicBlock* block, const GoUseDef& use) {
  const GoRootCvm* user = use.User()->AsRoot(go_any_kind);
  if (const GoSwitchCvm* selector = user->AsSwitch()) {
    RefineBySwitch(*selector, use);
    return;
  }
  const GoCmpCvm* test = EdgeEquality(user, block->Roots().First());
  if (!test) return;
  const GoIndExprCvm* load = test->Op1()->AsIndExpr(go_load);
  GoConstCvm* constant = const_cast<GoCmpCvm*>(test)->Op2()->AsConst();
  // Integers only: a floating-point compare finds -0.0 equal to 0.0, so equality there does not
  // mean the same value. The types must match too, because a content is found again only by a load
  // of the same type.
  if (!load || !constant || !IsTracked(*load) || !GoIsIntegerType(load->Type()) || constant->Type() != load->Type())
    return;
  current_[PlaceOf(*load)] = Content{dictionary_.Lookup(constant), load->Type()};
}

void GoVariableContentTable::RefineBySwitch(const GoSwitchCvm& selector, const GoUseDef& use) {
  const GoIndExprCvm* load = selector.Expr() ? selector.Expr()->AsIndExpr(go_load) : nullptr;
  if (!load || !IsTracked(*load) || !GoIsIntegerType(load->Type())) return;
  const GoSwitchTable& table = *selector.Table();
  for (const GoCaseLabel* label = table.FirstCaseLabel(); label; label = table.NextCaseLabel(label)) {
    // The case is recognised by the identity of its link, not by its target, as several cases may
    // share a label. A use that is no case's link, as on a way out that matches no value, teaches
    // nothing.
    if (&label->TargetLink() != &use) continue;
    if (label->Value().Type() != load->Type()->SsType()) return;
    // The constant is made for this record and stands in no statement, so Keep holds on to it.
    const uint32_t number = Keep(function_.SimpleMaker().CreateConst(label->Value(), load->Type()));
    current_[PlaceOf(*load)] = Content{number, load->Type()};
    return;
  }
}

void GoVariableContentTable::LeaveBlock(const GoBasicBlock* block) {
  const size_t number = static_cast<size_t>(block->Number());
  if (number >= ends_.size()) ends_.resize(number + 1);
  // The state is moved, not copied, which is why `current_` is cleared again before its next use.
  ends_[number] = std::make_unique<State>(std::move(current_));
  current_.clear();
  // Without a block LoadNumber neither inherits a value nor records one as an entry value.
  block_ = nullptr;
}

// Answers 0 for everything that is not known: an untracked access, a block not walked yet, a place
// without content or a content of another type.
uint32_t GoVariableContentTable::NumberAt(const GoIndExprCvm& access, const GoBasicBlock* block) const {
  const size_t number = static_cast<size_t>(block->Number());
  if (!IsTracked(access) || number >= ends_.size() || !ends_[number]) return 0;
  auto place = ends_[number]->find(PlaceOf(access));
  return place != ends_[number]->end() && place->second.type == access.Type() ? place->second.number : 0;
}

// The way back from a number made at a block's entry to what each edge brings in, one pair per
// edge. On null `inputs` may already hold some pairs.
const GoBasicBlock* GoVariableContentTable::EntryInputs(uint32_t number, const PaType* type,
                                                        std::vector<std::pair<const GoBasicBlock*, uint32_t>>& inputs) const {
  auto entry = entryValues_.find(number);
  if (entry == entryValues_.end() || entry->second.type != type) return nullptr;
  const GoBasicBlock* block = function_.Blocks().ByNumber(entry->second.block);
  std::vector<const GoUseDef*> uses;
  // The predecessors are asked for again instead of being remembered: a loop header whose latch
  // had not been walked at its entry can have all its ends by now.
  if (!block || !Predecessors(block, uses)) return nullptr;
  for (const GoUseDef* use : uses) {
    const GoBasicBlock* from = use->User()->Block();
    const State& end = *ends_[static_cast<size_t>(from->Number())];
    auto place = end.find(entry->second.place);
    if (place == end.end() || place->second.type != type) return nullptr;
    inputs.emplace_back(from, place->second.number);
  }
  return block;
}

// Appends a number per edge, repeats included, and only when this answers true do they cover all
// ways in. Inputs #4 (constant 1) and #6 (constant 2) give {4, 6}; one input without a constant
// gives false.
bool GoVariableContentTable::EntryCandidates(uint32_t number, const PaType* type,
                                             std::vector<uint32_t>& constants) const {
  std::vector<std::pair<const GoBasicBlock*, uint32_t>> inputs;
  if (!EntryInputs(number, type, inputs)) return false;
  for (auto [from, value] : inputs) {
    if (!dictionary_.ConstantOf(value)) return false;
    constants.push_back(value);
  }
  return true;
}

// A first load enters its number in the table, so a second load of the place gets the same one
// until a write removes it.
uint32_t GoVariableContentTable::LoadNumber(const GoIndExprCvm& load) {
  // An untracked load leaves no entry, so two volatile loads get two numbers and are not merged.
  if (!IsTracked(load)) return InitialNumber(load);
  auto [place, added] = current_.try_emplace(PlaceOf(load), Content{0, load.Type()});
  if (!added && place->second.type == load.Type()) return place->second.number;
  // Reached for a new place and for one held with another type, such as an int read as a float;
  // the later type takes the place over.
  place->second = Content{InitialNumber(load), load.Type()};
  // Nothing in the block wrote the variable yet: the value read is the one it came in with.
  const int32_t variable = load.VariableNumber();
  // A missing entry alone does not prove that the variable is untouched, as a write may have
  // removed it. `killedAll_` and `written_` tell the two apart. A known constant is better than
  // any inherited number and is kept, and an inherited 0 falls through to the number made above.
  if (inheritance_ && added && block_ && !killedAll_ && variable >= 0 &&
      !(written_ && written_->Contains(static_cast<uint32_t>(variable))) && !dictionary_.ConstantOf(place->second.number))
    if (const uint32_t inherited = Inherited(place->first, load.Type(), block_)) return place->second.number = inherited;
  if (added && block_ && !killedAll_ && load.IsWholeVariable() && variable >= 0 &&
      !(written_ && written_->Contains(static_cast<uint32_t>(variable))) && !dictionary_.ConstantOf(place->second.number))
    entryValues_[place->second.number] = EntryValue{block_->Number(), place->first, load.Type()};
  return place->second.number;
}

// The number of a value nothing is known about yet: that of the constant in a read-only
// initializer, or else a new one that equals no other.
uint32_t GoVariableContentTable::InitialNumber(const GoIndExprCvm& load) {
  const GoVar* variable = load.Variable();
  // A part reads its whole's initializer where the part lies in the whole.
  const GoVar::Sub* part = variable ? variable->AsSub() : nullptr;
  PaSymbol* symbol = variable && (part || !variable->EnclosingVariable()) ? variable->Symbol() : nullptr;
  PaVariableSymbol* data = symbol ? symbol->AsVariableSymbol() : nullptr;
  // A weak definition may give way to another unit's, with another value.
  const bool readOnly = data && data->IsConstantObject() && data->HasInitializer() && !symbol->IsWeak();
  // The initializer is that of the whole, so the part's own offset is added: a load at 4 in a part
  // that starts at 8 reads offset 12.
  const int64_t offset = int64_t{load.Offset()} + (part ? part->Offset() : 0);
  if (!readOnly || load.Kind() != go_load || load.IsVolatileAccess() || !load.HasOffset() || offset < 0 ||
      load.AccessSize() != 0 || !load.Type()->AsScalar())
    return dictionary_.NewNumber();
  GoInitializerExplorer explorer(static_cast<uint32_t>(offset), load.Type(), function_.SimpleMaker());
  data->Initializer()->TraverseBasicTypes(explorer);
  GoExprCvm* value = explorer.Result();
  if (GoConstCvm* constant = value ? value->AsConst() : nullptr) return Keep(constant);
  // The explorer's result belongs to this method; a constant is handed to Keep, anything else ends
  // here.
  delete value;
  return dictionary_.NewNumber();
}

// Takes over the node, so the caller must not delete it or put it into a tree.
uint32_t GoVariableContentTable::Keep(GoConstCvm* constant) {
  constants_.emplace_back(constant);
  return dictionary_.Lookup(constant);
}

bool GoVariableContentTable::Holds(const GoIndExprCvm& store, uint32_t number) const {
  // A store through a pointer is never found redundant: it stays, whatever is known.
  if (!store.Variable() || !IsTracked(store)) return false;
  auto place = current_.find(PlaceOf(store));
  // The type counts as well as the number: a store of the same number with another type does not
  // pass as redundant.
  return place != current_.end() && place->second == Content{number, store.Type()};
}

// Removes whatever the node may overwrite, and notes the written variables for the rest of the
// block. It records no new value, which is left to Write.
void GoVariableContentTable::Kill(const GoIndExprCvm& node) {
  GoDataFlowImpl* dataFlow = function_.DataFlow();
  if (!dataFlow) {
    KillAll();
    return;
  }
  // The data flow's variables are the live ones, numbered below their count; a write it
  // cannot name ends everything known.
  const int32_t universe = function_.VarTab().LiveCount();
  if (node.VariableNumber() >= universe) {
    KillAll();
    return;
  }
  SmallBitSet read, write;
  GoNodeAccesses(node, *dataFlow, static_cast<uint32_t>(universe), read, write);
  if (!written_) written_ = std::make_unique<SmallBitSet>();
  // `written_` grows until the next EnterBlock. LoadNumber reads it to tell whether a variable
  // still has the value it came in with.
  written_->UnionWith(write);
  if (node.VariableNumber() >= 0) written_->Insert(static_cast<uint32_t>(node.VariableNumber()));
  // A tracked store writes its own bytes only; any other write to a variable may write all of it.
  const bool exact = node.Kind() == go_store && IsTracked(node);
  // For an exact store to x at bytes 4 to 7, the content of x at bytes 0 to 3 survives. The loop
  // below must then spare x, as the write set names whole variables and would drop that part too.
  if (exact)
    ForgetOverlapped(node);
  else if (node.VariableNumber() >= 0)
    Forget(node.VariableNumber());
  // What pointers read changes with any write but a store to a variable no pointer reaches.
  bool pointersRead = node.Variable() ? ReachedThroughPointers(*node.Variable()) : !exact;
  for (auto it = current_.begin(); it != current_.end();) {
    const int32_t variable = std::get<0>(it->first);
    const bool written = variable >= 0 && write.Contains(static_cast<uint32_t>(variable)) &&
                         !(exact && variable == node.VariableNumber());
    // A store through a pointer has placed what it writes through pointers already.
    if (written && node.Variable())
      pointersRead = pointersRead || PointerReachable().Contains(static_cast<uint32_t>(variable));
    it = written ? current_.erase(it) : std::next(it);
  }
  // Pointer places carry no variable, so the loop above cannot match them with the write set; they
  // go together.
  if (pointersRead) Forget(-1);
}

bool GoVariableContentTable::ReachedThroughPointers(const GoVar& variable) {
  // A pointer that can only hold the address of a local reads the local's tied memory, while
  // the alias answers need not count the local itself as exposed.
  SmallBitSet storage = GoStorageOf(variable);
  function_.DataFlow()->AliasInfo().AddTiedMemory(storage);
  return !storage.Disjoint(PointerReachable());
}

// Built on the first call and reused, since every kill of a named variable asks for it.
const SmallBitSet& GoVariableContentTable::PointerReachable() {
  if (!pointerReachable_) {
    const GoAliasInfo& alias = function_.DataFlow()->AliasInfo();
    pointerReachable_ = std::make_unique<SmallBitSet>(SmallBitSet::Union(alias.AddressExposed(), alias.Observable()));
    pointerReachable_->UnionWith(alias.VariableSet());
    pointerReachable_->UnionWith(alias.Special());
  }
  return *pointerReachable_;
}

// Places sort by variable first, so one variable's entries are neighbours, from the lowest offset
// up to the first key of the next variable. With -1 the range ends before variable 0 and covers
// all places reached through pointers.
void GoVariableContentTable::Forget(int32_t variable) {
  auto first = current_.lower_bound({variable, INT32_MIN, 0});
  auto last = current_.lower_bound({variable + 1, INT32_MIN, 0});
  current_.erase(first, last);
}

// Byte ranges are half open. A store of 4 bytes at offset 4 covers [4, 8): it drops contents at
// [0, 8) and [6, 8) and keeps [0, 4) and [8, 12). Through a pointer that comparison means
// something only for the same base number, so contents under other bases are dropped.
void GoVariableContentTable::ForgetOverlapped(const GoIndExprCvm& store) {
  const auto [variable, begin, address] = PlaceOf(store);
  const int64_t end = begin + static_cast<int64_t>(store.Type()->Size());
  auto last = current_.lower_bound({variable + 1, INT32_MIN, 0});
  for (auto it = current_.lower_bound({variable, INT32_MIN, 0}); it != last;) {
    const auto [ignored, from, at] = it->first;
    const int64_t to = from + static_cast<int64_t>(it->second.type->Size());
    // Through a pointer, another base may be the same object; in a variable, a part at a numbered
    // address may be any part.
    const bool written = variable < 0 ? at != address || (from < end && begin < to)
                                      : address != 0 || at != 0 || (from < end && begin < to);
    it = written ? current_.erase(it) : std::next(it);
  }
}

void GoVariableContentTable::Write(const GoIndExprCvm& node, uint32_t number) {
  // The kill has to come first: it removes what overlaps the stored place and would take the new
  // content with it.
  Kill(node);
  // A value without a number, or a node that is no tracked store, only kills, and the place stays
  // unknown until the next load.
  if (node.Kind() == go_store && IsTracked(node) && number != 0) current_[PlaceOf(node)] = Content{number, node.Type()};
}
