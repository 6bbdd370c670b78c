// The value-number dictionary: structural numbers for leaves and operators, fresh numbers
// for the rest, and the questions the rewrite rules ask about them.
#include "compiler_core/optimizer/valuenumber/ValueNumberDictionary.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <utility>

namespace {

int64_t OwnByte(const GoExprCvm* node) {
  if (const GoCmpCvm* compare = node->AsCmp(go_any_kind)) return compare->Flag();
  if (const GoBitCvm* bits = node->AsBit(go_any_kind)) return bits->AccessSize();
  return node->ConversionFlag() ? 1 : 0;
}

}  // namespace

bool GoVnCommutes(const GoExprCvm* node) {
  switch (node->Kind()) {
  case go_add: case go_mul: case go_and: case go_or: case go_xor:
    return GoIsIntegerType(node->Type());
  case go_eq: case go_ne:
    return node->Op1() && GoIsIntegerType(node->Op1()->Type());
  default:
    return false;
  }
}

ValueNumberDictionary::TypeClass ValueNumberDictionary::ClassOf(PaType* type) {
  PaType* plain = type ? type->Unqualified() : nullptr;
  if (!plain || !plain->AsScalar()) return {0, plain};
  if (GoIsBoolType(plain)) return {1, nullptr};
  return {(plain->AsPointer() ? 0x30000u : 0x20000u) | plain->Parst(), nullptr};
}

bool ValueNumberDictionary::LeafLess::operator()(const GoExprCvm* a, const GoExprCvm* b) const {
  const GoConstCvm* first = a->AsConst();
  const GoConstCvm* second = b->AsConst();
  if (!first || !second) return a->Compare(b) < 0;
  const TypeClass one = ClassOf(first->Type()), other = ClassOf(second->Type());
  if (one != other) return one < other;
  return first->ValueStorage().IsRepresentationLessThan(second->ValueStorage());
}

ValueNumberDictionary::ValueNumberDictionary() {
  records_.emplace_back();
  estimates_.emplace_back();
}

uint32_t ValueNumberDictionary::NumberOf(const GoExprCvm* node) const {
  auto place = numbers_.find(node->CreationNumber());
  return place == numbers_.end() ? 0 : place->second;
}

void ValueNumberDictionary::SetNumber(const GoExprCvm* node, uint32_t number) {
  numbers_[node->CreationNumber()] = number;
}

uint32_t ValueNumberDictionary::Enter(const Record& record) {
  estimates_.push_back(EstimateOf(record));
  records_.push_back(record);
  return static_cast<uint32_t>(records_.size() - 1);
}

uint32_t ValueNumberDictionary::NewNumber() { return Enter(Record{}); }

const ValueNumberDictionary::Record& ValueNumberDictionary::RecordOf(uint32_t number) const {
  return number < records_.size() ? records_[number] : records_[0];
}

uint32_t ValueNumberDictionary::Lookup(GoExprCvm* node) {
  uint32_t number = 0;
  switch (node->Kind()) {
  case go_const: case go_func_addr: case go_var_addr:
    number = Leaf(node);
    break;
  case go_negate: case go_complement: case go_add: case go_sub: case go_mul: case go_div: case go_rem:
  case go_shr: case go_shl: case go_and: case go_or: case go_xor: case go_convert:
  case go_gt: case go_lt: case go_ge: case go_le: case go_eq: case go_ne: case go_addr_add: case go_sign_extend:
    number = Operator(node);
    break;
  case go_phi:
    // What a variable holds on entry to a merge block: one value per variable and block,
    // which the phi's own node stands for.
    number = NumberOf(node);
    if (number == 0) number = Enter(Record{go_phi, node, 0, 0});
    break;
  default:
    GoInternalError("ValueNumberDictionary::Lookup", "bad CVM");
  }
  SetNumber(node, number);
  return number;
}

uint32_t ValueNumberDictionary::Leaf(GoExprCvm* node) {
  auto [place, added] = leaves_.try_emplace(node, 0);
  if (added) place->second = Enter(Record{node->Kind(), node, 0, 0});
  return place->second;
}

uint32_t ValueNumberDictionary::Operator(GoExprCvm* node) {
  uint32_t a = node->Op1() ? NumberOf(node->Op1()) : 0;
  uint32_t b = node->Op2() ? NumberOf(node->Op2()) : 0;
  // An operand without a number of its own makes the value one of a kind.
  if ((node->Op1() && a == 0) || (node->Op2() && b == 0)) return NewNumber();
  // The smaller number goes first only when something is known of it: two values nothing is
  // known of keep the order they came in, and a constant numbered first stays first.
  if (GoVnCommutes(node) && b < a && RecordOf(b).node && RecordOf(b).kind != go_const) std::swap(a, b);
  const Key key{node->Kind(), ClassOf(node->Type()), a, b, OwnByte(node)};
  auto [place, added] = operators_.try_emplace(key, 0);
  if (added) place->second = Enter(Record{node->Kind(), node, a, b});
  return place->second;
}

const GoConstCvm* ValueNumberDictionary::ConstantOf(uint32_t number) const {
  const Record& record = RecordOf(number);
  return record.kind == go_const ? record.node->AsConst() : nullptr;
}

uint32_t ValueNumberDictionary::UnaryOperand(uint32_t number, int32_t kind) const {
  const Record& record = RecordOf(number);
  return record.kind == kind && record.op2 == 0 ? record.op1 : 0;
}

bool ValueNumberDictionary::HasOperand(uint32_t number, int32_t kind, uint32_t operand) const {
  const Record& record = RecordOf(number);
  return operand != 0 && record.kind == kind && (record.op1 == operand || record.op2 == operand);
}

bool ValueNumberDictionary::IsComplementPair(uint32_t a, uint32_t b) const {
  return a != 0 && b != 0 && (UnaryOperand(a, go_complement) == b || UnaryOperand(b, go_complement) == a);
}

void ValueNumberDictionary::OffsetFrom(uint32_t number, uint32_t& base, int64_t& offset) const {
  const Record& record = RecordOf(number);
  base = number;
  offset = 0;
  if (record.kind != go_add || !GoIsIntegerType(record.node->Type())) return;
  for (auto [x, c] : {std::pair{record.op1, record.op2}, std::pair{record.op2, record.op1}}) {
    if (const GoConstCvm* constant = ConstantOf(c); constant && constant->IsInteger()) {
      base = x;
      offset = constant->Value64();
      return;
    }
  }
}

bool ValueNumberDictionary::KnownDifferent(uint32_t a, uint32_t b) const {
  if (a == 0 || b == 0 || a == b) return false;
  const GoConstCvm* ca = ConstantOf(a);
  const GoConstCvm* cb = ConstantOf(b);
  if (ca && cb)
    return ca->IsInteger() && cb->IsInteger() && ClassOf(ca->Type()) == ClassOf(cb->Type()) &&
           ca->Value64() != cb->Value64();
  uint32_t baseA = 0, baseB = 0;
  int64_t offsetA = 0, offsetB = 0;
  OffsetFrom(a, baseA, offsetA);
  OffsetFrom(b, baseB, offsetB);
  if (baseA != baseB || offsetA == offsetB) return false;
  // Offsets that differ by a multiple of the width wrap onto one value.
  const GoExprCvm* node = RecordOf(offsetA ? a : b).node;
  const int32_t bits = GoBitsOf(node->Type());
  const uint64_t difference = static_cast<uint64_t>(offsetA) - static_cast<uint64_t>(offsetB);
  return bits >= 64 || (difference & ((uint64_t{1} << bits) - 1)) != 0;
}

std::optional<int64_t> ValueNumberDictionary::EstimateOf(const Record& record) const {
  PaType* type = record.node ? record.node->Type() : nullptr;
  // A bool's conversion is a test, not a cut.
  if (!GoIsIntegerType(type) || GoIsBoolType(type)) return std::nullopt;
  const std::optional<int64_t> first = estimates_[record.op1], second = estimates_[record.op2];
  switch (record.kind) {
  case go_const: {
    const GoConstCvm* constant = record.node->AsConst();
    return constant->IsInteger() ? std::optional(GoSignedValue(constant)) : std::nullopt;
  }
  case go_and:
    return first && second ? std::optional(*first & *second) : first ? first : second;
  case go_or:
    return first && second ? std::optional(*first | *second) : std::nullopt;
  case go_convert:
    // Sign extension of an estimate keeps it one: a value with its top bit set needs it set.
    if (!first || GoTypesCompatible(record.node->Op1()->Type(), type) > 4) return std::nullopt;
    return GoValueInType(static_cast<uint64_t>(*first), type);
  default:
    return std::nullopt;
  }
}

bool ValueNumberDictionary::PossibleBits(uint32_t number, int64_t& bits) const {
  if (number >= estimates_.size() || !estimates_[number]) return false;
  bits = *estimates_[number];
  return true;
}

bool ValueNumberDictionary::MaskedConstant(uint32_t number, uint64_t mask, uint64_t& value) const {
  const Record& record = RecordOf(number);
  if ((record.kind != go_and && record.kind != go_or) || !GoIsIntegerType(record.node->Type())) return false;
  const int32_t bits = GoBitsOf(record.node->Type());
  if ((bits != 8 && bits != 16 && bits != 32 && bits != 64) || (bits < 64 && mask >> bits != 0)) return false;
  // The constant operand, and the other operand's number.
  auto constantOperand = [this](const Record& of, uint32_t& other) -> const GoConstCvm* {
    for (auto [x, c] : {std::pair{of.op1, of.op2}, std::pair{of.op2, of.op1}}) {
      const GoConstCvm* constant = ConstantOf(c);
      if (constant && constant->IsInteger()) {
        other = x;
        return constant;
      }
    }
    return nullptr;
  };
  uint32_t other = 0;
  const GoConstCvm* constant = constantOperand(record, other);
  if (!constant) return false;
  if (record.kind == go_and) {
    value = 0;
    return (GoWidthBits(constant) & mask) == 0;
  }
  const Record& inner = RecordOf(other);
  uint32_t unknown = 0;
  const GoConstCvm* kept = inner.kind == go_and ? constantOperand(inner, unknown) : nullptr;
  if (!kept || (GoWidthBits(kept) & mask) != 0) return false;
  value = GoWidthBits(constant) & mask;
  return true;
}
