// The case table of a switch node.
#include "compiler_core/optimizer/ir/GoSwitchTable.h"

#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <algorithm>

GoCaseLabel::GoCaseLabel(GoCvm* switchNode, const SsValue& value, GoRootCvm* target)
    : value_(value), targetLink_(switchNode) {
  targetLink_.Attach(target);
}

GoSwitchTable::GoSwitchTable(GoCvm* switchNode, GoRootCvm* defaultTarget, PaType* caseType)
    : switchNode_(switchNode), defaultLink_(switchNode), caseType_(caseType) {
  defaultLink_.Attach(defaultTarget);
}

// The cases leave the ring before the head goes, so nothing points at it afterwards.
GoSwitchTable::~GoSwitchTable() { cases_.clear(); }

// Duplicates are not rejected, and the newest one wins. With 1, 5, 9 in the ring, a second 5 walks
// back past 9 and the old 5 and lands after 1, so Find meets it first.
void GoSwitchTable::AddCase(const SsValue& value, GoRootCvm* target) {
  const SsValue converted = SsValue::Convert(value, *caseType_->SsType());
  auto label = std::make_unique<GoCaseLabel>(switchNode_, converted, target);
  // Before the first case not below the value: found from the end, where ascending cases go.
  GoLink* after = Prev();
  while (after != this && converted <= static_cast<GoCaseLabel*>(after)->Value()) after = after->Prev();
  label->InsertAfter(after);
  cases_.push_back(std::move(label));
}

const GoCaseLabel* GoSwitchTable::FirstCaseLabel() const {
  return IsEmpty() ? nullptr : static_cast<const GoCaseLabel*>(Next());
}

const GoCaseLabel* GoSwitchTable::NextCaseLabel(const GoCaseLabel* label) const {
  GoLink* next = label->Next();
  return next == this ? nullptr : static_cast<const GoCaseLabel*>(next);
}

// The value is not converted here, so it must already be comparable with the case type. With cases
// 1, 5, 9, a lookup of 4 skips 1, stops at 5, finds them unequal and answers the default.
GoRootCvm* GoSwitchTable::Find(const SsValue& value) const {
  for (const GoCaseLabel* c = FirstCaseLabel(); c; c = NextCaseLabel(c)) {
    if (c->Value() < value) continue;
    return c->Value() == value ? c->Target() : Target();
  }
  return Target();
}

// Moves only the owning pointers, so the surviving labels keep their addresses in the ring and
// their creation order in cases_. The predicate runs exactly once per case, which lets ChangeType
// alter values inside it.
template <class Doomed>
bool GoSwitchTable::RemoveCasesIf(Doomed doomed) {
  const size_t before = cases_.size();
  cases_.erase(std::remove_if(cases_.begin(), cases_.end(), [&](const auto& c) { return doomed(*c); }), cases_.end());
  return cases_.size() != before;
}

void GoSwitchTable::Retarget(const GoRootCvm* from, GoRootCvm* to) {
  for (auto& c : cases_)
    if (c->Target() == from) c->targetLink_.Attach(to);
  if (Target() == from) defaultLink_.Attach(to);
}

bool GoSwitchTable::RemoveDefaultCases() {
  const GoRootCvm* fallback = Target();
  return RemoveCasesIf([&](const GoCaseLabel& c) { return c.Target() == fallback; });
}

void GoSwitchTable::RemoveCasesTo(const GoRootCvm* label) {
  RemoveCasesIf([&](const GoCaseLabel& c) { return c.Target() == label; });
  // The front is the oldest remaining case, not the one with the lowest value. When no case is
  // left, the default keeps its target.
  if (Target() == label && !cases_.empty()) SetDefault(cases_.front()->Target());
}

// With required 4 and possible 6, case 6 stays, 2 goes because it lacks bit 4, and 5 goes because
// its bit 1 is not possible.
bool GoSwitchTable::RemoveImpossibleCases(const SsValue& required, const SsValue& possible) {
  return RemoveCasesIf([&](const GoCaseLabel& c) {
    return c.Value().Complement().And(required).IsNonZero() || c.Value().And(possible.Complement()).IsNonZero();
  });
}

void GoSwitchTable::ChangeType(PaType* newType, GoFunction& function) {
  if (cases_.empty()) return;
  const SsAbstractType& type = *cases_.front()->Value().Type();
  const SsValue oldMask = GoMaskOfBits(caseType_->BitWidth(), type);
  const SsValue newMask = GoMaskOfBits(newType->BitWidth(), type);
  SsValue signBit = SsValue::Zero(type);
  if (newType->IsSigned()) signBit = SsValue::FromInt(type, 1).Shl(SsValue::FromInt(type, newType->BitWidth() - 1));
  // A case survives only if its value comes back unchanged after being cut to the new width and
  // read in the old one. Narrowed to 8 bits, 300 becomes 44 and is removed; 200 is kept for an
  // unsigned type but removed for a signed one, where it reads back negative.
  const bool removed = RemoveCasesIf([&](GoCaseLabel& c) {
    const SsValue& v = c.Value();
    SsValue t = v.And(newMask);
    // Read back in the old width, a value with the new sign bit set is sign-extended.
    if (t.And(signBit).IsNonZero()) t = t.Or(newMask.Complement()).And(oldMask);
    if (t != v) return true;
    if (v.And(newMask.Complement()).IsNonZero()) c.value_ = v.And(newMask);
    return false;
  });
  if (removed) function.MarkChangedAll();
  caseType_ = newType;
  // The conversion waits until here because the masks and tests above work in the cases' old type.
  for (const auto& c : cases_) c->value_ = SsValue::Convert(c->value_, *newType->SsType());
  // A value that reads back negative in a signed type now sorts before the others: the ring
  // is put in ascending order again, on which Find relies.
  std::vector<GoCaseLabel*> ring;
  for (GoLink* at = Next(); at != this; at = at->Next()) ring.push_back(static_cast<GoCaseLabel*>(at));
  // A stable sort keeps equal values in their ring order, so Find still picks the same one of
  // them.
  std::stable_sort(ring.begin(), ring.end(), [](const GoCaseLabel* a, const GoCaseLabel* b) { return a->value_ < b->value_; });
  for (GoCaseLabel* c : ring) c->Append(this);
}

// For n = 3 this is 8 - 1 = 7, the three lowest bits.
SsValue GoMaskOfBits(uint32_t n, const SsAbstractType& type) {
  SsValue mask = SsValue::FromInt(type, 1).Shl(SsValue::FromInt(type, static_cast<int32_t>(n)));
  mask.SubAssign(SsValue::FromInt(type, 1));
  return mask;
}
