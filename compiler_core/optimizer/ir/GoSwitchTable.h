// The case table of a switch node: the default target and the cases, each a case value with
// its target label. The cases sit in a ring ordered by ascending value (so a lookup stops at
// the first case not below the value) and in a list in creation order. Every target is held
// by a use link in its label's ring of users, so the default edge and each case count as
// uses of their labels.
#pragma once

#include "compiler_core/optimizer/ir/GoUseDef.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <cstdint>
#include <memory>
#include <vector>

class GoCvm;
class GoFunction;
class GoRootCvm;
class PaType;

class GoCaseLabel : public GoLink {
public:
  GoCaseLabel(GoCvm* switchNode, const SsValue& value, GoRootCvm* target);
  const SsValue& Value() const { return value_; }
  GoRootCvm* Target() const { return targetLink_.Target(); }
  const GoUseDef& TargetLink() const { return targetLink_; }

private:
  friend class GoSwitchTable;
  SsValue value_;
  GoUseDef targetLink_;
};

class GoSwitchTable : public GoLink {
public:
  GoSwitchTable(GoCvm* switchNode, GoRootCvm* defaultTarget, PaType* caseType);
  ~GoSwitchTable() override;

  // The value is converted to the case type first. Cases that arrive in ascending order
  // are placed in constant time.
  void AddCase(const SsValue& value, GoRootCvm* target);
  GoRootCvm* Target() const { return defaultLink_.Target(); }
  const GoUseDef& DefaultLink() const { return defaultLink_; }
  void SetDefault(GoRootCvm* label) { defaultLink_.Attach(label); }
  uint64_t CaseCount() const { return cases_.size(); }
  // The cases in ascending order; null at the end.
  const GoCaseLabel* FirstCaseLabel() const;
  const GoCaseLabel* NextCaseLabel(const GoCaseLabel* label) const;
  // The cases in creation order.
  const std::vector<std::unique_ptr<GoCaseLabel>>& Cases() const { return cases_; }
  PaType* CaseType() const { return caseType_; }

  // The target for the value: its case's label, else the default.
  GoRootCvm* Find(const SsValue& value) const;
  // Removes the cases that go where the default goes; answers whether there were any.
  bool RemoveDefaultCases();
  // Removes the cases that go to the label; a default going there too moves to the label of
  // the first remaining case.
  void RemoveCasesTo(const GoRootCvm* label);
  // Keeps the cases whose value has every bit of `required` and no bit outside `possible`.
  bool RemoveImpossibleCases(const SsValue& required, const SsValue& possible);
  // Sends the cases and the default that go to `from` to `to`.
  void Retarget(const GoRootCvm* from, GoRootCvm* to);
  // Re-types the cases for a narrowed or widened selector; a case the new type cannot hold
  // is removed and the function marked changed.
  void ChangeType(PaType* newType, GoFunction& function);

private:
  template <class Doomed>
  bool RemoveCasesIf(Doomed doomed);

  GoCvm* switchNode_;
  GoUseDef defaultLink_;
  PaType* caseType_;
  std::vector<std::unique_ptr<GoCaseLabel>> cases_;
};

// (1 << n) - 1 in the value's type.
SsValue GoMaskOfBits(uint32_t n, const SsAbstractType& type);
