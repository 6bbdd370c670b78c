// Value and exception switch tables.
#include "compiler_core/codegen/CgSwitchTable.h"

#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

CgLabelCvm* LabelNode(BeCvm* label) { return label ? static_cast<CgCvm*>(label)->AsLabel() : nullptr; }

}  // namespace

const CgSwitchTable::Case& CgSwitchTable::At(uint64_t index) const {
  if (index >= cases_.size()) FatalGeneralError("index out of range");
  return cases_[index];
}

CgLabelCvm* CgSwitchTable::CaseLabel(uint64_t index) const { return At(index).label; }

uint32_t CgSwitchTable::CaseValueWord(uint64_t index, unsigned word) const { return At(index).value.ToValue(word); }

const SsValue& CgSwitchTable::CaseValue(uint64_t index) const { return At(index).value; }

uint64_t CgSwitchTable::AddCase(BeCvm* label, const SsValue& value) {
  cases_.push_back({LabelNode(label), value});
  return cases_.size();
}

void CgSwitchTable::SetDefault(BeCvm* label) {
  if (default_) FatalGeneralError("Default label already inserted");
  default_ = LabelNode(label);
}

uint64_t CgSwitchTable::ReplaceTarget(const CgLabelCvm* oldLabel, CgLabelCvm* newLabel) {
  uint64_t replaced = 0;
  if (default_ == oldLabel) {
    default_ = newLabel;
    ++replaced;
  }
  for (Case& c : cases_) {
    if (c.label != oldLabel) continue;
    c.label = newLabel;
    ++replaced;
  }
  return replaced;
}

EbkLabel* CgSwitchTable::CaseLabelOf(uint64_t index) const { return CaseLabel(index)->Label(); }

EbkLabel* CgSwitchTable::DefaultLabelOf() const { return default_ ? default_->Label() : nullptr; }

CgExceptionSwitchTable::CgExceptionSwitchTable(BeCvm* elseLabel, uint8_t creationFlag, uint8_t elseKindFlag)
    : else_(LabelNode(elseLabel)), creationFlag_(creationFlag), elseKindFlag_(elseKindFlag) {}

void CgExceptionSwitchTable::Check(uint64_t index) const {
  if (index >= EntryCount()) FatalGeneralError("Exception entry index out of range");
}

CgLabelCvm* CgExceptionSwitchTable::EntryLabelNode(uint64_t index) const {
  Check(index);
  return index < entries_.size() ? entries_[index].label : else_;
}

EbkLabel* CgExceptionSwitchTable::EntryLabel(uint64_t index) const {
  CgLabelCvm* node = EntryLabelNode(index);
  return node ? node->Label() : nullptr;
}

void CgExceptionSwitchTable::EntryKind(uint64_t index, uint8_t& kind, uint32_t& word) const {
  Check(index);
  if (index < entries_.size()) {
    kind = entries_[index].kind;
    word = entries_[index].word;
    return;
  }
  kind = elseKindFlag_ ? 3 : 2;
  word = 0;
}

PaSymbol* CgExceptionSwitchTable::EntryCatchType(uint64_t index) const {
  Check(index);
  return index < entries_.size() ? entries_[index].catchType : nullptr;
}

void CgExceptionSwitchTable::AddEntry(BeCvm* label, uint32_t word, bool kindFlag, PaSymbol* catchType) {
  entries_.push_back({uint8_t(kindFlag ? 1 : 0), word, LabelNode(label), catchType});
}

uint64_t CgExceptionSwitchTable::ReplaceTarget(const CgLabelCvm* oldLabel, CgLabelCvm* newLabel) {
  uint64_t replaced = 0;
  for (Entry& entry : entries_) {
    if (entry.label != oldLabel) continue;
    entry.label = newLabel;
    ++replaced;
  }
  return replaced;
}

std::vector<CgLabelCvm*> CgExceptionSwitchTable::Labels() const {
  std::vector<CgLabelCvm*> labels;
  for (const Entry& entry : entries_) labels.push_back(entry.label);
  if (else_) labels.push_back(else_);
  return labels;
}
