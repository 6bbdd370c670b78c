// The CSE controller's own rules: the occurrences not worth a temporary, the classification
// of the groups, the decision over the global CSE's table, and the stores too rare to keep.
#include "compiler_core/optimizer/entry/GoCseController.h"

#include "compiler_core/optimizer/adapter/GoCvmOperators.h"
#include "compiler_core/optimizer/entry/GoCseGroup.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>

namespace {

// Decides which groups of equal expressions keep their temporary. Decide calls Analyze, which
// clears the loads not worth a temporary and then classifies the groups; Classify,
// ExamineOccurrence and ExamineOperands call each other to follow an expression into the groups of
// its operands. The steps share their results through each group's verdict and each load's mark
// word, where 0 means rejected and the table's undo acts on it. The tests for rare stores and rare
// occurrences both end in GoCseTooRare.
bool IsIntegerType(PaType* type) { return type && type->AsInteger(); }

bool IsFloatType(PaType* type) { return type && type->AsFloat(); }

// What a dependent load stands for: the operands of an occurrence may themselves be
// occurrences of other groups, still wrapped while the controller decides.
GoCvmAdapter Unwrapped(GoCvmAdapter node) {
  while ((node.Operator() == go_op_dependent_load || node.Operator() == go_op_dependent_load_paired) && node.HasOp2())
    node = node.Op2(false);
  return node;
}

GoCvmAdapter OffsetOf(GoCvmAdapter addition) { return Unwrapped(addition.Op2(false)); }

bool IsZero(GoCvmAdapter node) {
  // Both words are tested because 0x100000000 has a zero low word without being zero.
  return node.Operator() == go_op_const && node.Constant(0) == 0 && node.Constant(1) == 0;
}

bool IsDependentLoad(const GoExprCvm* node) {
  return node && (node->Kind() == go_dependent_load || node->Kind() == go_dependent_load_paired);
}

// Null gives -1, so callers can compare operators without a null test of their own.
int32_t OperatorOf(const GoExprCvm* node) { return node ? GoCvmOperatorOf(*node) : -1; }

// A constant, a conversion of one, or a load through an automatic variable's address.
bool IsSimple(const GoExprCvm* node) {
  const int32_t op = OperatorOf(node);
  if (op == go_op_const) return true;
  if (op == go_op_convert) return OperatorOf(node->Op1()) == go_op_const;
  return op == go_op_load && OperatorOf(node->Op1()) == go_op_auto_addr;
}

bool IsConstantOrConvertedConstant(const GoExprCvm* node) {
  if (OperatorOf(node) == go_op_convert) node = node->Op1();
  return OperatorOf(node) == go_op_const;
}

void Mark(GoDependentLoadCvm& load) { GoCseGroup::AddMask(&load, go_cse_mark_controller); }

void Clear(GoDependentLoadCvm& load) { GoCseGroup::SetMask(&load, 0); }

// The child occurs only inside its single parent.
bool OnlyInsideParent(GoCseGroup& child) {
  // With one parent that holds the child 3 times and 3 loads in the child, no use is left outside
  // that parent.
  return child.Parents().size() == 1 && size_t(child.Parents().begin()->second) == child.Loads().size();
}

GoCseTable& TableOf(GoCseTable* table) {
  if (!table) FatalGeneralError("GoCseController: no global CSE table");
  return *table;
}

}  // namespace

GoCseTable& GoCseController::Table() const { return TableOf(candidates_); }

void GoCseController::Release(GoCseGroup& group) {
  group.verdict = go_cse_rejected;
  for (GoDependentLoadCvm* load : group.Loads()) Clear(*load);
}

void GoCseController::ReleaseWithChildren(GoCseGroup& group) {
  auto& groups = TableOf(candidates_).Groups();
  std::vector<GoCseGroup*> pending{&group};
  while (!pending.empty()) {
    GoCseGroup* current = pending.back();
    pending.pop_back();
    // Release sets the rejected verdict, so a child already rejected is not walked again; the
    // starting group is let through whatever its verdict.
    if (current->verdict == go_cse_rejected && current != &group) continue;
    Release(*current);
    for (const auto& [number, count] : current->Children()) {
      auto child = groups.find(number);
      if (child != groups.end() && OnlyInsideParent(*child->second)) pending.push_back(child->second.get());
    }
  }
}

void GoCseController::Analyze() {
  GoCseTable& table = TableOf(candidates_);
  for (auto& [number, group] : table.Groups()) {
    std::vector<GoDependentLoadCvm*> kept;
    for (GoDependentLoadCvm* load : group->Loads()) {
      if (IsNotWorthy(GoCvmAdapter(load)))
        Clear(*load);
      else if (GoCseGroup::GetMask(load) != 0)
        kept.push_back(load);
    }
    // One plain load left over would be the only use of its temporary, so it is cleared too; a
    // lone paired load stays.
    if (kept.size() == 1 && kept.front()->Kind() != go_dependent_load_paired) {
      Clear(*kept.front());
      kept.clear();
    }
    if (kept.empty()) group->verdict = go_cse_rejected;
  }
  // The rejected expressions go back before classification because the nesting counts change with
  // them, and OnlyInsideParent below compares those counts.
  table.UndoRejected();
  auto& groups = table.Groups();
  // Descending value numbers matter where a holder is numbered above what it holds: the parent's
  // verdict is then settled before the nested group reads it.
  for (auto place = groups.rbegin(); place != groups.rend(); ++place) {
    GoCseGroup& group = *place->second;
    if (group.verdict == go_cse_rejected || !OnlyInsideParent(group)) {
      if (Classify(group) == go_cse_rejected) Release(group);
      continue;
    }
    auto parent = groups.find(group.Parents().begin()->first);
    // A required parent keeps the whole expression in its temporary, so a group found nowhere else
    // gains nothing from one of its own.
    if (parent != groups.end() && parent->second->verdict == go_cse_required && !parent->second->Loads().empty()) {
      ReleaseWithChildren(group);
      continue;
    }
    Classify(group);
  }
}

int32_t GoCseController::Classify(GoCseGroup& group) {
  if (group.verdict != go_cse_unclassified) return group.verdict;
  // The interim verdict ends the recursion: if the operands lead back to this group, the nested
  // call returns 3 at once.
  group.verdict = go_cse_classifying;
  int32_t result = go_cse_worth;
  const std::vector<GoDependentLoadCvm*> loads(group.Loads().begin(), group.Loads().end());
  for (GoDependentLoadCvm* load : loads) {
    // A load with this bit is not examined, yet its nonzero mark word alone keeps the group from
    // being rejected below.
    if (GoCseGroup::GetMask(load) & 0x800) continue;
    result = ExamineOccurrence(group, *load, result);
  }
  // This also holds for a group without loads, which is therefore rejected. Otherwise the result
  // stands; it starts at worth and, once an occurrence makes it required, stays so.
  const bool allCleared =
      std::all_of(loads.begin(), loads.end(), [](const GoDependentLoadCvm* load) { return GoCseGroup::GetMask(load) == 0; });
  group.verdict = allCleared ? go_cse_rejected : result;
  return group.verdict;
}

int32_t GoCseController::ExamineOccurrence(GoCseGroup& group, GoDependentLoadCvm& load, int32_t result) {
  GoCseTable& table = TableOf(candidates_);
  const GoExprCvm* value = load.Op2();
  switch (OperatorOf(value)) {
  case go_op_mul:
  case go_op_div:
  case go_op_rem:
    return go_cse_required;
  case go_op_const:
  case go_op_var_addr:
  case go_op_auto_addr:
    Mark(load);
    return result;
  case go_op_convert: {
    const GoExprCvm* operand = value->Op1();
    GoCseGroup* inner = IsDependentLoad(operand) ? table.GroupOf(operand) : nullptr;
    // The operand's group is consulted only when it has as many loads as this one. Required
    // carries over, classifying or worth marks the load, and rejected falls through to the type
    // tests below.
    if (inner && inner->Loads().size() == group.Loads().size() && inner != &group) {
      const int32_t state = Classify(*inner);
      if (state == go_cse_required) return go_cse_required;
      if (state >= 2 && state <= go_cse_worth) Mark(load);
      if (state != go_cse_rejected) return result;
    }
    PaType* to = value->Type();
    PaType* from = operand ? operand->Type() : nullptr;
    if (IsIntegerType(to) && IsIntegerType(from)) {
      // Only a widening keeps the load: size 4 to 8 is marked, while 8 to 4 or 4 to 4 is cleared.
      from->Size() < to->Size() ? Mark(load) : Clear(load);
      return result;
    }
    if (IsFloatType(to) || IsFloatType(from)) return go_cse_required;
    return ExamineOperands(group, load, result);
  }
  case go_op_bit_load:
  case go_op_load: {
    const GoExprCvm* address = value->Op1();
    if (OperatorOf(address) == go_op_auto_addr) {
      Clear(load);
      return result;
    }
    GoCseGroup* inner = IsDependentLoad(address) ? table.GroupOf(address) : nullptr;
    if (inner && inner->Loads().size() == group.Loads().size()) {
      const GoExprCvm* carried = address->Op2();
      // An address that adds a constant to a plain dependent load is the exception: the load is
      // then marked without making the group required.
      const bool offsetOfShared = OperatorOf(carried) == go_op_addr_add && IsConstantOrConvertedConstant(carried->Op2()) &&
                                  OperatorOf(carried->Op1()) == go_op_dependent_load;
      if (!offsetOfShared) return go_cse_required;
    }
    Mark(load);
    return result;
  }
  default:
    // A null value also lands here through operator -1, and it must be caught before
    // ExamineOperands, which reads the value's operands unchecked.
    if (!value || (!value->Op1() && !value->Op2())) {
      Clear(load);
      return result;
    }
    return ExamineOperands(group, load, result);
  }
}

int32_t GoCseController::ExamineOperands(GoCseGroup& group, GoDependentLoadCvm& load, int32_t result) {
  GoCseTable& table = TableOf(candidates_);
  for (const GoExprCvm* operand : {load.Op2()->Op1(), load.Op2()->Op2()}) {
    if (!operand) continue;
    GoCseGroup* inner = IsDependentLoad(operand) ? table.GroupOf(operand) : nullptr;
    if (!inner) return go_cse_required;
    // If this group holds 2 of the inner group's 3 loads, the inner group is classified now. If it
    // holds all 3, the inner verdict stays open, and the next test then requires this group unless
    // the operand is simple.
    auto uses = inner->Parents().find(group.ValueNumber());
    const int32_t useCount = uses == inner->Parents().end() ? 0 : uses->second;
    if (inner->verdict == go_cse_unclassified && size_t(useCount) < inner->Loads().size()) Classify(*inner);
    if (inner->verdict != go_cse_required && !IsSimple(operand->Op2())) return go_cse_required;
  }
  Mark(load);
  return result;
}

void GoCseController::Decide() {
  GoCseTable& table = TableOf(candidates_);
  Analyze();
  // The undo goes by mark words, not verdicts, so every load of a rejected group must be at 0
  // before it runs.
  for (auto& [number, group] : table.Groups())
    if (group->verdict == go_cse_rejected) Release(*group);
  table.UndoRejected();
}

bool GoCseController::RejectStore(const GoDependentStoreCvm&, const std::vector<GoDependentLoadCvm*>& loads, bool moved) {
  std::vector<int32_t> classes;
  for (const GoDependentLoadCvm* load : loads) classes.push_back(SizeClassFromFlags(GoCseGroup::GetMask(load)));
  // The -1 for an empty list is never compared, since GoCseTooRare rejects an empty list first.
  return GoCseTooRare(classes, loads.empty() ? -1 : GoCvmOperatorOf(*loads.front()), moved);
}

bool GoCseController::IsNotWorthy(GoCvmAdapter occurrence) {
  GoCvmAdapter value = occurrence.Op2(false);
  switch (value.Operator()) {
  case go_op_const:
  case go_op_auto_addr:
    return true;
  case go_op_convert: {
    if (!IsIntegerType(value.Type()) || !value.HasOp1()) return false;
    GoCvmAdapter operand = Unwrapped(value.Op1(false));
    // Converting a loaded integer to the same or a smaller size is not worth a temporary: 8 to 4
    // is refused, 4 to 8 is not.
    return operand.Operator() == go_op_load && IsIntegerType(operand.Type()) &&
           operand.Type()->Size() >= value.Type()->Size();
  }
  case go_op_load: {
    // Additions of zero are peeled off next, so an automatic variable's address plus 0 is judged
    // like the bare address.
    GoCvmAdapter address = Unwrapped(value.Op1(false));
    while (address.Operator() == go_op_addr_add && IsZero(OffsetOf(address))) address = Unwrapped(address.Op1(false));
    if (address.Operator() == go_op_auto_addr) return true;
    return address.Operator() == go_op_var_addr && !TableOf(addresses_).AddressQualifies(address);
  }
  case go_op_var_addr:
    return !TableOf(addresses_).AddressQualifies(value);
  case go_op_addr_add: {
    GoCvmAdapter base = Unwrapped(value.Op1(false));
    GoCvmAdapter offset = Unwrapped(value.Op2(false));
    while (offset.Operator() == go_op_convert && offset.HasOp1()) offset = Unwrapped(offset.Op1(false));
    if (offset.Operator() != go_op_const) return false;
    if (base.Operator() == go_op_var_addr || base.Operator() == go_op_auto_addr) return true;
    if (base.Operator() != go_op_load && base.Operator() != go_op_addr_add) return false;
    if (!TableOf(addresses_).AllowsOffsetRanges()) return false;
    // The range is asked for the occurrence's parent, the node that uses the address, because the
    // limits depend on that access.
    GoOffsetRange range = advanced_->IndirectOffsetRange(occurrence.Parent(false));
    // Word 1 is the high half. The unsigned casts stop a negative low word from spreading into it:
    // 0xFFFFFFF8 and 0xFFFFFFFF join to -8.
    int64_t constant = int64_t(uint64_t(uint32_t(offset.Constant(1))) << 32 | uint32_t(offset.Constant(0)));
    return constant >= range.first && constant <= range.second && !TableOf(addresses_).AddressQualifies(value);
  }
  default:
    return false;
  }
}

bool GoCseTooRare(const std::vector<int32_t>& sizeClasses, int32_t firstOperator, bool flag) {
  if (sizeClasses.empty()) return true;
  const int32_t smallest = *std::min_element(sizeClasses.begin(), sizeClasses.end());
  const size_t count = sizeClasses.size();
  // Classes 5, 3, 3 pass with three occurrences against a smallest class of 3; classes 5, 3 fail
  // with two.
  if (count < size_t(smallest)) return true;
  if (count > 1) return false;
  // Only a single occurrence of class 1 gets this far; it survives if the flag is set and it is
  // not a plain dependent load.
  return firstOperator == go_op_dependent_load || !flag;
}

bool GoCseController::IsTooRare(const std::vector<GoCvmAdapter>& occurrences, bool flag) {
  std::vector<int32_t> classes;
  for (GoCvmAdapter occurrence : occurrences) classes.push_back(SizeClassFromFlags(occurrence.Attributes()));
  return GoCseTooRare(classes, occurrences.empty() ? -1 : occurrences.front().Operator(), flag);
}
