// Telling analyzer rows to row builders: the rules of places whose entry values moved, the
// CFAs of frames whose size or holder changed, and the validity of the whole row.
#include "compiler_core/debuginfo/BtAnalyzerRow.h"

#include "compiler_core/util/FatalGeneralError.h"

namespace {

bool IsFrameAddress(const BtCell* cell) { return cell && cell->kind == BtCell::kFrameAddress; }

// The expression that reads a place.
OgLocationExprRef PlaceExpression(const BtCell* cell) {
  if (cell->kind == BtCell::kResource) return OgLocationExpr::MakeRegister(cell->resource);
  if (cell->kind != BtCell::kFrameCell) FatalGeneralError("BtThreadAnalyzer MkExpression: Unexpected cell kind");
  OgLocationExprRef address = OgLocationExpr::MakeBinary(
      OgLocationExpr::kAdd, OgLocationExpr::MakeFrameAddress(cell->frame), OgLocationExpr::MakeLiteral(cell->offset));
  return OgLocationExpr::MakeLoad(address, static_cast<uint8_t>((cell->size + 7) / 8), cell->frame.SegmentType());
}

}  // namespace

bool BtAnalyzerRow::FrameCellUsed(const BtCell* cell) const {
  return cell->kind != BtCell::kFrameCell || FrameUsed(cell->frame);
}

void BtAnalyzerRow::TellPlace(const BtCell* location, Place place, BtRowBuilder& builder, BtCellPool& pool) const {
  if (!place.value || !place.value->IsPlaceOrOffset()) return;
  const BtCell* base = place.value->Base();
  if (base->kind != BtCell::kResource) return;
  if (place.value->kind == BtCell::kResourceOffset) place.offset += place.value->offset;
  if (place.offset == 0) {
    builder.Value(base->resource, location);
  } else if (location->kind == BtCell::kResource) {
    builder.Value(base->resource, pool.ResourceOffset(location->resource, -place.offset));
  } else {
    builder.Value(base->resource, pool.ExpressionValue(OgLocationExpr::MakeBinary(
                                      OgLocationExpr::kSub, PlaceExpression(location), OgLocationExpr::MakeLiteral(place.offset))));
  }
}

void BtAnalyzerRow::TellCfa(OgCfiFrameRef frame, BtRowBuilder& builder) const {
  const FrameState& state = frames_.at(frame);
  builder.CfaOffset(frame, state.base ? state.base : frame.BaseResource(), FrameOffset(frame));
}

void BtAnalyzerRow::TellAddressCfas(const FrameSet& told, BtRowBuilder& builder) const {
  FrameSet met;
  for (const auto& [key, place] : locations_) {
    if (key->kind != BtCell::kResource || !IsFrameAddress(place.value)) continue;
    OgCfiFrameRef frame = place.value->frame;
    if (!met.insert(frame).second) continue;
    if (FrameUsed(frame)) builder.CfaOffset(frame, key->resource, -(place.value->offset + place.offset));
  }
  for (const auto& [frame, state] : frames_) {
    if (!frame.IsStackFrame() && !frame.IsBaseAddress()) continue;
    if (state.Has(FrameState::kAddressHeld) || state.Has(FrameState::kExpressionCfa)) continue;
    if (!told.contains(frame) && state.Has(FrameState::kUsed)) TellCfa(frame, builder);
  }
}

void BtAnalyzerRow::EmitDifference(const BtAnalyzerRow& previous, BtRowBuilder& builder, BtCellPool& pool) const {
  bool addressesChanged = false;
  for (const auto& [key, place] : locations_) {
    const Place* before = previous.Find(key);
    if (before && *before == place) continue;
    if (IsFrameAddress(place.value)) {
      addressesChanged = true;
    } else if (place.value && place.value->IsPlaceOrOffset() && FrameCellUsed(place.value->Base()) && FrameCellUsed(key)) {
      TellPlace(key, place, builder, pool);
    }
  }
  for (const auto& [key, place] : previous.locations_)
    if (!Find(key) && IsFrameAddress(place.value)) addressesChanged = true;

  if (AllFramesValid() != previous.AllFramesValid()) builder.SetValid(AllFramesValid());

  FrameSet cfaTold;
  for (const auto& [frame, state] : frames_) {
    if (!frame.IsStackFrame() || state.Has(FrameState::kAddressHeld) || state.Has(FrameState::kExpressionCfa)) continue;
    auto before = previous.frames_.find(frame);
    const FrameState earlier = before == previous.frames_.end() ? FrameState{} : before->second;
    if ((earlier.Has(FrameState::kAddressHeld) || earlier.size != state.size) && state.Has(FrameState::kUsed))
      TellCfa(frame, builder);
    cfaTold.insert(frame);
  }
  if (addressesChanged) TellAddressCfas(cfaTold, builder);
}

void BtAnalyzerRow::EmitTransfer(const BtTransferList& list, BtRowBuilder& builder, BtCellPool& pool) const {
  BtAnalyzerRow after = *this;
  after.ApplyTransfer(list);

  bool addressesChanged = false;
  for (const BtTransferList::Pair& pair : list.Pairs()) {
    const BtCell* moved = pair.value;
    if (pair.value->IsPlaceOrOffset()) {
      const int32_t added = pair.value->kind == BtCell::kResourceOffset ? pair.value->offset : 0;
      const Place* entry = Find(pair.value->Base());
      Place told = entry ? Place{entry->value, entry->offset + added} : Place{pair.value, added};
      if (entry) moved = entry->value;
      TellPlace(pair.location, told, builder, pool);
    }
    const Place* overwritten = Find(pair.location);
    if (IsFrameAddress(moved) || (overwritten && IsFrameAddress(overwritten->value))) addressesChanged = true;
  }

  bool validityTouched = false;
  FrameSet cfaTold;
  for (const auto& [frame, state] : after.frames_) {
    bool valid;
    if (list.FrameValidity(frame, valid)) validityTouched = true;
    if (!frame.IsStackFrame() && !frame.IsBaseAddress()) continue;
    if (state.Has(FrameState::kAddressHeld) || state.Has(FrameState::kExpressionCfa)) continue;
    if (list.FrameSizeChange(frame) == 0) continue;
    if (state.Has(FrameState::kUsed)) after.TellCfa(frame, builder);
    cfaTold.insert(frame);
  }
  if (validityTouched && after.AllFramesValid() != AllFramesValid()) builder.SetValid(after.AllFramesValid());
  if (addressesChanged) after.TellAddressCfas(cfaTold, builder);
}
