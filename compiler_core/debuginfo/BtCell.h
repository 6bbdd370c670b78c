// The interned places and values of the call-frame analysis: a register or other resource, a
// cell of a stack frame, a numbered hideout, or a value stated without a place (a frame's
// address plus an offset, a resource's value plus an offset, an expression). Cells come from
// one pool per module, so two cells are the same cell exactly when they are the same object.
#pragma once

#include "compiler_core/output/cfi/names/OgCfiNames.h"
#include "compiler_core/output/locexpr/OgLocationExpr.h"

#include <cstdint>
#include <iosfwd>

struct BtCell {
  // Bit 4 marks a place, bit 5 a value.
  enum Kind : int32_t {
    kLocationBit = 16,
    kValueBit = 32,
    kResource = 17,
    kFrameCell = 18,
    kHideout = 19,
    kExpressionLocation = 20,
    kFrameAddress = 33,
    kVoid = 34,
    kResourceOffset = 35,
    kExpressionValue = 36,
  };

  OgCfiResourceRef resource;
  OgCfiFrameRef frame;
  int32_t offset = 0;
  uint32_t number = 0;
  int32_t size = 0;  // in bits
  int32_t kind = kVoid;
  const BtCell* base = nullptr;  // the resource cell a resource-plus-offset value is based on
  OgLocationExprRef expression;

  bool IsLocation() const { return (kind & kLocationBit) != 0; }
  bool IsValue() const { return (kind & kValueBit) != 0; }
  // A place, or a resource's value plus an offset: what a value counted from a place is.
  bool IsPlaceOrOffset() const { return IsLocation() || kind == kResourceOffset; }
  // The cell such a value is counted from: the place itself, or the offset's resource cell.
  const BtCell* Base() const { return kind == kResourceOffset ? base : this; }
  bool IsFrameCellOf(OgCfiFrameRef of) const { return kind == kFrameCell && frame == of; }
  bool IsFrameAddressOf(OgCfiFrameRef of) const { return kind == kFrameAddress && frame == of; }

  // Places in their location form, values in theirs; a frame is named only when its table
  // has more than one.
  void Print(std::ostream& stream) const;
};

// The order of the pool: resource, frame, offset, number, the low byte of the size, kind, then
// the base (the expressions decide between cells of one base).
bool BtCellLess(const BtCell& a, const BtCell& b);

// The frame's name followed by a blank, when its table has more than one frame; else nothing.
void BtPrintFramePrefix(std::ostream& stream, OgCfiFrameRef frame, const char* separator);
