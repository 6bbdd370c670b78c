// Address arithmetic of the flat pointer types.
#include "compiler_core/util/scalar/SsPlainPointerType.h"

#include <cstring>

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/util/scalar/SsFlags.h"

namespace {

// Ends the run through FatalGeneralErrorF and never returns, so the one-line overrides below need
// nothing after the call. The operation name is the only detail in the message.
[[noreturn]] void Refuse(const char* operation) { FatalGeneralErrorF("Plain pointer %s", operation); }

}  // namespace

// These overrides must stay: SsIntegralBase implements negation, complement and absolute value, so
// without them an address would silently be treated as an integer.
void SsPlainPointerType::NegateAssign(SsValueData&) const { Refuse("NegateAssign"); }
void SsPlainPointerType::ComplementAssign(SsValueData&) const { Refuse("ComplementAssign"); }
void SsPlainPointerType::AbsAssign(SsValueData&) const { Refuse("AbsAssign"); }
void SsPlainPointerType::FloorAssign(SsValueData&) const { Refuse("FloorAssign"); }
void SsPlainPointerType::RoofAssign(SsValueData&) const { Refuse("RoofAssign"); }
void SsPlainPointerType::MulAssign(SsValueData&, const SsValueData&, const SsAbstractType&) const { Refuse("MulAssign"); }
void SsPlainPointerType::DivAssign(SsValueData&, const SsValueData&, const SsAbstractType&) const { Refuse("DivAssign"); }
void SsPlainPointerType::RemAssign(SsValueData&, const SsValueData&, const SsAbstractType&) const { Refuse("RemAssign"); }
// The inherited shifts accept any integral count without comparing widths, so this override and
// the next are what keep an address from being shifted.
void SsPlainPointerType::ShlAssign(SsValueData&, const SsValueData&, const SsAbstractType&) const { Refuse("ShlAssign"); }
void SsPlainPointerType::ShrAssign(SsValueData&, const SsValueData&, const SsAbstractType&) const { Refuse("ShrAssign"); }
void SsPlainPointerType::AndAssign(SsValueData&, const SsValueData&, const SsAbstractType&) const { Refuse("AndAssign"); }
void SsPlainPointerType::OrAssign(SsValueData&, const SsValueData&, const SsAbstractType&) const { Refuse("OrAssign"); }
void SsPlainPointerType::XorAssign(SsValueData&, const SsValueData&, const SsAbstractType&) const { Refuse("XorAssign"); }

// Reads the address as signed, whatever the type's own signedness, so that the overflow test sees
// the middle of the address space. With 32 bits, 0x7FFFFFFF + 1 leaves the signed range and sets
// the flag, while 0xFFFFFFFF + 1 is -1 + 1 = 0 and sets none. A negative index is loaded
// sign-extended, so adding -4 moves back by 4.
void SsPlainPointerType::MoveBy(SsValueData& d, const SsValueData& index, bool subtract) const {
  SsWord160 v = Load(d);
  SsTruncate(v, BitWidth(), true);
  if (subtract)
    v.Sub(Load(index));
  else
    v.Add(Load(index));
  // The test truncates a copy as signed; the stored value is truncated separately in the type's
  // own signedness, because a canonical unsigned address must be zero-extended.
  SsWord160 check = v;
  if (SsTruncate(check, BitWidth(), true)) SsAddFlags(d.flags, kSsOverflow);
  Truncate(v);
  Store(d, v);
}

void SsPlainPointerType::AddAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const {
  // Compares the identity of the type object, not its properties: another integral type of the
  // same width and signedness is refused too.
  if (ot.AsIntegral() != &indexType_) FatalGeneralError("plainpointer integral add");
  MoveBy(d, o, false);
}

void SsPlainPointerType::SubAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const {
  // Subtracting an address would give a value of the index type, which an in-place operation on d
  // cannot express; PointerDifference handles that case.
  if (ot.AsPlainPointer() != nullptr) FatalGeneralError("plainpointer subassign plainpointer");
  if (ot.AsIntegral() != &indexType_) FatalGeneralError("plainpointer subassign integral");
  MoveBy(d, o, true);
}

void SsPlainPointerType::CastAssign(SsValueData& d, const SsValueData& src, const SsAbstractType& srcType) const {
  if (srcType.AsIntegral() == nullptr && srcType.AsPlainPointer() == nullptr) {
    srcType.CastTo(d, *this, src);
    return;
  }
  // The source's width and signedness decide the extension: from 32 to 64 bits, a signed -1
  // becomes 0xFFFFFFFFFFFFFFFF, an unsigned 0xFFFFFFFF stays 0x00000000FFFFFFFF. No flag is set.
  SsWord160 v = Load(src);
  SsTruncate(v, srcType.BitWidth(), srcType.IsSigned());
  Truncate(v);
  Store(d, v);
}

// Reached when SsIntegralType::CastAssign meets a pointer source and hands the conversion back.
// Only the value words of dst are written, so its flags stay.
void SsPlainPointerType::CastTo(SsValueData& dst, const SsAbstractType& dstType, const SsValueData& d) const {
  if (dstType.AsIntegral() == nullptr) FatalGeneralError("plainpointer castto");
  SsWord160 v = Load(d);
  Truncate(v);
  SsTruncate(v, dstType.BitWidth(), dstType.IsSigned());
  Store(dst, v);
}

// The returned type tells the caller how to read d afterwards: still an address after subtracting
// an index, an index after subtracting an address. Two pointers need only equal width and
// signedness, not the same type object. With 32-bit unsigned addresses, 0x1000 - 0x2000 wraps to
// 0xFFFFF000, which a signed 32-bit index type reads as -0x1000.
const SsAbstractType& SsPlainPointerType::PointerDifference(SsValueData& d, const SsValueData& o,
                                                            const SsAbstractType& ot) const {
  if (ot.AsPlainPointer() == nullptr) {
    SubAssign(d, o, ot);
    return *this;
  }
  if (ot.BitWidth() != BitWidth() || ot.IsSigned() != IsSigned()) FatalGeneralError("plainpointer sub plainpointer");
  SsValueData difference;
  SsWord160 v = Load(d);
  v.Sub(Load(o));
  Truncate(v);
  Store(difference, v);
  // The address difference is reinterpreted in the index type; it sets no flag.
  indexType_.CastAssign(d, difference, *this);
  return indexType_;
}

void SsPlainPointerType::ToString(const SsValueData& d, char* buffer, unsigned length, const char* format) const {
  // The substitution comes before WriteText, which would otherwise print "d" in decimal. An
  // unknown format stops the run.
  if (std::strcmp(format, "d") == 0) format = "X";
  if (!WriteText(d, buffer, length, format)) FatalGeneralError("pointer ToString");
}
