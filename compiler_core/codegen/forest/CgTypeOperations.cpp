// Integer steps, pointer codes, address bases and alignment promotion.
#include "compiler_core/codegen/forest/CgTypeOperations.h"

#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeToOther.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"

#include <algorithm>
#include <optional>

uint8_t CgFunctionDataMemory(PaSymbol* function) {
  if (std::optional<uint8_t> automatic = PaTargetStuff::Instance().AutomaticDataMemory(function)) return *automatic;
  PaType* pointee = PaVoidTypeOf()->PointerTo()->PointedToType();
  return pointee->HasMemoryAttribute() ? pointee->MemoryAttribute() : 0;
}

PaIntegerType* CgWidestInteger32() {
  PaType* shift = PaShiftCountType();
  PaIntegerType* widest = shift && shift->AsInteger() ? shift->SignedType() : PaFindTypeOfAtLeastSize(1);
  while (widest) {
    PaIntegerType* larger = widest->NextLarger();
    if (!larger || larger->BitWidth() > 32) break;
    widest = larger;
  }
  return widest;
}

PaIntegerType* CgIntegerTypeNear(PaType* integer, uint32_t width) {
  PaIntegerType* near = integer->AsInteger();
  if (width < near->BitWidth()) {
    for (PaIntegerType* lesser = near->NextLesser(); lesser && lesser->BitWidth() >= width;
         lesser = lesser->NextLesser())
      near = lesser;
  } else {
    for (PaIntegerType* larger = near->NextLarger(); larger && larger->BitWidth() <= width;
         larger = larger->NextLarger())
      near = larger;
  }
  return near;
}

PaType* CgPointerTypeForCode(PaType* pointer, uint16_t code) {
  const int32_t memory = PaTypeToOther::Instance().MemoryAttributeOfPointerParst(code);
  if (memory < 0) return nullptr;
  return pointer->PointedToType()->WithoutMemoryAttribute()->WithMemoryAttribute(uint8_t(memory))->PointerToAsIs();
}

bool CgFindAddressBase(const CgCvm* address, CgAddressBase& base) {
  uint64_t offset = 0;
  for (const CgCvm* node = address; node;) {
    switch (node->Kind()) {
      case 48:
        if (!node->Op1()) return false;
        node = node->Op1();
        continue;
      case 57:
        if (!node->Op2() || node->Op2()->Kind() != 39) return false;
        offset += node->Op2()->Constant(0);
        node = node->Op1();
        continue;
      case 63:
        node = node->Op2() ? node->Op2() : node->Op1();
        continue;
      case 40:
      case 43: {
        CgVariableLocation* location =
            node->Location() ? static_cast<CgLocation*>(node->Location())->AsVariableLocation() : nullptr;
        if (!location) return false;
        const uint64_t bits = location->Alignment() | offset;
        base.location = location;
        base.knownAlignment = uint32_t(bits & (~bits + 1));
        return true;
      }
      default:
        return false;
    }
  }
  return false;
}

namespace {

// A symbol's own storage may be raised only where this function lays it out.
bool MayRaise(const CgVariableLocation& location) {
  PaSymbol* symbol = location.Symbol();
  const PaDataSymbol* data = symbol ? symbol->AsDataSymbol() : nullptr;
  return !symbol || (data && data->IsAutomatic());
}

uint64_t RoundUp(uint64_t value, uint32_t alignment) { return (value + alignment - 1) / alignment * alignment; }

}  // namespace

bool CgPromoteAccessAlignment(const CgCvm* address, uint32_t alignment, PaType* accessType, bool& changed) {
  if (accessType->Alignment() >= alignment) return true;
  CgAddressBase base;
  if (!CgFindAddressBase(address, base) || !MayRaise(*base.location)) return false;
  CgVariableLocation& variable = *base.location;
  if (base.knownAlignment >= alignment || base.knownAlignment == variable.Alignment()) {
    if (variable.Alignment() < alignment) {
      variable.GrowTo(std::max(variable.Alignment(), alignment),
                      std::max(variable.Size(), RoundUp(accessType->Size(), alignment)));
      changed = true;
    }
    return true;
  }
  return false;
}

int32_t CgPromoteWideLoad(const CgCvm& node, PaType* accessType) {
  if (node.Kind() != 48) return 0;
  bool changed = false;
  if (!CgPromoteAccessAlignment(node.Op1(), 4, accessType, changed)) return 0;
  return changed ? 2 : 1;
}
