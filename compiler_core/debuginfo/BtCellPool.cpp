// Interning of call-frame cells.
#include "compiler_core/debuginfo/BtCellPool.h"

const BtCell* BtCellPool::Intern(BtCell candidate) {
  auto found = cells_.find(candidate);
  if (found != cells_.end()) return found->get();
  return cells_.insert(std::make_unique<BtCell>(std::move(candidate))).first->get();
}

const BtCell* BtCellPool::ResourceCell(OgCfiResourceRef resource) {
  BtCell cell;
  cell.kind = BtCell::kResource;
  cell.resource = resource;
  cell.size = resource.BitSize();
  return Intern(std::move(cell));
}

const BtCell* BtCellPool::FrameCell(OgCfiFrameRef frame, int32_t offset, int32_t size) {
  BtCell cell;
  cell.kind = BtCell::kFrameCell;
  cell.frame = frame;
  cell.offset = offset;
  cell.size = size;
  return Intern(std::move(cell));
}

const BtCell* BtCellPool::FrameAddress(OgCfiFrameRef frame, int32_t offset) {
  BtCell cell;
  cell.kind = BtCell::kFrameAddress;
  cell.frame = frame;
  cell.offset = offset;
  return Intern(std::move(cell));
}

const BtCell* BtCellPool::ResourceOffset(OgCfiResourceRef resource, int32_t offset) {
  BtCell cell;
  cell.kind = BtCell::kResourceOffset;
  cell.resource = resource;
  cell.offset = offset;
  cell.base = ResourceCell(resource);
  cell.expression = OgLocationExpr::MakeBinary(OgLocationExpr::kAdd, OgLocationExpr::MakeRegister(resource),
                                               OgLocationExpr::MakeLiteral(offset));
  return Intern(std::move(cell));
}

const BtCell* BtCellPool::ExpressionValue(OgLocationExprRef expression) {
  BtCell cell;
  cell.kind = BtCell::kExpressionValue;
  cell.expression = std::move(expression);
  return Intern(std::move(cell));
}

const BtCell* BtCellPool::Hideout(int32_t size) {
  BtCell cell;
  cell.kind = BtCell::kHideout;
  cell.number = hideouts_++;
  cell.size = size;
  return Intern(std::move(cell));
}

const BtCell* BtCellPool::ExpressionLocation(OgLocationExprRef expression, int32_t size) {
  BtCell cell;
  cell.kind = BtCell::kExpressionLocation;
  cell.expression = std::move(expression);
  cell.size = size;
  return Intern(std::move(cell));
}

const BtCell* BtCellPool::Void() {
  BtCell cell;
  cell.kind = BtCell::kVoid;
  return Intern(std::move(cell));
}
