// The search for expressions that move with a loop counter, the updates of counter-like
// variables among them, and the requests for the roots worth a variable of their own.
#include "compiler_core/optimizer/inductions/GoInductionElimination.h"

#include "compiler_core/optimizer/blocktrees/GoLoopInfo.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoAnyNode.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/loops/GoLoopCounter.h"
#include "compiler_core/optimizer/loops/GoTargetValues.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <functional>

namespace {

// Expressions nest far less deeply than this; deeper ones are left alone.
constexpr int32_t kInductionScanDepth = 64;

// Gives 0 for anything that is not a pointer, so subjects without a pointed-to type tie on size
// and are ordered by their offsets.
uint64_t InductionElementSize(const GoExprCvm* expression) {
  PaType* type = expression->Type();
  PaType* pointed = type && type->AsPointer() ? type->PointedToType() : nullptr;
  return pointed ? pointed->Size() : 0;
}

template <typename T>
int InductionOrder(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// With equal element sizes, offsets 8, 0 and -4 come out as 0, -4, 8. Among nonzero offsets the
// size counts first: offset 16 on 8-byte elements goes ahead of offset 4 on 4-byte ones.
int InductionOffsetOrder(const GoInductionRequest& a, const GoInductionRequest& b) {
  if ((a.offset == 0) != (b.offset == 0)) return a.offset == 0 ? -1 : 1;
  const uint64_t sizeA = InductionElementSize(a.candidate->subject);
  const uint64_t sizeB = InductionElementSize(b.candidate->subject);
  if (sizeA != sizeB) return sizeA > sizeB ? -1 : 1;
  return InductionOrder(a.offset, b.offset);
}

// A missing factor sorts before a present one and two missing ones tie, so Compare runs only on
// two real expressions.
int InductionSymbolicOrder(const GoExprCvm* a, const GoExprCvm* b) {
  if (!a || !b) return InductionOrder(a != nullptr, b != nullptr);
  return a->Compare(b);
}

// Compares the words behind the keys, not the addresses, so the order does not depend on where the
// keys were allocated.
int InductionKeyOrder(const uint32_t* a, const uint32_t* b) {
  if (!a || !b) return InductionOrder(a != nullptr, b != nullptr);
  return InductionOrder(*a, *b);
}

// The sign-extended low word of a value of a 1-, 2- or 4-byte type.
int64_t InductionSigned(const SsValue& value, uint64_t size) {
  return GoSignedIn(GoLow64(value), size);
}

// A load of only part of the variable does not count: adding a constant to a part is no step of
// the whole variable.
bool InductionIsLoadOf(const GoExprCvm* node, const GoVar* variable) {
  const GoIndExprCvm* load = node ? node->AsIndExpr(go_load) : nullptr;
  return load && load->HasVariable() && load->Variable() == variable && load->IsWholeVariable();
}

}  // namespace

// The candidate number comes last so that two candidates never compare equal; without it the
// request set would drop the second of two requests that agree in all else.
bool GoInductionRequestLess::operator()(const GoInductionRequest& a, const GoInductionRequest& b) const {
  int order = InductionOrder(a.counter->Serial(), b.counter->Serial());
  if (!order) order = InductionOrder(a.factor, b.factor);
  if (!order) order = InductionSymbolicOrder(a.symbolicFactor, b.symbolicFactor);
  if (!order) order = InductionKeyOrder(a.key, b.key);
  if (!order) order = InductionOffsetOrder(a, b);
  if (!order) order = InductionOrder(a.candidate->number, b.candidate->number);
  return order < 0;
}

// A plain load is refused because a variable of its own would only be another load. Adding a
// constant on the right has to weigh 6 or more, other expressions 4: at weight 5 such an add is
// refused and a multiplication accepted.
bool GoInductionWorthwhile(const GoExprCvm* expression) {
  if (!expression || expression->Kind() == go_load) return false;
  const int32_t weight = expression->Weight();
  if ((expression->Kind() == go_add || expression->Kind() == go_addr_add) && expression->Op2() &&
      expression->Op2()->AsConst())
    return weight > 5;
  return weight >= 4;
}

void GoInductionElimination::AddRoot(GoInductionCandidate* candidate) { roots_.insert(candidate); }

// Works from the leaves up and returns a candidate when the whole expression is a counter form.
// `blocked` tells the caller that something below ended the search, so no enclosing expression may
// become a candidate. A null result without `blocked`, as for a constant, leaves the parent free
// to be a form itself.
GoInductionCandidate* GoInductionElimination::ScanExpr(GoExprCvm* expression, bool& blocked, PaType* indexType) {
  struct Frame {
    GoExprCvm* node;
    PaType* indexType;
    int32_t depth;
  };
  // The operands are scanned first, each in its own frame; the depth keeps the walk short.
  const std::function<GoInductionCandidate*(const Frame&, bool&)> scan = [&](const Frame& frame,
                                                                             bool& isBlocked) -> GoInductionCandidate* {
    GoExprCvm* node = frame.node;
    if (!node) return nullptr;
    const int32_t kind = node->Kind();
    if (kind == go_label || kind == go_const || kind == go_func_addr || kind == go_var_addr || kind == go_sync)
      return nullptr;
    // Blocking, rather than just returning null, keeps the ancestors from becoming candidates over
    // a subtree that was not looked at.
    if (frame.depth > kInductionScanDepth) {
      isBlocked = true;
      return nullptr;
    }
    if (kind == go_store) {
      ScanStore(node, currentRoot_);
      return nullptr;
    }
    bool leftBlocked = false;
    bool rightBlocked = false;
    GoInductionCandidate* left = scan({node->Op1(), nullptr, frame.depth + 1}, leftBlocked);
    // Only the direct right operand of a pointer add is judged in the pointer's index type; other
    // operands get null.
    PaType* rightIndex = kind == go_addr_add && node->Type()->AsPointer() ? node->Type()->PointerIndexType() : nullptr;
    GoInductionCandidate* right = scan({node->Op2(), rightIndex, frame.depth + 1}, rightBlocked);
    if (leftBlocked || rightBlocked) {
      isBlocked = true;
      return nullptr;
    }
    auto candidate = std::make_unique<GoInductionCandidate>();
    candidate->subject = node;
    candidate->left = left;
    candidate->right = right;
    if (info_.CounterForm(node, candidate->form, true, GoInductionEliminationRunning != 0, frame.indexType)) {
      // Numbers start at 1 and follow creation. Operands are scanned first, so they have smaller
      // numbers than the expression holding them, and the sets ordered by number visit them first.
      candidate->number = static_cast<uint32_t>(owned_.size() + 1);
      // owned_ keeps the candidate alive until the elimination ends, so `left`, `right` and the
      // set entries stay valid even after DropCandidate has erased it from the sets.
      owned_.push_back(std::move(candidate));
      candidates_.insert(owned_.back().get());
      return owned_.back().get();
    }
    // The node is no form but an operand is, so that operand is as large as a form gets here and
    // becomes a root. In a load through `p + i * 8`, the address is the root and the load blocks
    // whatever uses it.
    for (GoInductionCandidate* operand : {left, right}) {
      if (!operand) continue;
      AddRoot(operand);
      isBlocked = true;
    }
    return nullptr;
  };
  return scan({expression, indexType, 0}, blocked);
}

// A store is never a candidate itself, so its address and value are scanned apart and made roots
// here. A value that advances the stored variable is also noted in updates_, which keeps
// PlanReplacements from replacing it.
void GoInductionElimination::ScanStore(GoExprCvm* store, GoRootCvm* root) {
  bool addressBlocked = false;
  if (GoInductionCandidate* address = ScanExpr(store->Op1(), addressBlocked, nullptr); address && !addressBlocked)
    AddRoot(address);
  bool valueBlocked = false;
  GoInductionCandidate* value = ScanExpr(store->Op2(), valueBlocked, nullptr);
  if (!value || valueBlocked) return;
  AddRoot(value);
  const GoIndExprCvm* access = store->AsIndExpr(go_store);
  GoVar* variable = access && access->HasVariable() && access->IsWholeVariable() ? access->Variable() : nullptr;
  if (!variable) return;
  const GoExprCvm* stored = store->Op2();
  GoLoopCounter* counter = value->form.Counter();
  // exitCounter_ must already be chosen when the scan runs; otherwise the exit counter's update is
  // recognised only if it has the plain step shape below.
  const bool counterUpdate = counter && counter == exitCounter_ && counter->Variable() == variable;
  const int32_t kind = stored->Kind();
  // Matches `x = x + 4` or `x = x - 4` with the load on the left and the constant on the right,
  // whichever counter the form is over.
  const bool stepUpdate = (kind == go_add || kind == go_sub || kind == go_addr_add) &&
                          InductionIsLoadOf(stored->Op1(), variable) && stored->Op2() && stored->Op2()->AsConst();
  if (!counterUpdate && !stepUpdate) return;
  // The root is kept because ReplaceExitTest takes from it the block where the counter advances.
  updates_[value] = root;
  MarkUpdateNodes(value);
}

void GoInductionElimination::MarkUpdateNodes(const GoInductionCandidate* candidate) {
  GoEachNode(candidate->subject, [&](const GoExprCvm& node) { updateNodes_.insert(&node); });
}

// Goes by node identity: a root is inside an update when its subject is one of the nodes marked
// there, not when it merely looks the same.
bool GoInductionElimination::InsideUpdate(const GoInductionCandidate* candidate) const {
  return updateNodes_.count(candidate->subject) != 0;
}

// Takes the candidate and its operands out of the search sets without freeing them. The walk stops
// at candidates still in updates_, so a caller that wants updates dropped must empty that map
// first. Meeting an operand twice is harmless, as the second erase finds nothing.
void GoInductionElimination::DropCandidate(GoInductionCandidate* candidate) {
  std::vector<GoInductionCandidate*> pending{candidate};
  while (!pending.empty()) {
    GoInductionCandidate* current = pending.back();
    pending.pop_back();
    if (!current || updates_.count(current)) continue;
    candidates_.erase(current);
    roots_.erase(current);
    pending.push_back(current->left);
    pending.push_back(current->right);
  }
}

void GoInductionElimination::PlanReplacements(bool symbolicOnly) {
  for (GoInductionCandidate* root : roots_) {
    if (InsideUpdate(root) || (symbolicOnly && !root->form.IsSymbolic())) continue;
    // The new variable advances by plain additions, so it stands for the expression only if the
    // form does not wrap on the way.
    if (!GoInductionWorthwhile(root->subject) || !info_.CannotOverflow(root->form)) continue;
    GoLoopCounter* counter = root->form.Counter();
    if (!counter || !counter->HasStep()) continue;
    int64_t offset = 0;
    const uint32_t* key = nullptr;
    const GoRootCvm* statement = root->subject->RootOfOrNull();
    // Increments go right after the latch statement. A conditional jump directly behind it
    // therefore sees the variable one step ahead, and the start is moved back to match: a step of
    // 4 gives -4, and a 4-byte step of 0xFFFFFFFF, read as -1, gives 1.
    if (statement && statement->Kind() == go_jump_if_true && latchStatement_ &&
        statement->Block()->PrevRoot(statement) == latchStatement_)
      offset = -InductionSigned(counter->Step(), counter->Type()->Size());
    // Both builders take `offset` by reference and may change it, so the request must copy it
    // after the call. Only BuildStart is handed `key`; linear requests keep a null one and sort
    // ahead of keyed ones.
    GoExprCvm* start =
        root->form.IsLinear() ? BuildLinearStart(root, offset) : BuildStart(root, key, offset);
    // Stored in the candidate so that the destructor can free a start that is never materialised.
    root->start = start;
    if (!start) continue;
    GoInductionRequest request;
    request.counter = counter;
    const SsValue* factor = root->form.Factor();
    // A symbolic factor leaves the number at 1 and is carried as an expression instead, so the two
    // kinds are told apart by symbolicFactor.
    request.factor = factor && !root->form.IsSymbolic() ? InductionSigned(*factor, 8) : 1;
    request.symbolicFactor = root->form.IsSymbolic() ? root->form.Expression() : nullptr;
    request.key = key;
    request.offset = offset;
    request.candidate = root;
    requests_.insert(request);
  }
}
