// Pointer-add rewriting: where some offsets from one base lie beyond what indexed addressing
// accepts, an access at base + 14 beside one at base + 10 becomes (base + 10) + 4, the inner
// sum numbered as the existing base + 10 so that the two share it as a CSE candidate while the
// rest stays within the accepted offsets. Constant addresses of one type code are treated the
// same way when the target asks for it. The shared bases are remembered: the CSE controller
// asks about them through the node query.
#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/gcse/GoGcseImpl.h"
#include "compiler_core/optimizer/gcse/GoGcseWalk.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <utility>
#include <vector>

namespace {

// Gathers address nodes while expressions are walked, then rewrites them in one go:
// CollectAddressCandidates fills one map by the value number of the base and another by type code,
// and RewriteAddPtrExpressions works through both and empties them. Within a group, sorted offsets
// are cut into runs, each with an anchor that the later members are expressed against. Replaced
// nodes are kept in detachedNodes_, changed_ records that the IR differs, and rewrittenBases_
// holds the value numbers that IsTrackedNode looks up. Collection has to be complete before the
// rewriting, since anchors are chosen from the whole group.
int32_t ParentKind(const GoExprCvm* node) {
  const GoCvm* parent = node->Parent();
  return parent ? parent->Kind() : -1;
}

// Relies on the comparison kinds standing together in the enumeration, from go_gt to go_ne.
bool IsCompareKind(int32_t kind) { return kind >= go_gt && kind <= go_ne; }

// The constant second operand of an addition, as the 32 bits the entries hold.
const GoConstCvm* ConstantOffset(const GoExprCvm* sum) {
  const GoExprCvm* offset = sum->Op2();
  return offset ? offset->AsConst() : nullptr;
}

// Offsets are unsigned from here on: -2 becomes 4294967294 and compares above every small positive
// offset.
uint32_t Low32(const GoConstCvm& constant) { return uint32_t(constant.Value64()); }

// A variable placed at a fixed address, and that address.
bool FixedAddress(const GoVarAddrCvm& address, uint32_t* at) {
  const GoVar* variable = address.Variable();
  const PaSymbol* symbol = variable ? variable->Symbol() : nullptr;
  const PaVariableSymbol* data = symbol ? symbol->AsVariableSymbol() : nullptr;
  // The output is written only when the answer is true.
  if (!data || !data->HasAbsoluteAddress()) return false;
  *at = uint32_t(data->AbsoluteAddress());
  return true;
}

// The access a constant address leads to through the additions around it; null for another
// expression.
const GoExprCvm* AccessAbove(const GoExprCvm* node) {
  const GoCvm* parent = node->Parent();
  while (parent && parent->Kind() == go_addr_add) parent = parent->AsExpr(go_any_kind)->Parent();
  const GoExprCvm* above = parent ? parent->AsExpr(go_any_kind) : nullptr;
  // A sign extension is ruled out by its kind, so that it does not count as a memory access.
  if (!above || !above->AsIndExpr(go_any_kind) || above->Kind() == go_sign_extend) return nullptr;
  return above;
}

}  // namespace

void GoGcseImpl::CollectAddressCandidates(GoExprCvm* expression) {
  GoGcseForEachNode(expression, [this](GoExprCvm* node) {
    const int32_t parent = ParentKind(node);
    switch (node->Kind()) {
      case go_const:
        // A constant below an addition is left out because it is that addition's operand, not an
        // address of its own; call arguments and compared pointers lead to no access.
        if (PaIsPointer(node->Type()) && parent != go_addr_add && !GoIsCallKind(parent) && !IsCompareKind(parent))
          constantAddresses_[node->Type()->Parst()].emplace(Low32(*node->AsConst()), node);
        break;
      case go_var_addr: {
        if (parent == go_addr_add || parent == go_fcall || parent == go_thunk_call) break;
        uint32_t at = 0;
        // A variable at a fixed address joins the constants under that address. Others are grouped
        // by value number, where 0 means the node has none and is passed over.
        if (FixedAddress(*node->AsVarAddr(), &at))
          constantAddresses_[node->Type()->Parst()].emplace(at, node);
        else if (const uint32_t number = NumberOf(node))
          addressNodes_[number].push_back(node);
        break;
      }
      case go_load:
        if (node->Op1() && node->Op1()->Kind() == go_var_addr && parent != go_addr_add)
          if (const uint32_t number = NumberOf(node)) addressNodes_[number].push_back(node);
        break;
      case go_addr_add:
        // The sum is filed under the number of its base, not its own, so a load of p and the sum p
        // + 4 meet in one group. The load inside p + 4 is not filed again, because its parent is
        // the addition.
        if (ConstantOffset(node))
          if (const uint32_t number = NumberOf(node->Op1())) addressNodes_[number].push_back(node);
        break;
      default:
        break;
    }
  });
}

bool GoGcseImpl::DecomposeAddress(GoExprCvm* node, AddressEntry& entry) {
  entry = AddressEntry{};
  if (node->Kind() == go_addr_add) {
    const GoConstCvm* offset = ConstantOffset(node);
    if (!offset) return false;
    entry.offset = Low32(*offset);
    // Only a base that is itself loaded gets a number here; for other sums the field keeps its
    // initial value.
    if (node->Op1()->Kind() == go_load) entry.base = NumberOf(node->Op1()->Op1());
  } else if (node->Kind() == go_load) {
    entry.base = NumberOf(node->Op1());
  }
  // Climbs to the nearest load or store above, whose type decides range and alignment. Reaching
  // the top of the tree without one means the address is not used for an access in this
  // expression, and the node is dropped.
  const GoExprCvm* below = node;
  const GoExprCvm* access = nullptr;
  while (!access) {
    const GoCvm* parent = below->Parent();
    const GoExprCvm* above = parent ? parent->AsExpr(go_any_kind) : nullptr;
    if (!above) return false;
    // The value a write stores is no address of it.
    if (above->Kind() == go_store && above->Op2() == below) return false;
    if (above->Kind() == go_load || above->Kind() == go_store) access = above;
    below = above;
  }
  if (access->Type() && access->Type()->AsStructure()) return false;
  // The target answers for each access, so two nodes with the same offset can have different
  // ranges and form separate entries.
  const GoOffsetRange range = function_.TargetControl()->IndirectOffsetRange(GoCvmAdapter(access));
  entry.lowest = uint32_t(range.first);
  entry.highest = uint32_t(range.second);
  entry.alignment = access->Type() ? access->Type()->Alignment() : 1;
  return true;
}

void GoGcseImpl::RewriteAddPtrExpressions() {
  for (const auto& [number, nodes] : addressNodes_) RewriteAddressGroup(number, nodes);
  addressNodes_.clear();
  // Constant addresses are rewritten only on the target's request, but the map is emptied either
  // way, so no node pointers are carried into a later collection.
  if (function_.TargetControl()->RangeConstantAddresses())
    for (const auto& entry : constantAddresses_) RewriteConstantAddresses(entry.second);
  constantAddresses_.clear();
}

void GoGcseImpl::RewriteAddressGroup(uint32_t number, const std::deque<GoExprCvm*>& nodes) {
  std::vector<std::pair<GoExprCvm*, AddressEntry>> decomposed;
  std::map<AddressEntry, int32_t> counts;
  std::map<std::pair<uint32_t, uint32_t>, GoExprCvm*> firstNodes;
  for (GoExprCvm* node : nodes) {
    AddressEntry entry;
    if (!DecomposeAddress(node, entry)) continue;
    decomposed.emplace_back(node, entry);
    ++counts[entry];
    // emplace keeps the first node seen for a base and offset; that node later serves as the
    // anchor's model.
    firstNodes.emplace(std::make_pair(entry.base, entry.offset), node);
  }
  if (counts.empty()) return;
  auto start = counts.begin();
  const AddressEntry& first = start->first;
  auto shareBase = [&](const GoExprCvm* node) {
    const GoExprCvm* base = node->Kind() == go_addr_add ? node->Op1() : node;
    rewrittenBases_.insert(NumberOf(base));
  };
  if (first.offset != 0) {
    // A run of the base whose every offset the accesses accept needs no anchor.
    int32_t others = 0;
    auto at = counts.begin();
    for (; at != counts.end() && at->first.base == first.base && at->first.offset <= at->first.highest; ++at)
      if (at->first.offset != first.offset) ++others;
    const bool covered = at == counts.end() || at->first.base != first.base;
    if (covered && others != 0) {
      start = at;
      const GoExprCvm* front = nodes.front();
      const GoVarAddrCvm* variable = front->Kind() == go_load && front->Op1() ? front->Op1()->AsVarAddr() : nullptr;
      if (!variable || variable->Variable()->TestFlag()) shareBase(front);
    }
  } else {
    // An entry at offset 0 means the base itself is accessed. Entries passed here go on using it
    // directly, and anchoring starts after them.
    int32_t passed = 0;
    bool someWithoutVariable = false;
    auto at = std::next(counts.begin());
    for (; at != counts.end() && (at->first.lowest < at->first.offset || at->first.offset < at->first.highest); ++at) {
      ++passed;
      // The lookup finds a node each time, since every counted entry was entered in firstNodes as
      // well.
      const GoExprCvm* node = firstNodes[{at->first.base, at->first.offset}];
      if (!node->Op1() || !node->Op1()->AsVarAddr()) someWithoutVariable = true;
    }
    if (passed != 0) start = at;
    if (passed != 0 && someWithoutVariable) rewrittenBases_.insert(number);
  }
  std::map<AddressEntry, uint32_t> anchors;
  uint32_t anchor = 0;
  uint32_t runBase = 0;
  bool inRun = false;
  for (auto at = start; at != counts.end(); ++at) {
    const AddressEntry& entry = at->first;
    // The subtraction is unsigned, so an offset below the anchor wraps to a huge difference and
    // opens a new run. With offsets 10, 14, 40 and 44, a highest of 16 and alignment 2, 14 joins
    // anchor 10 by 4, 40 is 30 away and becomes the next anchor, and 44 joins it.
    const uint32_t difference = entry.offset - anchor;
    // A zero alignment is taken as 1 to keep the remainder below defined.
    const uint32_t alignment = entry.alignment ? entry.alignment : 1;
    if (inRun && entry.base == runBase && difference < entry.highest && difference % alignment == 0) {
      anchors[entry] = anchor;
      continue;
    }
    inRun = true;
    runBase = entry.base;
    anchor = entry.offset;
    anchors[entry] = anchor;
  }
  GoSimpleMaker& maker = maker_;
  for (auto& [node, entry] : decomposed) {
    auto found = anchors.find(entry);
    // Entries that were skipped before start have no anchor, and an anchor needs no change itself.
    if (found == anchors.end() || found->second == entry.offset) continue;
    auto first = firstNodes.find({entry.base, found->second});
    if (first == firstNodes.end())
      GoInternalError("RewriteAddPtrExpressions", "bad offset");
    GoExprCvm* anchorNode = first->second;
    // Both must be sums over equal bases; otherwise the anchor's sum could not stand in for part
    // of this one.
    if (node->Kind() != go_addr_add || anchorNode->Kind() != go_addr_add || node->Op1()->NotEqual(anchorNode->Op1()))
      continue;
    rewrittenBases_.insert(NumberOf(anchorNode));
    GoExprCvm* offset = node->Op2();
    // For base + 14 with anchor 10, the base is detached, wrapped as base + 10 and pasted back as
    // the first operand; the constant 14 then becomes 4, giving (base + 10) + 4.
    GoExprCvm* base = node->Op1()->Detach();
    GoExprCvm* shared = maker.MakeBinaryTyped(go_addr_add, anchorNode->Type(), base, anchorNode->Op2()->Clone(maker));
    // The new sum takes over the anchor's value number; this is what makes the two count as the
    // same expression.
    SetNumber(shared, NumberOf(anchorNode));
    shared->PasteInto(node, 1);
    detachedNodes_.push_back(offset->ReplaceWith(maker.MakeConst(int64_t(entry.offset - found->second), offset->Type())));
    changed_ = true;
  }
}

void GoGcseImpl::RewriteConstantAddresses(const std::multimap<uint32_t, GoExprCvm*>& addresses) {
  GoSimpleMaker& maker = maker_;
  // The end iterator stands for "no anchor yet". An anchor needs a pointer index type, because the
  // difference constant is made in that type.
  auto anchor = addresses.end();
  auto indexType = [](const GoExprCvm* node) { return node->Type() ? node->Type()->PointerIndexType() : nullptr; };
  for (auto at = addresses.begin(); at != addresses.end(); ++at) {
    if (anchor == addresses.end()) {
      if (indexType(at->second)) anchor = at;
      continue;
    }
    // The same address as the anchor has nothing to gain from a sum with 0.
    if (at->first == anchor->first) continue;
    const GoExprCvm* access = AccessAbove(at->second);
    // The map is walked in ascending order, so the difference cannot wrap. With addresses 256, 260
    // and 320 and a highest offset of 32, 260 becomes 256 + 4, while 320 is 64 away and turns into
    // the next anchor.
    const uint32_t difference = at->first - anchor->first;
    if (access && difference < uint32_t(function_.TargetControl()->IndirectOffsetRange(GoCvmAdapter(access)).second)) {
      GoExprCvm* node = at->second;
      GoExprCvm* near = maker.MakeBinaryTyped(go_addr_add, node->Type(), anchor->second->Clone(maker),
                                              maker.MakeConst(int64_t(difference), indexType(anchor->second)));
      rewrittenBases_.insert(NumberOf(anchor->second));
      detachedNodes_.push_back(node->ReplaceWith(near));
      changed_ = true;
      continue;
    }
    // An address that is out of reach or leads to no access starts over as the anchor; without an
    // index type the search for one begins again.
    anchor = indexType(at->second) ? at : addresses.end();
  }
}
