// What the two auto-area packers share: the order of additions, the permission to share
// bytes, alignment arithmetic and the free ranges of a packed area.
#include "compiler_core/codegen/frame/CgAutoLayout.h"

#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/frame/CgAutoLayoutNew.h"
#include "compiler_core/codegen/frame/CgAutoLayoutOld.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>

void CgAutoLayout::Admit(const CgVariableLocation& location) {
  const int64_t index = location.Number();
  if (lastIndex_ >= 0 && index <= lastIndex_) FatalGeneralError("Auto variable inserted out-of-order");
  lastIndex_ = index;
  maxAlignment_ = std::max(maxAlignment_, std::max<uint32_t>(location.Alignment(), 1));
}

bool CgSymbolPermitsSharing(const PaSymbol* symbol) {
  const PaType* type = symbol->Type();
  return !type || !type->IsVolatile();
}

// A declared variable whose address escapes is memory bound and never shares in modes 1 and 2.
bool CgAutoLayout::MayShare(const CgVariableLocation& location) const {
  const PaSymbol* symbol = location.Symbol();
  switch (mode_) {
    case 0:
      return false;
    case 2:
      return !symbol || !location.LocationFlag();
    case 3:
    case 4:
      return true;
    default:
      return !symbol || (CgSymbolPermitsSharing(symbol) && !location.LocationFlag());
  }
}

std::unique_ptr<CgAutoLayout> CgMakeAutoLayout(bool forceNew, int32_t start, int32_t mode) {
  if (forceNew) return std::make_unique<CgAutoLayoutNew>(start, mode);
  return std::make_unique<CgAutoLayoutOld>(start, mode);
}

int64_t CgAlignUp(int64_t x, uint32_t alignment) {
  const int64_t a = alignment ? alignment : 1;
  const int64_t rest = ((x % a) + a) % a;
  return rest ? x + (a - rest) : x;
}

uint32_t CgAutoDensity(uint32_t references, uint64_t size) {
  return size ? uint32_t(uint64_t(references) * 8 / size) : references * 8;
}

std::vector<UnusedRange> CgFreeRanges(std::vector<UnusedRange> occupied, uint32_t areaSize, bool tail) {
  std::sort(occupied.begin(), occupied.end(),
            [](const UnusedRange& a, const UnusedRange& b) { return a.offset < b.offset; });
  std::vector<UnusedRange> free;
  int64_t next = 0;  // the first byte not covered by the ranges merged so far
  for (const UnusedRange& range : occupied) {
    if (range.size == 0) continue;
    if (range.offset > next) free.push_back({int32_t(next), uint32_t(range.offset - next)});
    next = std::max<int64_t>(next, int64_t(range.offset) + range.size);
  }
  if (tail && next < areaSize) free.push_back({int32_t(next), uint32_t(areaSize - next)});
  return free;
}
