// Forwarding of told rows to call-frame-information builders, and the rule each cell becomes.
#include "compiler_core/debuginfo/BtRowExporter.h"

#include "compiler_core/util/FatalGeneralError.h"

#include <sstream>

namespace {

std::string CellText(const BtCell* cell) {
  std::ostringstream text;
  cell->Print(text);
  return text.str();
}

OgLocationExprRef Plus(OgLocationExprRef base, int32_t offset) {
  return OgLocationExpr::MakeBinary(OgLocationExpr::kAdd, std::move(base), OgLocationExpr::MakeLiteral(offset));
}

}  // namespace

void BtRowExporter::SetValid(bool valid) {
  if (valid)
    target_.Valid();
  else
    target_.Invalid();
}

void BtRowExporter::CfaOffset(OgCfiFrameRef frame, OgCfiResourceRef resource, int32_t offset) {
  if (direction_ ? offset < 0 : offset > 0)
    target_.CfaExpression(frame, Plus(OgLocationExpr::MakeRegister(resource), offset));
  else
    target_.CfaOffset(frame, resource, offset);
}

void BtRowExporter::CfaExpression(OgCfiFrameRef frame, const OgLocationExprRef& expression) {
  target_.CfaExpression(frame, expression);
}

void BtRowExporter::Undefined(OgCfiResourceRef resource) { target_.Undefined(resource); }
void BtRowExporter::Concat(OgCfiResourceRef resource) { target_.Concat(resource); }

void BtRowExporter::Value(OgCfiResourceRef resource, const BtCell* cell) {
  switch (cell->kind) {
    case BtCell::kResource:
      target_.CopyOf(resource, cell->resource);
      return;
    case BtCell::kFrameCell:
      if (direction_ ? cell->offset > 0 : cell->offset < 0) {
        uint8_t bytes = static_cast<uint8_t>((resource.BitSize() + 7) / 8);
        target_.Assign(resource, OgLocationExpr::MakeLoad(Plus(OgLocationExpr::MakeFrameAddress(cell->frame), cell->offset),
                                                          bytes, cell->frame.SegmentType()));
      } else {
        target_.SavedInFrame(resource, cell->frame, cell->offset);
      }
      return;
    case BtCell::kExpressionLocation:
    case BtCell::kExpressionValue:
    case BtCell::kResourceOffset:
      target_.Assign(resource, cell->expression);
      return;
    case BtCell::kHideout:
      target_.Undefined(resource);
      return;
    default:
      if (cell->IsValue()) FatalGeneralError(("BtRowConverter - unexpected value: " + CellText(cell)).c_str());
      FatalGeneralError(("BtRowConverter - unexpected cell: " + CellText(cell)).c_str());
  }
}

void BtTableExporter::Advance(uint32_t delta) {
  offset_ += delta;
  if (delta != 0) target_.Advance(offset_);
}
