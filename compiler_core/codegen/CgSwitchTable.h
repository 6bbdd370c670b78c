// The target tables of switch nodes. A value switch names a default label and cases (a label
// and a value each); an exception switch names its entries and an else label. The optimizer's
// output fills them through the builder faces, the block list and the target's switch lowering
// read them through the read faces, and retargeting a label replaces it in every place.
#pragma once

#include "compiler_core/util/scalar/SsValue.h"

#include <cstdint>
#include <vector>

class PaSymbol;

class BeCvm;
class CgLabelCvm;
class EbkLabel;

class BeSwitchTable {
 public:
  virtual ~BeSwitchTable() = default;
  virtual uint64_t Size() const = 0;
  virtual CgLabelCvm* CaseLabel(uint64_t index) const = 0;
  virtual CgLabelCvm* DefaultLabel() const = 0;
  virtual uint32_t CaseValueWord(uint64_t index, unsigned word) const = 0;
  virtual const SsValue& CaseValue(uint64_t index) const = 0;
};

class BeSwitchTableBuilder {
 public:
  virtual ~BeSwitchTableBuilder() = default;
  // Answers the number of cases after adding.
  virtual uint64_t AddCase(BeCvm* label, const SsValue& value) = 0;
  virtual void SetDefault(BeCvm* label) = 0;
};

class CgSwitchTable final : public BeSwitchTable, public BeSwitchTableBuilder {
 public:
  uint64_t Size() const override { return cases_.size(); }
  CgLabelCvm* CaseLabel(uint64_t index) const override;
  CgLabelCvm* DefaultLabel() const override { return default_; }
  uint32_t CaseValueWord(uint64_t index, unsigned word) const override;
  const SsValue& CaseValue(uint64_t index) const override;
  uint64_t AddCase(BeCvm* label, const SsValue& value) override;
  void SetDefault(BeCvm* label) override;

  // Replaces the old label as default and in every case; answers how many places changed.
  uint64_t ReplaceTarget(const CgLabelCvm* oldLabel, CgLabelCvm* newLabel);
  EbkLabel* CaseLabelOf(uint64_t index) const;
  EbkLabel* DefaultLabelOf() const;

 private:
  struct Case {
    CgLabelCvm* label;
    SsValue value;
  };
  const Case& At(uint64_t index) const;

  CgLabelCvm* default_ = nullptr;
  std::vector<Case> cases_;
};

class BeExceptionSwitchTable {
 public:
  virtual ~BeExceptionSwitchTable() = default;
  virtual uint64_t EntryCount() const = 0;
  virtual EbkLabel* EntryLabel(uint64_t index) const = 0;
  // (kind, word) of an entry; the else position gives kind 3 without else label, else 3 or 2.
  virtual void EntryKind(uint64_t index, uint8_t& kind, uint32_t& word) const = 0;
  virtual uint8_t CreationFlag() const = 0;
  // The type-information symbol an entry catches; null for the else position.
  virtual PaSymbol* EntryCatchType(uint64_t index) const = 0;
};

class BeExceptionSwitchTableBuilder {
 public:
  virtual ~BeExceptionSwitchTableBuilder() = default;
  virtual void AddEntry(BeCvm* label, uint32_t word, bool kindFlag, PaSymbol* catchType) = 0;
};

class CgExceptionSwitchTable final : public BeExceptionSwitchTable, public BeExceptionSwitchTableBuilder {
 public:
  CgExceptionSwitchTable(BeCvm* elseLabel, uint8_t creationFlag, uint8_t elseKindFlag);

  uint64_t EntryCount() const override { return entries_.size() + (else_ ? 1 : 0); }
  EbkLabel* EntryLabel(uint64_t index) const override;
  void EntryKind(uint64_t index, uint8_t& kind, uint32_t& word) const override;
  uint8_t CreationFlag() const override { return creationFlag_; }
  PaSymbol* EntryCatchType(uint64_t index) const override;
  void AddEntry(BeCvm* label, uint32_t word, bool kindFlag, PaSymbol* catchType) override;

  // The label node of an entry (the else label's after the last entry).
  CgLabelCvm* EntryLabelNode(uint64_t index) const;
  uint64_t ReplaceTarget(const CgLabelCvm* oldLabel, CgLabelCvm* newLabel);
  // The entries' label nodes, the else label after them.
  std::vector<CgLabelCvm*> Labels() const;

 private:
  struct Entry {
    uint8_t kind;
    uint32_t word;
    CgLabelCvm* label;
    PaSymbol* catchType;
  };
  void Check(uint64_t index) const;

  CgLabelCvm* else_;
  uint8_t creationFlag_;
  uint8_t elseKindFlag_;
  std::vector<Entry> entries_;
};
