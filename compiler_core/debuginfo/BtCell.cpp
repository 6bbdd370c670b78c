// The order and the printed forms of call-frame cells.
#include "compiler_core/debuginfo/BtCell.h"

#include <functional>
#include <ostream>

namespace {

// The bit size all resources of the table share, or 0 when they do not share one.
uint32_t SharedResourceBits(const OgCfiNamesRef& names) {
  uint32_t shared = 0;
  for (uint32_t index = 0; index < names.ResourceCount(); ++index) {
    uint32_t bits = names.Resource(index).BitSize();
    if (shared != 0 && bits != shared) return 0;
    shared = bits;
  }
  return shared;
}

}  // namespace

void BtPrintFramePrefix(std::ostream& stream, OgCfiFrameRef frame, const char* separator) {
  if (frame && frame.Owner().FrameCount() > 1) stream << frame.Name() << separator;
}

void BtCell::Print(std::ostream& stream) const {
  switch (kind) {
    case kResource:
      stream << resource.Name();
      return;
    case kFrameCell: {
      BtPrintFramePrefix(stream, frame, "");
      stream << '[' << offset << ']';
      uint32_t shared = SharedResourceBits(frame.Owner());
      if (shared == 0 || static_cast<uint32_t>(size) != shared) stream << ':' << size;
      return;
    }
    case kHideout:
      stream << "Hideout_" << number;
      return;
    case kExpressionLocation:
      stream << "@(";
      expression->Print(stream);
      stream << ')';
      return;
    case kFrameAddress:
      stream << frame.Name() << '+' << offset;
      return;
    case kResourceOffset:
    case kExpressionValue:
      expression->Print(stream);
      return;
    default:
      stream << "void";
  }
}

bool BtCellLess(const BtCell& a, const BtCell& b) {
  if (a.resource < b.resource) return true;
  if (b.resource < a.resource) return false;
  if (a.frame < b.frame) return true;
  if (b.frame < a.frame) return false;
  if (a.offset != b.offset) return a.offset < b.offset;
  if (a.number != b.number) return a.number < b.number;
  auto lowByte = [](int32_t size) { return static_cast<uint8_t>(size); };
  if (lowByte(a.size) != lowByte(b.size)) return lowByte(a.size) < lowByte(b.size);
  if (a.kind != b.kind) return a.kind < b.kind;
  if (a.base == b.base) return a.expression < b.expression;
  if (a.base && b.base) return BtCellLess(*a.base, *b.base);
  return std::less<const BtCell*>()(a.base, b.base);
}
