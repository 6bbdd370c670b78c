// The case table of a switch node: case labels in a ring ordered by value, each linked to its
// target label, a link to the default target, and the cases in creation order.
#pragma once

#include "compiler_core/optimizer/ir/GoUseDef.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <cstdint>
#include <memory>
#include <vector>

class GoCvm;
class GoRootCvm;
class PaType;

class GoCaseLabel : public GoLink {
public:
  GoCaseLabel(GoCvm* switchNode, const SsValue& value, GoRootCvm* target);
  const SsValue& Value() const { return value_; }
  GoRootCvm* Target() const { return targetLink_.Target(); }
  const GoUseDef& TargetLink() const { return targetLink_; }

private:
  SsValue value_;
  GoUseDef targetLink_;
};

class GoSwitchTable : public GoLink {
public:
  GoSwitchTable(GoCvm* switchNode, GoRootCvm* defaultTarget, PaType* selectorType);
  ~GoSwitchTable() override;

  // The value is converted to the selector's arithmetic type first.
  void AddCase(const SsValue& value, GoRootCvm* target);
  GoRootCvm* Target() const { return defaultLink_.Target(); }
  uint64_t CaseCount() const { return cases_.size(); }
  // The cases in ring order; null at the end.
  const GoCaseLabel* FirstCaseLabel() const;
  const GoCaseLabel* NextCaseLabel(const GoCaseLabel* label) const;
  PaType* SelectorType() const { return selectorType_; }

private:
  GoCvm* switchNode_;
  GoUseDef defaultLink_;
  PaType* selectorType_;
  std::vector<std::unique_ptr<GoCaseLabel>> cases_;
};
