// Analyzer rows: their making from a calling convention, the application of transfer lists,
// and the frame queries.
#include "compiler_core/debuginfo/BtAnalyzerRow.h"

#include "compiler_core/util/FatalGeneralError.h"

#include <vector>

// Tells a convention's entry rules into a row.
class BtAnalyzerRow::Converter : public BtCallingConventionBuilder {
public:
  // Keeps references only, so the row, the pool and the description must outlive the replay.
  Converter(BtAnalyzerRow& row, BtCellPool& pool, const BtConventionDescription& description)
      : row_(row), pool_(pool), description_(description) {}

  void SetValid(bool valid) override {
    if (!valid) FatalGeneralError("BtThreadAnalyzer:Row::Converter - SetValid false");
  }
  void CfaOffset(OgCfiFrameRef frame, OgCfiResourceRef resource, int32_t offset) override {
    FrameState& state = row_.StateOf(frame);
    const bool upwards = description_.FactorOf(frame) > 0;
    if (upwards)
      state.flags |= FrameState::kStoredSign;
    else
      state.flags &= ~FrameState::kStoredSign;
    // A base set through FrameBase takes precedence over the frame's own, so it must be told
    // before the offset to count here.
    OgCfiResourceRef base = state.base ? state.base : frame.BaseResource();
    if (resource == base) {
      // The size is kept with the sign of growth removed: offset -8 in a downward frame and offset
      // 8 in an upward one both give 8. FrameOffset uses kStoredSign to restore the sign.
      state.size = upwards ? offset : -offset;
      return;
    }
    // Another resource defines the frame address, so the rule is turned round: if the address is
    // the resource plus 8, the resource holds the address minus 8.
    row_.locations_[pool_.ResourceCell(resource)] = {pool_.FrameAddress(frame, -offset), 0};
    state.flags |= FrameState::kAddressHeld;
  }
  void CfaExpression(OgCfiFrameRef frame, const OgLocationExprRef&) override {
    // The size can't be told from an expression, so StackUsage reports such a frame as unknown.
    row_.StateOf(frame).flags |= FrameState::kExpressionCfa;
  }
  // The entry stays with an empty value. Find returns it, whereas a location without an entry
  // gives null, and a transfer that moves it ends in a fatal error.
  void Undefined(OgCfiResourceRef resource) override { row_.locations_[pool_.ResourceCell(resource)] = {}; }
  // Turns the rule round as well: the convention says where a resource's value is, the row says
  // what a location holds. If the value is the base plus 4, the base holds the resource minus 4.
  void Value(OgCfiResourceRef resource, const BtCell* cell) override {
    if (cell->IsLocation())
      row_.locations_[cell] = {pool_.ResourceCell(resource), 0};
    else if (cell->kind == BtCell::kResourceOffset)
      row_.locations_[cell->base] = {pool_.ResourceOffset(resource, -cell->offset), 0};
    else
      row_.locations_[pool_.ResourceCell(resource)] = {};
  }
  void Concat(OgCfiResourceRef) override {}
  void FrameUsed(OgCfiFrameRef frame) override { row_.StateOf(frame).flags &= ~FrameState::kStoredSign; }
  void FrameNotUsed(OgCfiFrameRef frame) override { row_.StateOf(frame).flags &= ~FrameState::kUsed; }
  void FrameSize(OgCfiFrameRef frame, int32_t size) override { row_.StateOf(frame).size = size; }
  void FrameBase(OgCfiFrameRef frame, OgCfiResourceRef resource) override { row_.StateOf(frame).base = resource; }

private:
  BtAnalyzerRow& row_;
  BtCellPool& pool_;
  const BtConventionDescription& description_;
};

BtAnalyzerRow BtAnalyzerRow::FromConvention(const BtCallingConvention& convention, BtCellPool& pool) {
  BtAnalyzerRow row;
  Converter converter(row, pool, convention.Description());
  // The replay fills the row through the converter's callbacks, in the order the convention tells
  // them.
  convention.Replay(converter);
  return row;
}

// The result points into the row and is stale once a transfer erases that entry.
const BtAnalyzerRow::Place* BtAnalyzerRow::Find(const BtCell* location) const {
  auto found = locations_.find(location);
  return found == locations_.end() ? nullptr : &found->second;
}

void BtAnalyzerRow::ApplyTransfer(const BtTransferList& list) {
  if (list.PairCount() == 0 && !list.HasFrameChanges()) return;
  struct Assignment {
    const BtCell* location;
    Place place;
  };
  // Changes are collected first and made after the loop, so a list that swaps A and B finds both
  // old values.
  std::vector<const BtCell*> removals;
  std::vector<Assignment> assignments;
  bool recomputeAddresses = false;

  // Every pair reads the row as it was before the list.
  for (const BtTransferList::Pair& pair : list.Pairs()) {
    const BtCell* value = pair.value;
    const BtCell* location = pair.location;
    if (value->IsPlaceOrOffset()) {
      const BtCell* base = value->Base();
      const int32_t added = value->kind == BtCell::kResourceOffset ? value->offset : 0;
      if (base == location) {
        for (const auto& [key, place] : locations_) {
          if (place.value && place.value->IsPlaceOrOffset() && place.value->Base() == location) {
            assignments.push_back({key, {place.value, place.offset + added}});
            removals.push_back(key);
          }
        }
      }
      auto found = locations_.find(base);
      if (found == locations_.end()) continue;
      Place moved = found->second;
      // Only entries with an empty value end here, as there is nothing known to move.
      if (!moved.value) FatalGeneralError("Transfer attempts to move cell with complex rule - concat or expression");
      if (value->kind == BtCell::kResourceOffset) {
        if (!moved.value->IsPlaceOrOffset()) FatalGeneralError("Transfer attempts to add offset to illegal value");
        moved.offset += added;
      }
      assignments.push_back({location, moved});
      // A transfer is a move: the source loses its entry unless a pair of the same list gives it a
      // new one.
      removals.push_back(base);
    } else if (value->kind == BtCell::kVoid) {
      removals.push_back(location);
      // The erased location may have been the last to hold a frame's address, so the flags must be
      // worked out anew.
      recomputeAddresses = true;
    } else {
      assignments.push_back({location, {value, 0}});
      if (value->kind == BtCell::kFrameAddress) StateOf(value->frame).flags |= FrameState::kAddressHeld;
    }
  }

  // Erasing comes before assigning; the other way round, a location that is both source and target
  // would lose its new value.
  for (const BtCell* removed : removals) locations_.erase(removed);
  for (const Assignment& assignment : assignments) {
    Place& place = locations_[assignment.location];
    if (place.value && place.value->kind == BtCell::kFrameAddress) recomputeAddresses = true;
    place = assignment.place;
  }

  for (auto& [frame, state] : frames_) {
    state.size += list.FrameSizeChange(frame);
    bool valid;
    // `valid` is set only when the list says something about this frame; otherwise the flag is
    // left alone.
    if (list.FrameValidity(frame, valid)) {
      if (valid)
        state.flags |= FrameState::kValid;
      else
        state.flags &= ~FrameState::kValid;
    }
    if (recomputeAddresses) state.flags &= ~FrameState::kAddressHeld;
  }
  if (!recomputeAddresses) return;
  // All flags were cleared above, so each is set again only if some resource still holds that
  // frame's address; locations of other kinds do not count.
  for (const auto& [key, place] : locations_)
    if (key->kind == BtCell::kResource && place.value && place.value->kind == BtCell::kFrameAddress)
      StateOf(place.value->frame).flags |= FrameState::kAddressHeld;
}

void BtAnalyzerRow::StackUsage(BtStackUsageBaseBuilder& builder) const {
  for (const auto& [frame, state] : frames_) {
    // An invalid frame has no dependable size either, so it is reported like one defined by an
    // expression.
    if (!state.Has(FrameState::kValid) || state.Has(FrameState::kExpressionCfa))
      builder.StackFrameUnknown(frame);
    else
      builder.StackFrameSize(frame, state.size);
  }
}

// A row without frames counts as valid.
bool BtAnalyzerRow::AllFramesValid() const {
  for (const auto& [frame, state] : frames_)
    if (!state.Has(FrameState::kValid)) return false;
  return true;
}

int32_t BtAnalyzerRow::FrameOffset(OgCfiFrameRef frame) const {
  auto found = frames_.find(frame);
  if (found == frames_.end()) return 0;
  // The inverse of CfaOffset: a stored size of 8 gives 8 when kStoredSign is set and -8 when it is
  // not. A frame the row does not know gives 0.
  return found->second.Has(FrameState::kStoredSign) ? found->second.size : -found->second.size;
}

bool BtAnalyzerRow::FrameUsed(OgCfiFrameRef frame) const {
  auto found = frames_.find(frame);
  return found != frames_.end() && found->second.Has(FrameState::kUsed);
}
