// Thunk placement: a function whose body ends by jumping to another function of the same
// section (a thunk in tail position) moves in the function list to directly in front of its
// target, so that the last of the thunks of a target can fall through into it.
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/program/GoCallGraphObjects.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Null covers a missing symbol, a symbol that is no function and a function without a segment name
// alike.
const char* SectionOf(const PaSymbol* symbol) {
  const PaFunctionSymbol* function = symbol ? symbol->AsFunctionSymbol() : nullptr;
  return function ? function->SegmentName() : nullptr;
}

}  // namespace

bool GoSameSection(const PaSymbol* a, const PaSymbol* b) {
  const char* first = SectionOf(a);
  const char* second = SectionOf(b);
  // Two functions without a named section count as sharing one; a named and an unnamed one do not.
  if (!first || !second) return !first && !second;
  return std::strcmp(first, second) == 0;
}

void GoCallGraphObjects::PlaceThunks() {
  using Node = std::list<std::unique_ptr<GoCodeObject>>::iterator;
  struct Entry {
    Node node;
    std::vector<Node> thunks;
  };
  // Ordered by serial number, so the groups come out in the same order on every run, which keys
  // made from addresses would not ensure.
  std::map<uint32_t, Entry> targets;
  // Each function's own position is entered first, so an entry that receives thunks below already
  // has a valid node.
  for (Node node = codeObjects_.begin(); node != codeObjects_.end(); ++node)
    if ((*node)->Function()) targets[(*node)->Serial()].node = node;
  for (Node node = codeObjects_.begin(); node != codeObjects_.end(); ++node) {
    GoFunctionImpl* function = (*node)->Function();
    if (!function) continue;
    GoTailCallRecord record;
    function->FindTailCall(record);
    if (!record.call || !record.hasCallBeforeEnd || record.notTail) continue;
    // Only a direct call names its target; a call through a computed address is passed over.
    const GoFuncAddrCvm* address = record.call->Op1() ? record.call->Op1()->AsFuncAddr() : nullptr;
    GoFunctionObject* target = address ? FunctionObject(address->Function()) : nullptr;
    if (!target || !target->Function()) continue;
    const PaFunctionSymbol* targetSymbol = target->Symbol()->AsFunctionSymbol();
    if ((targetSymbol && targetSymbol->HasAttributeRoot()) || !GoSameSection(function->Symbol(), target->Symbol()))
      continue;
    targets[target->Serial()].thunks.push_back(node);
  }
  thunkGroups_.clear();
  for (auto& [serial, entry] : targets) {
    if (entry.thunks.empty()) continue;
    (*entry.thunks.back())->Function()->MarkTailCallPlaced();
    ThunkGroup group{entry.node->get(), {}};
    for (Node thunk : entry.thunks) {
      // A function that ends by jumping to itself cannot stand in front of itself.
      if (thunk == entry.node) continue;
      group.thunks.push_back(thunk->get());
      // Splicing relinks the list node, so the stored iterators stay valid. With thunks A and B of
      // T, the list A X B T becomes X B A T and then X A B T, which keeps their order.
      if (std::next(thunk) != entry.node) codeObjects_.splice(entry.node, codeObjects_, thunk);
    }
    thunkGroups_.push_back(std::move(group));
  }
}

void GoCallGraphObjects::KeepThunksBeforeTargets(std::vector<GoCodeObject*>& order) const {
  for (const ThunkGroup& group : thunkGroups_) {
    for (GoCodeObject* thunk : group.thunks) order.erase(std::remove(order.begin(), order.end(), thunk), order.end());
    // Searched only after the thunks are erased, since erasing shifts positions. For thunks A and
    // B of T, the order T A X B shrinks to T X and ends as A B T X.
    auto at = std::find(order.begin(), order.end(), group.target);
    order.insert(at, group.thunks.begin(), group.thunks.end());
  }
}
