// Recording the rows of each thread with their offsets, and merging them offset by offset.
#include "compiler_core/debuginfo/BtThreadMerger.h"

#include <algorithm>
#include <limits>

namespace {

constexpr uint32_t kEndOfCode = std::numeric_limits<uint32_t>::max();

bool SaysNothing(const BtRowData::ResourceRule& rule) {
  return rule.kind == BtRowData::ResourceRule::kUnset || rule.kind == BtRowData::ResourceRule::kUndefined;
}

void TakeRule(BtRowData& row, OgCfiResourceRef resource, const BtRowData::ResourceRule& rule) {
  switch (rule.kind) {
    case BtRowData::ResourceRule::kValue:
      row.Value(resource, rule.cell);
      return;
    case BtRowData::ResourceRule::kConcat:
      row.Concat(resource);
      return;
    default:
      row.Undefined(resource);
  }
}

// Tells the target the advance only in front of the first rule that follows it, so that
// offsets where the threads change but the merged row does not make no empty rows.
class AdvanceBeforeRules final : public BtRowBuilder {
public:
  AdvanceBeforeRules(BtTableBuilder& target, uint32_t delta) : target_(target), delta_(delta) {}
  bool Told() const { return told_; }

  void SetValid(bool valid) override { Before().SetValid(valid); }
  void CfaOffset(OgCfiFrameRef frame, OgCfiResourceRef resource, int32_t offset) override {
    Before().CfaOffset(frame, resource, offset);
  }
  void CfaExpression(OgCfiFrameRef frame, const OgLocationExprRef& expression) override {
    Before().CfaExpression(frame, expression);
  }
  void Undefined(OgCfiResourceRef resource) override { Before().Undefined(resource); }
  void Value(OgCfiResourceRef resource, const BtCell* cell) override { Before().Value(resource, cell); }
  void Concat(OgCfiResourceRef resource) override { Before().Concat(resource); }

private:
  BtTableBuilder& Before() {
    if (!told_) target_.Advance(delta_);
    told_ = true;
    return target_;
  }

  BtTableBuilder& target_;
  uint32_t delta_;
  bool told_ = false;
};

}  // namespace

BtThreadMerger::Data::Data(const BtCallingConvention& convention, uint32_t startOffset)
    : convention_(convention), row_(convention.InitialRow()), rowStart_(startOffset), current_(startOffset) {}

void BtThreadMerger::Data::Sync() {
  if (current_ == rowStart_) return;
  entries_.push_back({rowStart_, row_});
  rowStart_ = current_;
}

void BtThreadMerger::Data::SetValid(bool valid) {
  Sync();
  row_.SetValid(valid);
}

void BtThreadMerger::Data::CfaOffset(OgCfiFrameRef frame, OgCfiResourceRef resource, int32_t offset) {
  Sync();
  row_.CfaOffset(frame, resource, offset);
}

void BtThreadMerger::Data::CfaExpression(OgCfiFrameRef frame, const OgLocationExprRef& expression) {
  Sync();
  row_.CfaExpression(frame, expression);
}

void BtThreadMerger::Data::Undefined(OgCfiResourceRef resource) {
  Sync();
  row_.Undefined(resource);
}

void BtThreadMerger::Data::Value(OgCfiResourceRef resource, const BtCell* cell) {
  Sync();
  row_.Value(resource, cell);
}

void BtThreadMerger::Data::Concat(OgCfiResourceRef resource) {
  Sync();
  row_.Concat(resource);
}

void BtThreadMerger::Data::Finish() {
  if (finished_) return;
  current_ = kEndOfCode;
  Sync();
  finished_ = true;
}

BtThreadMerger::Data& BtThreadMerger::AddThread(const BtCallingConvention& convention, uint32_t startOffset) {
  return data_.emplace_back(convention, startOffset);
}

void BtThreadMerger::Combine(BtRowData& merged, const BtRowData& other) {
  const OgCfiNamesRef& names = merged.Names();
  bool valid = merged.IsValid() && other.IsValid();
  for (uint32_t index = 0; index < names.FrameCount(); ++index)
    if (!(merged.CfaOf(names.Frame(index)) == other.CfaOf(names.Frame(index)))) valid = false;
  for (uint32_t index = 0; index < names.ResourceCount(); ++index) {
    OgCfiResourceRef resource = names.Resource(index);
    const BtRowData::ResourceRule& mine = merged.RuleOf(resource);
    const BtRowData::ResourceRule& theirs = other.RuleOf(resource);
    if (mine == theirs || SaysNothing(theirs)) continue;
    if (SaysNothing(mine)) {
      TakeRule(merged, resource, theirs);
    } else {
      valid = false;
    }
  }
  merged.SetValid(valid);
}

void BtThreadMerger::Finish(BtTableBuilder& target) {
  if (data_.empty()) return;
  for (Data& data : data_) data.Finish();
  std::vector<size_t> index(data_.size(), 0);
  BtRowData previous = data_.front().Convention().InitialRow();
  uint32_t at = 0, told = 0;
  // Each thread's row in force at `at`; a thread whose code starts later joins at its start.
  while (at != kEndOfCode) {
    bool merged = false;
    BtRowData row(previous.Names());
    for (size_t k = 0; k < data_.size(); ++k) {
      const std::vector<Data::Entry>& entries = data_[k].Entries();
      if (entries.empty() || entries.front().offset > at) continue;
      const BtRowData& own = entries[std::min(index[k], entries.size() - 1)].row;
      if (!merged) {
        row = own;
        merged = true;
      } else {
        Combine(row, own);
      }
    }
    if (merged) {
      AdvanceBeforeRules step(target, at - told);
      row.EmitDifference(previous, step);
      if (step.Told()) told = at;
      previous = row;
    }
    uint32_t next = kEndOfCode;
    for (size_t k = 0; k < data_.size(); ++k) {
      const std::vector<Data::Entry>& entries = data_[k].Entries();
      if (entries.empty()) continue;
      if (entries.front().offset > at) {
        next = std::min(next, entries.front().offset);
      } else if (index[k] + 1 < entries.size()) {
        next = std::min(next, entries[index[k] + 1].offset);
      }
    }
    for (size_t k = 0; k < data_.size(); ++k) {
      const std::vector<Data::Entry>& entries = data_[k].Entries();
      if (index[k] + 1 < entries.size() && entries.front().offset <= at && entries[index[k] + 1].offset == next)
        ++index[k];
    }
    at = next;
  }
}
