// The case table of a switch node.
#include "compiler_core/optimizer/ir/GoSwitchTable.h"

#include "compiler_core/parser/tqf_specific/objects/PaType.h"

GoCaseLabel::GoCaseLabel(GoCvm* switchNode, const SsValue& value, GoRootCvm* target)
    : value_(value), targetLink_(switchNode) {
  targetLink_.Attach(target);
}

GoSwitchTable::GoSwitchTable(GoCvm* switchNode, GoRootCvm* defaultTarget, PaType* selectorType)
    : switchNode_(switchNode), defaultLink_(switchNode), selectorType_(selectorType) {
  defaultLink_.Attach(defaultTarget);
}

// The cases leave the ring before the head goes, so nothing points at it afterwards.
GoSwitchTable::~GoSwitchTable() { cases_.clear(); }

void GoSwitchTable::AddCase(const SsValue& value, GoRootCvm* target) {
  const SsValue converted = SsValue::Convert(value, *selectorType_->SsType());
  auto label = std::make_unique<GoCaseLabel>(switchNode_, converted, target);
  GoLink* before = this;
  for (GoLink* at = Next(); at != this; at = at->Next()) {
    if (static_cast<GoCaseLabel*>(at)->Value() <= converted) {
      before = at;
      break;
    }
  }
  label->LinkBefore(before);
  cases_.push_back(std::move(label));
}

const GoCaseLabel* GoSwitchTable::FirstCaseLabel() const {
  return Next() == this ? nullptr : static_cast<const GoCaseLabel*>(Next());
}

const GoCaseLabel* GoSwitchTable::NextCaseLabel(const GoCaseLabel* label) const {
  GoLink* next = label->Next();
  return next == this ? nullptr : static_cast<const GoCaseLabel*>(next);
}
