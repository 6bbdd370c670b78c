// The module's backtrace rows: made for a function's entry, for a cross-call calling
// convention, or derived from another row for a return point.
#include "compiler_core/lowlevel/EbkBacktraceRow.h"

#include <algorithm>

bool EbkBacktraceRow::HasAncestor(const EbkBacktraceRow* row) const {
  // Parent chains end: a row's parent is always older than the row.
  for (const EbkBacktraceRow* at = parent_; at; at = at->parent_)
    if (at == row) return true;
  return false;
}

void EbkBacktraceRow::PassParent() {
  if (!parent_) return;
  returnPoint_ = parent_->returnPoint_;
  link_ = parent_->parent_;
  parent_ = parent_->parent_;
}

EbkBacktraceRow* EbkBacktraceRowTable::Add(std::unique_ptr<EbkBacktraceRow> row) {
  rows_.push_back(std::move(row));
  return rows_.back().get();
}

EbkBacktraceRow* EbkBacktraceRowTable::CreateEntry(const BtFrameDescription* frame, const PaSymbol* origin) {
  auto row = std::make_unique<EbkBacktraceRow>(EbkBacktraceRow::kEntry);
  row->SetFrame(frame);
  row->SetOrigin(origin);
  return Add(std::move(row));
}

EbkBacktraceRow* EbkBacktraceRowTable::CreateConvention(BtCallingConvention* convention) {
  auto row = std::make_unique<EbkBacktraceRow>(EbkBacktraceRow::kConvention);
  row->SetConvention(convention);
  return Add(std::move(row));
}

EbkBacktraceRow* EbkBacktraceRowTable::Derive(EbkBacktraceRow* row, EbkBacktraceReturnPointSyncNode* point,
                                              EbkBacktraceRow::Kind kind) {
  auto derived = std::make_unique<EbkBacktraceRow>(kind);
  derived->SetFrame(row->Frame());
  derived->SetConvention(row->Convention());
  derived->SetReturnPoint(point);
  derived->SetParent(row);
  derived->SetLink(row);
  return Add(std::move(derived));
}

// Rows are made in serial order.
EbkBacktraceRow* EbkBacktraceRowTable::Find(uint32_t serial) const {
  auto found = std::lower_bound(rows_.begin(), rows_.end(), serial,
                                [](const std::unique_ptr<EbkBacktraceRow>& row, uint32_t key) { return row->Serial() < key; });
  return found != rows_.end() && (*found)->Serial() == serial ? found->get() : nullptr;
}
