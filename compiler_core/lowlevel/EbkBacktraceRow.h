// Rows of call-frame rules: one row per call-frame situation in which code can be entered (a
// plain entry, an entry through the calling convention of a cross-call subroutine, or an
// entry through a return point), and the module's table that owns them. Rows are numbered by
// a run-wide serial, and every set and map of rows is ordered by it (a null row first). The
// rules a row stands for belong to the call-frame analysis.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class BtCallingConvention;
class BtFrameDescription;
class EbkBacktraceReturnPointSyncNode;
class PaSymbol;

class EbkBacktraceRow {
public:
  enum Kind : uint8_t { kEntry = 0, kConvention = 1, kReturnPoint = 2 };

  explicit EbkBacktraceRow(Kind kind = kEntry) : kind_(kind), serial_(next_++) {}
  EbkBacktraceRow(const EbkBacktraceRow&) = delete;
  EbkBacktraceRow& operator=(const EbkBacktraceRow&) = delete;
  virtual ~EbkBacktraceRow() = default;

  Kind RowKind() const { return kind_; }
  uint32_t Serial() const { return serial_; }
  const BtFrameDescription* Frame() const { return frame_; }
  void SetFrame(const BtFrameDescription* frame) { frame_ = frame; }
  BtCallingConvention* Convention() const { return convention_; }
  void SetConvention(BtCallingConvention* convention) { convention_ = convention; }
  // The function the row was made for; null for derived rows.
  const PaSymbol* Origin() const { return origin_; }
  void SetOrigin(const PaSymbol* origin) { origin_ = origin; }
  EbkBacktraceReturnPointSyncNode* ReturnPoint() const { return returnPoint_; }
  void SetReturnPoint(EbkBacktraceReturnPointSyncNode* point) { returnPoint_ = point; }
  EbkBacktraceRow* Parent() const { return parent_; }
  void SetParent(EbkBacktraceRow* parent) { parent_ = parent; }
  EbkBacktraceRow* Link() const { return link_; }
  void SetLink(EbkBacktraceRow* link) { link_ = link; }
  uint32_t State() const { return state_; }
  void SetState(uint32_t state) { state_ = state; }
  // The return point between the row and its parent is passed by: the row goes on where its
  // parent went on.
  void PassParent();
  // Whether `row` is this row's parent, its parent's parent, ...
  bool HasAncestor(const EbkBacktraceRow* row) const;

private:
  Kind kind_;
  const BtFrameDescription* frame_ = nullptr;
  BtCallingConvention* convention_ = nullptr;
  const PaSymbol* origin_ = nullptr;
  EbkBacktraceReturnPointSyncNode* returnPoint_ = nullptr;
  EbkBacktraceRow* parent_ = nullptr;
  EbkBacktraceRow* link_ = nullptr;
  uint32_t serial_;
  uint32_t state_ = 0;
  static inline uint32_t next_ = 0;
};

struct EbkBacktraceRowOrder {
  bool operator()(const EbkBacktraceRow* a, const EbkBacktraceRow* b) const {
    if (!a || !b) return !a && b;
    return a->Serial() < b->Serial();
  }
};

// Every row of the module, in the order made; destroying the table destroys them.
class EbkBacktraceRowTable {
public:
  EbkBacktraceRow* CreateEntry(const BtFrameDescription* frame, const PaSymbol* origin);
  EbkBacktraceRow* CreateConvention(BtCallingConvention* convention);
  // A copy of `row`'s frame description of the kind, entered through `point`, whose parent
  // and link are `row`.
  EbkBacktraceRow* Derive(EbkBacktraceRow* row, EbkBacktraceReturnPointSyncNode* point, EbkBacktraceRow::Kind kind);

  const std::vector<std::unique_ptr<EbkBacktraceRow>>& Rows() const { return rows_; }
  // The row of the serial (the key of an attached-set entry); null for none of this table.
  EbkBacktraceRow* Find(uint32_t serial) const;

private:
  EbkBacktraceRow* Add(std::unique_ptr<EbkBacktraceRow> row);

  std::vector<std::unique_ptr<EbkBacktraceRow>> rows_;
};
