// One row table for the code of a graph that several bt threads run through: each thread's
// rows are recorded with the offsets they hold from, and the merged table keeps, at every
// offset, what all the threads there agree on.
#pragma once

#include "compiler_core/debuginfo/BtCallingConvention.h"
#include "compiler_core/debuginfo/BtRowData.h"

#include <cstdint>
#include <deque>
#include <vector>

class BtThreadMerger {
public:
  // The rows of one thread, each from the offset where it starts to hold.
  class Data final : public BtTableBuilder {
  public:
    struct Entry {
      uint32_t offset;
      BtRowData row;
    };

    Data(const BtCallingConvention& convention, uint32_t startOffset);

    void Advance(uint32_t delta) override { current_ += delta; }
    void SetValid(bool valid) override;
    void CfaOffset(OgCfiFrameRef frame, OgCfiResourceRef resource, int32_t offset) override;
    void CfaExpression(OgCfiFrameRef frame, const OgLocationExprRef& expression) override;
    void Undefined(OgCfiResourceRef resource) override;
    void Value(OgCfiResourceRef resource, const BtCell* cell) override;
    void Concat(OgCfiResourceRef resource) override;

    // The last row holds to the end of the code.
    void Finish();
    bool IsFinished() const { return finished_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    const BtCallingConvention& Convention() const { return convention_; }

  private:
    // A rule told past the current row's start ends that row.
    void Sync();

    const BtCallingConvention& convention_;
    BtRowData row_;
    uint32_t rowStart_;
    uint32_t current_;
    std::vector<Entry> entries_;
    bool finished_ = false;
  };

  // The builder the thread's run tells its rows to; the merger keeps it.
  Data& AddThread(const BtCallingConvention& convention, uint32_t startOffset);
  size_t ThreadCount() const { return data_.size(); }
  // Tells the merged rows, each as its difference from the one before, from offset 0 on.
  void Finish(BtTableBuilder& target);

  // X joins M: rules they disagree on make M invalid, except that an undefined rule gives way.
  static void Combine(BtRowData& merged, const BtRowData& other);

private:
  std::deque<Data> data_;
};
