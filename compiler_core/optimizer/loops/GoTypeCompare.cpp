// The mixed-type compares. Widening the smaller type to the larger one's size and comparing
// across signedness with the negative value deciding is the same as comparing the two values
// as the integers they stand for, which is what is done here, in 128 bits; that also serves
// integer types of widths the size-ordered registry does not hold.
#include "compiler_core/optimizer/loops/GoTypeCompare.h"

#include "compiler_core/optimizer/loops/GoTargetValues.h"

namespace {

// The value as the integer it stands for in its type; false beyond 64 bits.
bool Exact(const SsValue& value, PaType* type, __int128& out) {
  PaType* integer = type ? type->AsInteger() : nullptr;
  if (!integer || integer->BitWidth() > 64) return false;
  const uint64_t low = GoLow64(SsValue::Convert(value, *integer->SsType()));
  const unsigned width = integer->BitWidth();
  const uint64_t mask = width == 64 ? ~uint64_t{0} : (uint64_t{1} << width) - 1;
  const uint64_t bits = low & mask;
  if (integer->IsSigned() && width > 0 && (bits >> (width - 1)) & 1) {
    out = static_cast<__int128>(bits) - (static_cast<__int128>(1) << width);
  } else {
    out = static_cast<__int128>(bits);
  }
  return true;
}

}  // namespace

bool GoGreaterInCommonType(const SsValue& a, const SsValue& b, PaType* ta, PaType* tb) {
  __int128 x = 0, y = 0;
  return Exact(a, ta, x) && Exact(b, tb, y) && x > y;
}

bool GoLessInCommonType(const SsValue& a, const SsValue& b, PaType* ta, PaType* tb) {
  __int128 x = 0, y = 0;
  return Exact(a, ta, x) && Exact(b, tb, y) && x < y;
}
