/*
 * Judges from an address tree whether a load or store could break its type's alignment. A walk
 * goes down through additions and harmless conversions to a base, noting the deepest structure
 * pointer it passes. The base gives a starting alignment, and the offsets above it are folded into
 * a residue whose greatest common divisor is the alignment they surely keep. Both must suit the
 * access type; without a structure on the way, only the starting alignment counts.
 */
#include "compiler_core/optimizer/misaligned/GoMisalignedAccess.h"

#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <cstdlib>
#include <utility>

namespace {

bool PointsToStructure(PaType* pointer) {
  PaType* pointed = pointer && pointer->AsPointer() ? pointer->PointedToType() : nullptr;
  return pointed && pointed->AsStructure();
}

PaType* PointerOf(const GoExprCvm* node) { return node ? node->Type() : nullptr; }

// A named variable's own alignment may exceed (or fall below) its type's.
uint32_t BaseAlignment(const GoExprCvm* base, uint32_t alignment) {
  const GoVarAddrCvm* address = base ? base->AsVarAddr() : nullptr;
  const auto* data = address ? dynamic_cast<const PaDataSymbol*>(address->Symbol()) : nullptr;
  return data ? data->Alignment() : alignment;
}

}  // namespace

// Zero is neutral, so a part that is exactly zero leaves the other to decide: (6, 0) gives 6,
// while (4, 12) gives 4.
int32_t GoResidueGcd(int32_t a, int32_t b) {
  // Offsets and strides may be negative: only their size says how an address aligns.
  a = std::abs(a);
  b = std::abs(b);
  while (b != 0) a = std::exchange(b, a % b);
  return a;
}

GoResidue GoIndexResidue(const GoExprCvm* index) {
  switch (index->Kind()) {
  case go_negate: {
    const GoResidue r = GoIndexResidue(index->Op1());
    return {-r.k, -r.g};
  }
  case go_mul: {
    const GoResidue a = GoIndexResidue(index->Op1());
    const GoResidue b = GoIndexResidue(index->Op2());
    // Multiplying out (a.k + a.g * m) * (b.k + b.g * n) leaves three products with an unknown, and
    // the new g must divide them all. An unknown index times 12, (0, 1) by (12, 0), gives (0, 12).
    return {a.k * b.k, GoResidueGcd(GoResidueGcd(a.g * b.g, b.k * a.g), a.k * b.g)};
  }
  case go_const: return {static_cast<int32_t>(index->AsConst()->Value64()), 0};
  default: return {0, 1};
  }
}

GoResidue GoAddressResidue(const GoExprCvm* address, const GoExprCvm* base) {
  if (address == base) return {0, 0};
  if (address->Kind() == go_convert) return GoAddressResidue(address->Op1(), base);
  if (address->Kind() == go_addr_add) {
    const GoResidue a = GoAddressResidue(address->Op1(), base);
    const GoResidue b = GoIndexResidue(address->Op2());
    return {a.k + b.k, GoResidueGcd(a.g, b.g)};
  }
  return {0, 0};
}

// The largest number sure to divide the distance from the base: base + i * 12 + 4 has the residue
// (4, 12) and answers 4. A distance known to be zero answers 0, which leaves no remainder for any
// alignment.
int32_t GoAddressAlignment(const GoExprCvm* address, const GoExprCvm* base) {
  const GoResidue r = GoAddressResidue(address, base);
  return GoResidueGcd(r.k, r.g);
}

bool GoIsTransparentPointerConversion(PaType* from, PaType* to) {
  if (!from || !to || !from->AsPointer() || !to->AsPointer() || !from->IsConvertibleTo(to)) return false;
  PaType* source = from->PointedToType()->Unqualified();
  PaType* target = to->PointedToType()->Unqualified();
  if (source->IsSame(target)) return true;
  return source->AsArray() && source->ElementType()->Unqualified()->IsSame(target);
}

bool GoIsMisalignedAccess(const GoIndExprCvm& access, PaType** structure, PaType** index) {
  *structure = nullptr;
  *index = nullptr;
  const GoExprCvm* base = access.Op1();
  bool atConversion = base->Kind() == go_convert;
  for (;;) {
    if (!atConversion) {
      while (base->Kind() == go_addr_add) base = base->Op1();
      if (PointsToStructure(PointerOf(base))) {
        *structure = base->Type()->PointedToType()->AsStructure();
        *index = base->Type()->PointerIndexType();
      }
      if (base->Kind() != go_convert) break;
    }
    PaType* to = PointerOf(base);
    PaType* from = PointerOf(base->Op1());
    // A flagged conversion that yields a structure pointer stops the walk unless it is
    // transparent, so that structure's alignment counts rather than that of whatever lies below.
    const bool lookThrough = (base->ConversionFlag() && !PointsToStructure(to)) ||
                             GoIsTransparentPointerConversion(from, to);
    if (!lookThrough) break;
    base = base->Op1();
    atConversion = base->Kind() == go_convert;
  }

  PaType* type = access.Type();
  const uint32_t accessAlignment = type->Alignment();
  bool misaligned;
  if (*structure && type->Size() > 1) {
    const uint32_t baseAlignment = BaseAlignment(base, (*structure)->Alignment());
    // For an alignment of 4 on a good enough base, offset 8 passes, offset 6 leaves 2 and fails,
    // and an unknown unscaled index fails too, since its residue (0, 1) answers 1.
    misaligned = baseAlignment < accessAlignment ||
                 GoAddressAlignment(access.Op1(), base) % static_cast<int32_t>(accessAlignment) != 0;
  } else {
    PaType* pointer = access.Op1()->Type();
    // The type the access's own pointer points to sets the alignment here, unless the walk ended
    // at a named variable.
    const uint32_t baseAlignment = BaseAlignment(base, pointer->PointedToType()->Alignment());
    misaligned = baseAlignment < accessAlignment;
    if (misaligned) *index = pointer->PointerIndexType();
  }
  if (misaligned && GoMain::Instance().HasAlfOutput())
    FatalGeneralError("Alf generation cannot handle packed structs");
  return misaligned;
}
