/*
 * Recognizes conditionals that amount to a truth value, a minimum, a maximum, an absolute value or
 * an absolute difference. Each query first reduces the three adapters to a compare and two
 * expressions and answers false if one of them does not fit. Minimum and maximum share one
 * classifier, which matches values by the addresses they are loaded from and otherwise by value
 * number. The absolute forms rest on value equality and on a test for mirrored subtractions.
 * Output arguments are written only when the answer is true.
 */
#include "compiler_core/optimizer/adapter/GoCvmAdapterQMarkQuery.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

const GoExprCvm* ExprOf(GoCvmAdapter adapter) { return adapter.Node() ? adapter.Node()->AsExpr(go_any_kind) : nullptr; }

const GoCmpCvm* CompareOf(GoCvmAdapter adapter) {
  const GoExprCvm* node = ExprOf(adapter);
  return node ? node->AsCmp(go_any_kind) : nullptr;
}

// Zero means no number, so two unnumbered nodes are not the same here; GoSameValue goes on to
// compare their structure, while PlainOrder does not.
bool SameNumber(const GoExprCvm* a, const GoExprCvm* b) {
  return a && b && a->Attributes() != 0 && a->Attributes() == b->Attributes();
}

const GoExprCvm* StripConversions(const GoExprCvm* node) {
  while (node && node->Kind() == go_convert) node = node->Op1();
  return node;
}

// Conversions between non-pointer types only: a pointer conversion changes what is compared.
const GoExprCvm* StripValueConversions(const GoExprCvm* node) {
  while (node && node->Kind() == go_convert && node->Op1() && node->Type() && !node->Type()->AsPointer() &&
         node->Op1()->Type() && !node->Op1()->Type()->AsPointer())
    node = node->Op1();
  return node;
}

// Down through conversions to the first node of the type; null when none has it.
const GoExprCvm* DownToType(const GoExprCvm* node, PaType* type) {
  while (node && !(node->Type() && type && node->Type()->IsSame(type)))
    node = node->Kind() == go_convert ? node->Op1() : nullptr;
  return node;
}

const GoExprCvm* LoadAddress(const GoExprCvm* node) {
  node = StripConversions(node);
  return node && node->Kind() == go_load ? node->Op1() : nullptr;
}

// For integers, x < 0 and x < 1 differ only at x = 0, where x and -x are equal. Either constant
// therefore selects the same absolute value.
bool IsConstantZeroOrOne(const GoExprCvm* node) {
  const GoConstCvm* constant = node ? node->AsConst() : nullptr;
  return constant && constant->IsInteger() && (constant->Value64() == 0 || constant->Value64() == 1);
}

// The order of the compare's operands against the values: 0 as given, 1 swapped, -1 neither.
int32_t LoadedOrder(const GoCmpCvm& c, const GoExprCvm& a, const GoExprCvm& b) {
  const GoExprCvm* pa = LoadAddress(&a);
  const GoExprCvm* pb = LoadAddress(&b);
  // -1 says that this way of matching does not apply, and sends GoClassifyMinMax on to PlainOrder.
  if (!pa || !pb || (c.Kind() != go_lt && c.Kind() != go_ge)) return -1;
  // A compare may work on widened operands: with char values in (int)p < (int)q ? p : q, the
  // descent passes the conversions to int and stops at the char nodes, whose load addresses can
  // then be matched. Both operands are searched for the type of the true value.
  const GoExprCvm* p1 = LoadAddress(DownToType(c.Op1(), a.Type()));
  const GoExprCvm* p2 = LoadAddress(DownToType(c.Op2(), a.Type()));
  if (!p1 || !p2) return -1;
  if (GoSameValue(pa, p1) && GoSameValue(pb, p2)) return 0;
  if (GoSameValue(pa, p2) && GoSameValue(pb, p1)) return 1;
  // 2 is a final no: all four are loads but their addresses do not pair up, so PlainOrder is not
  // tried.
  return 2;
}

int32_t PlainOrder(const GoCmpCvm& c, const GoExprCvm& a, const GoExprCvm& b) {
  if (SameNumber(c.Op1(), &a) && SameNumber(c.Op2(), &b)) return 0;
  if (SameNumber(c.Op1(), &b) && SameNumber(c.Op2(), &a)) return 1;
  return 2;
}

// Both sides' conversions whose operands share a type, stripped in pairs.
void StripPairedConversions(const GoExprCvm*& a, const GoExprCvm*& b) {
  // Both sides step down together, so a conversion on one side only, or operands of different
  // types, ends the loop. Both pointers must be non-null on entry and stay so.
  while (a->Kind() == go_convert && b->Kind() == go_convert && a->Op1() && b->Op1() && a->Op1()->Type() &&
         b->Op1()->Type() && a->Op1()->Type()->IsSame(b->Op1()->Type())) {
    a = a->Op1();
    b = b->Op1();
  }
}

}  // namespace

// Two null nodes are not the same value.
bool GoSameValue(const GoExprCvm* a, const GoExprCvm* b) { return SameNumber(a, b) || (a && b && a->Compare(b) == 0); }

bool GoIsOppositeDifference(const GoExprCvm* a, const GoExprCvm* b) {
  if (!a || !b) return false;
  // The parameters are this function's own copies, so a caller that needs the stripped nodes has
  // to strip its pair again, as IsAbsoluteDifference does.
  StripPairedConversions(a, b);
  if (a->Kind() != go_sub || b->Kind() != go_sub) return false;
  return GoSameValue(a->Op1(), b->Op2()) && GoSameValue(a->Op2(), b->Op1());
}

int32_t GoClassifyMinMax(const GoCmpCvm& c, const GoExprCvm& a, const GoExprCvm& b) {
  int32_t order = LoadedOrder(c, a, b);
  if (order < 0) order = PlainOrder(c, a, b);
  if (order > 1) return 0;
  // a < b ? a : b has order 0 and is the minimum; a < b ? b : a has order 1 and is the maximum.
  // With >= the two answers trade places.
  if (c.Kind() == go_lt) return order == 0 ? 1 : 2;
  if (c.Kind() == go_ge) return order == 0 ? 2 : 1;
  return 0;
}

bool GoCvmAdapterQMarkQuery::IsBooleanSelect(GoCvmAdapter condition, GoCvmAdapter onTrue, GoCvmAdapter onFalse,
                                             uint8_t* invert) const {
  const GoExprCvm* a = ExprOf(onTrue);
  const GoExprCvm* b = ExprOf(onFalse);
  if (!CompareOf(condition) || !a || !b) return false;
  const GoConstCvm* first = a->AsConst();
  const GoConstCvm* second = b->AsConst();
  if (!first || !second || !first->IsInteger() || !second->IsInteger()) return false;
  // c ? 1 : 0 is the condition itself and c ? 0 : 1 its inverse; other constant pairs are refused.
  if (first->Value64() == 1 && second->Value64() == 0) {
    *invert = 0;
    return true;
  }
  if (first->Value64() == 0 && second->Value64() == 1) {
    *invert = 1;
    return true;
  }
  return false;
}

bool GoCvmAdapterQMarkQuery::IsMinimum(GoCvmAdapter condition, GoCvmAdapter onTrue, GoCvmAdapter onFalse) const {
  const GoCmpCvm* c = CompareOf(condition);
  const GoExprCvm* a = ExprOf(onTrue);
  const GoExprCvm* b = ExprOf(onFalse);
  return c && a && b && GoClassifyMinMax(*c, *a, *b) == 1;
}

bool GoCvmAdapterQMarkQuery::IsMaximum(GoCvmAdapter condition, GoCvmAdapter onTrue, GoCvmAdapter onFalse) const {
  const GoCmpCvm* c = CompareOf(condition);
  const GoExprCvm* a = ExprOf(onTrue);
  const GoExprCvm* b = ExprOf(onFalse);
  return c && a && b && GoClassifyMinMax(*c, *a, *b) == 2;
}

bool GoCvmAdapterQMarkQuery::IsAbsolute(GoCvmAdapter condition, GoCvmAdapter onTrue, GoCvmAdapter onFalse,
                                        int32_t* which) const {
  const GoCmpCvm* c = CompareOf(condition);
  const GoExprCvm* a = ExprOf(onTrue);
  const GoExprCvm* b = ExprOf(onFalse);
  if (!c || !a || !b) return false;
  bool negatedTrue = false;
  int32_t kept = 0;
  if (a->Kind() == go_negate) {
    a = a->Op1();
    negatedTrue = true;
    kept = 2;
  } else if (b->Kind() == go_negate) {
    b = b->Op1();
    kept = 1;
  } else {
    // (x - y) >= 0 ? (x - y) : (y - x), or its mirror: two differences are one value only
    // where both are 0, so nothing else can follow.
    if (!GoIsOppositeDifference(a, b) || !IsConstantZeroOrOne(c->Op2())) return false;
    // The compare has to test the very difference that is kept: the true value under >=, the false
    // value under <. Conversions of non-pointer values around it are looked through.
    if (c->Kind() == go_ge && GoSameValue(c->Op1(), StripValueConversions(a))) kept = 1;
    if (c->Kind() == go_lt && GoSameValue(c->Op1(), StripValueConversions(b))) kept = 2;
    if (kept) *which = kept;
    return kept != 0;
  }
  if (!a || !b || !GoSameValue(a, b)) return false;
  // The negation must sit on the side taken for negative x: x < 0 ? -x : x or x >= 0 ? x : -x. The
  // form x < 0 ? x : -x gives -|x| and is refused.
  if (!(c->Kind() == go_lt && negatedTrue) && !(c->Kind() == go_ge && !negatedTrue)) return false;
  if (!GoSameValue(c->Op1(), a) || !IsConstantZeroOrOne(c->Op2())) return false;
  *which = kept;
  return true;
}

bool GoCvmAdapterQMarkQuery::IsAbsoluteDifference(GoCvmAdapter condition, GoCvmAdapter onTrue, GoCvmAdapter onFalse,
                                                  uint8_t* negated) const {
  const GoCmpCvm* c = CompareOf(condition);
  const GoExprCvm* a = ExprOf(onTrue);
  const GoExprCvm* b = ExprOf(onFalse);
  if (!c || !a || !b || (c->Kind() != go_lt && c->Kind() != go_ge) || !GoIsOppositeDifference(a, b)) return false;
  StripPairedConversions(a, b);
  // With a = p - q, the compare p < q picks p - q when it is negative, so the result is -|p - q|
  // and negated is 1; p >= q gives |p - q| and 0. The swapped compare below reverses this: q < p
  // gives 0 and q >= p gives 1.
  if (GoSameValue(c->Op1(), a->Op1()) && GoSameValue(c->Op2(), a->Op2())) {
    *negated = c->Kind() == go_lt;
    return true;
  }
  if (GoSameValue(c->Op1(), a->Op2()) && GoSameValue(c->Op2(), a->Op1())) {
    *negated = c->Kind() == go_ge;
    return true;
  }
  return false;
}
