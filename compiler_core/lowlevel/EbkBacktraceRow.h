// A row of call-frame rules: one call-frame situation in which code can be entered. Rows are
// numbered by a run-wide serial, and every set of rows is ordered by it. The rules a row
// holds belong to the call-frame analysis, which grows the row with them.
#pragma once

#include <cstdint>

class EbkBacktraceRow {
public:
  EbkBacktraceRow() : serial_(next_++) {}
  EbkBacktraceRow(const EbkBacktraceRow&) = delete;
  EbkBacktraceRow& operator=(const EbkBacktraceRow&) = delete;
  virtual ~EbkBacktraceRow() = default;

  uint32_t Serial() const { return serial_; }

private:
  uint32_t serial_;
  static inline uint32_t next_ = 0;
};

struct EbkBacktraceRowOrder {
  bool operator()(const EbkBacktraceRow* a, const EbkBacktraceRow* b) const { return a->Serial() < b->Serial(); }
};
