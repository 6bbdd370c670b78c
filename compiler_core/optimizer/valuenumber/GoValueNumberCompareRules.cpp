// Compares that a constant at the edge of the other operand's range decides or narrows: on an
// unsigned 8-bit x, 255 >= x always holds, x >= 255 is x == 255 and x < 1 is x == 0; and a
// constant first moves second: 5 >= x is x < 6.
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/valuenumber/GoValueNumbering.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

using Wide = __int128;

struct Range {
  Wide min;
  Wide max;
};

// The values of an integer type of 1 to 8 bytes; false for any other size.
bool RangeOf(PaType* type, Range& range) {
  const uint64_t size = type->Size();
  if (size != 1 && size != 2 && size != 4 && size != 8) return false;
  const Wide span = Wide{1} << (size * 8);
  range = type->IsSigned() ? Range{-span / 2, span / 2 - 1} : Range{0, span - 1};
  return true;
}

// The constant as a number of its integer type.
Wide ValueOf(const GoConstCvm& constant, PaType* type) {
  const uint32_t width = static_cast<uint32_t>(type->Size() * 8);
  uint64_t bits = static_cast<uint64_t>(constant.Value64());
  if (width < 64) bits &= (uint64_t{1} << width) - 1;
  if (type->IsSigned() && width < 64 && (bits >> (width - 1)) != 0) return static_cast<Wide>(bits) - (Wide{1} << width);
  return type->IsSigned() ? static_cast<Wide>(static_cast<int64_t>(bits)) : static_cast<Wide>(bits);
}

}  // namespace

GoExprCvm* GoValueNumberImpl::SimplifyRangeCompare(GoExprCvm* node) {
  const int32_t kind = node->Kind();
  if (kind != go_ge && kind != go_lt) return nullptr;
  GoExprCvm* a = node->Op1();
  GoExprCvm* b = node->Op2();
  PaType* type = a->Type();
  Range range;
  if (!GoIsIntegerType(type) || b->Type() != type || !GoIsIntegerType(node->Type()) || !RangeOf(type, range))
    return nullptr;
  const bool atLeast = kind == go_ge;
  if (const GoConstCvm* constant = a->AsConst()) {
    // c >= x and c < x, x not constant (both constant fold): the constant goes second, as
    // x < c + 1 and x >= c + 1, which the edges below may narrow again. Past the maximum
    // there is no c + 1 and the compare is decided.
    if (b->AsConst()) return nullptr;
    const Wide value = ValueOf(*constant, type);
    if (value >= range.max) return GoVnIsPure(b) ? Decided(node, atLeast) : nullptr;
    return SimplifyByValueNumbers(Bounded(node, atLeast ? go_lt : go_ge, b, static_cast<int64_t>(value + 1)));
  }
  const GoConstCvm* constant = b->AsConst();
  if (!constant) return nullptr;
  const Wide value = ValueOf(*constant, type);
  if (value <= range.min) return GoVnIsPure(a) ? Decided(node, atLeast) : nullptr;
  if (value == range.max) return Bounded(node, atLeast ? go_eq : go_ne, a, static_cast<int64_t>(range.max));
  if (value == range.min + 1) return Bounded(node, atLeast ? go_ne : go_eq, a, static_cast<int64_t>(range.min));
  return nullptr;
}

GoExprCvm* GoValueNumberImpl::Decided(GoExprCvm* compare, bool holds) {
  function_.MarkChangedAll();
  return Constant(holds ? 1 : 0, compare);
}

GoExprCvm* GoValueNumberImpl::Bounded(GoExprCvm* compare, int32_t kind, GoExprCvm* operand, int64_t bound) {
  GoExprCvm* constant = maker_.MakeConst(bound, operand->Type());
  dictionary_.Lookup(constant);
  operand->Detach();
  GoCmpCvm* replacement = maker_.MakeCompareTyped(kind, compare->Type(), operand, constant);
  if (compare->AsCmp(go_any_kind) && compare->AsCmp(go_any_kind)->Flag()) replacement->ToggleFlag();
  return Replace(compare, replacement);
}
