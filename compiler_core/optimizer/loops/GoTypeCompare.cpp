// The mixed-type compares: the smaller type is widened step by step to the larger one's size;
// across signedness a negative signed value decides at once, otherwise the compare is unsigned.
#include "compiler_core/optimizer/loops/GoTypeCompare.h"

#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/scalar/SsValue.h"

namespace {

// Answers a > b (greater) or a < b.
bool CompareInCommonType(const SsValue& a, const SsValue& b, PaType* ta, PaType* tb, bool greater) {
  PaType* x = ta ? ta->AsInteger() : nullptr;
  PaType* y = tb ? tb->AsInteger() : nullptr;
  if (!x || !y) return false;
  while (x && y && x->Size() < y->Size()) x = x->NextLargerInteger();
  while (x && y && y->Size() < x->Size()) y = y->NextLargerInteger();
  if (!x || !y) return false;
  PaType* common = x;
  if (x->IsSigned() != y->IsSigned()) {
    if (y->IsSigned() && b.IsNegative()) return greater;
    if (x->IsSigned() && a.IsNegative()) return !greater;
    common = x->IsSigned() ? x->UnsignedType() : x;
  }
  const SsAbstractType& type = *common->SsType();
  const SsValue ca = SsValue::Convert(a, type);
  const SsValue cb = SsValue::Convert(b, type);
  return greater ? ca > cb : ca < cb;
}

}  // namespace

bool GoGreaterInCommonType(const SsValue& a, const SsValue& b, PaType* ta, PaType* tb) {
  return CompareInCommonType(a, b, ta, tb, true);
}

bool GoLessInCommonType(const SsValue& a, const SsValue& b, PaType* ta, PaType* tb) {
  return CompareInCommonType(a, b, ta, tb, false);
}
