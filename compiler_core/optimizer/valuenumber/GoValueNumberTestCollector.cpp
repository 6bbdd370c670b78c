// The implication tables, the refinement of a fact by the facts recorded before it, and the
// value range of a question that compares with a constant.
#include "compiler_core/optimizer/valuenumber/GoValueNumberTestCollector.h"

#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/valuenumber/GoJumpThreading.h"
#include "compiler_core/optimizer/valuenumber/GoValueNumbering.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <span>

std::optional<std::pair<int64_t, int64_t>> GoTypeRange(PaType* type) {
  if (!type || !GoIsIntegerType(type)) return std::nullopt;
  const int32_t bits = GoBitsOf(type);
  // One step beyond either end still fits.
  if (bits <= 0 || bits >= 64) return std::nullopt;
  if (type->IsSigned()) {
    return std::pair{-(int64_t{1} << (bits - 1)), (int64_t{1} << (bits - 1)) - 1};
  }
  return std::pair{int64_t{0}, static_cast<int64_t>((uint64_t{1} << bits) - 1)};
}

std::optional<int64_t> GoRangeValue(const GoConstCvm* constant) {
  if (!constant || !constant->IsInteger() || !GoTypeRange(constant->Type())) return std::nullopt;
  return GoSignedValue(constant);
}

GoValueNumberTestCollector::GoValueNumberTestCollector(GoJumpThreading& threading, uint32_t first, uint32_t second,
                                                       const GoConstCvm* constant, int32_t kind, PaType* type,
                                                       GoValueNumberJumpTransformer* transformer)
    : threading_(threading), first_(first), second_(second), kind_(kind), type_(type), transformer_(transformer) {
  if (constant && constant->Type() == type) constant_ = GoRangeValue(constant);
  if (constant_) range_ = GoTypeRange(type);
  // Operand 1's possible bits narrow the type's range: both ends keep only those bits, and a
  // lower end left without the sign bit is 0.
  int64_t bits = 0;
  if (range_ && threading_.Pass().Numbers().PossibleBits(first_, bits)) {
    auto& [min, max] = *range_;
    min &= bits;
    max &= bits;
    if (min >= 0) min = 0;
  }
}

int32_t GoValueNumberTestCollector::Inverse(int32_t kind) {
  switch (kind) {
  case go_lt: return go_ge;
  case go_ge: return go_lt;
  case go_eq: return go_ne;
  case go_ne: return go_eq;
  default: GoInternalError("GoValueNumberTestCollector::Inverse", "bad CVM");
  }
}

int32_t GoValueNumberTestCollector::Implies(int32_t fact, int32_t question, bool swapped) {
  struct Row {
    int32_t fact, question, outcome;
  };
  // a fact b against a question b: a < b makes a < b and a != b true, a >= b and a == b false...
  static constexpr Row direct[] = {{go_lt, go_lt, 1}, {go_lt, go_ne, 1}, {go_lt, go_ge, 0}, {go_lt, go_eq, 0},
                                   {go_ge, go_lt, 0}, {go_ge, go_ge, 1}, {go_eq, go_ge, 1}, {go_eq, go_eq, 1},
                                   {go_eq, go_lt, 0}, {go_eq, go_ne, 0}, {go_ne, go_eq, 0}, {go_ne, go_ne, 1}};
  // ...and b fact a against a question b: b < a makes a < b and a == b false.
  static constexpr Row reversed[] = {{go_lt, go_lt, 0}, {go_lt, go_eq, 0}, {go_lt, go_ge, 1}, {go_lt, go_ne, 1},
                                     {go_eq, go_lt, 0}, {go_eq, go_ne, 0}, {go_eq, go_ge, 1}, {go_eq, go_eq, 1},
                                     {go_ne, go_eq, 0}, {go_ne, go_ne, 1}};
  for (const Row& row : swapped ? std::span<const Row>(reversed) : std::span<const Row>(direct))
    if (row.fact == fact && row.question == question) return row.outcome;
  return -1;
}

bool GoValueNumberTestCollector::Greater(Operand& x, Operand& y, int32_t& kind) const {
  if (!y.constant) {
    std::swap(x, y);
    kind = go_lt;
    return true;
  }
  const std::optional<int64_t> value = GoRangeValue(y.constant);
  const auto range = GoTypeRange(y.constant->Type());
  if (!value || *value == range->second) return false;
  GoValueNumberImpl& pass = threading_.Pass();
  GoConstCvm* next = pass.Maker().MakeConst(*value + 1, y.constant->Type());
  pass.Discard(next);
  y = Operand{pass.Numbers().Lookup(next), next};
  kind = go_ge;
  return true;
}

bool GoValueNumberTestCollector::Test(const GoExprCvm* xNode, const GoExprCvm* yNode, int32_t kind) {
  const ValueNumberDictionary& numbers = threading_.Pass().Numbers();
  Operand x{numbers.NumberOf(xNode), xNode->AsConst()};
  Operand y{numbers.NumberOf(yNode), yNode->AsConst()};
  if (x.number == 0 || y.number == 0) return false;
  // What was recorded nearer the question sharpens the fact.
  if (kind == go_ge && Recorded(y.number, x.number, go_ge)) {
    kind = go_eq;
  } else if (kind == go_ge && (Recorded(x.number, y.number, go_ne) || Recorded(y.number, x.number, go_ne))) {
    if (!Greater(x, y, kind)) return false;
  } else if (kind == go_ne && Recorded(x.number, y.number, go_ge)) {
    if (!Greater(x, y, kind)) return false;
  } else if (kind == go_ne && Recorded(y.number, x.number, go_ge)) {
    kind = go_lt;
  }
  int32_t outcome = -1;
  if (x.number == first_ && y.number == second_)
    outcome = Implies(kind, kind_, false);
  else if (x.number == second_ && y.number == first_)
    outcome = Implies(kind, kind_, true);
  // x >= 3 says nothing of x == 3 by the tables, but with x < 4 from elsewhere the range does.
  if (outcome < 0 && x.number == first_ && range_ && y.constant && y.constant->Type() == type_) {
    if (const std::optional<int64_t> value = GoRangeValue(y.constant)) {
      Narrow(kind, *value);
      outcome = FromRange();
    }
  }
  if (outcome >= 0) return Answer(outcome);
  facts_.insert({x.number, y.number, kind});
  return false;
}

void GoValueNumberTestCollector::Narrow(int32_t kind, int64_t k) {
  auto& [min, max] = *range_;
  switch (kind) {
  case go_lt:
    if (k < max) max = k - 1;
    break;
  case go_ge:
    if (k >= min) min = k;
    break;
  case go_eq:
    min = max = k;
    break;
  case go_ne:
    if (min == k && k < max) min = k + 1;
    if (max == k && k > min) max = k - 1;
    break;
  default:
    break;
  }
}

int32_t GoValueNumberTestCollector::FromRange() const {
  const auto [min, max] = *range_;
  const int64_t c = *constant_;
  switch (kind_) {
  case go_lt: return max < c ? 1 : min >= c ? 0 : -1;
  case go_ge: return min >= c ? 1 : max < c ? 0 : -1;
  case go_eq: return min == c && max == c ? 1 : (min > c || max < c) ? 0 : -1;
  case go_ne: return (max < c || min > c) ? 1 : -1;
  default: return -1;
  }
}

bool GoValueNumberTestCollector::Answer(int32_t outcome) { return threading_.Queue(transformer_, outcome); }
