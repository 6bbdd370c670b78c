// Which operand of a two-operand node is evaluated first, and the type of an operation on
// mixed types. A float or 32-bit operation evaluates first the operand that is a plain read
// or constant, then the one that is itself such an operation (the library routines take
// their operands in fixed registers); an arithmetic or logic operation whose second operand is a
// read it may take as its memory operand evaluates that read last; any other node evaluates its
// larger tree first.
#include "compiler_core/stm8/cgen/TCgInterface.h"

#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/stm8/data/TcType.h"

#include <vector>

namespace {

constexpr int32_t kSecondFirst = 1;
constexpr int32_t kFirstFirst = 2;

struct Facts {
  bool valid = false;
  bool isFloat = false;
  bool isInteger = false;
  bool isSigned = false;
  bool isPointer = false;
  bool isBool = false;
  int32_t bits = 0;
};

Facts FactsOf(uint16_t code) {
  Facts facts;
  if (!TcType::IsValidNumber(code)) return facts;
  const TcType::Entry& entry = TcType::Info(code);
  facts = {true, entry.isFloat, entry.isInteger, entry.isSigned, entry.isPointer, entry.isBool, entry.size * 8};
  return facts;
}

bool IsFloatOperation(const BeCvm* node) {
  if (!node) return false;
  const int32_t kind = node->Kind();
  const bool operation = (kind >= 14 && kind <= 17) || (kind >= 28 && kind <= 30) || (kind >= 34 && kind <= 38);
  return operation && FactsOf(node->Parst()).isFloat;
}

bool IsLongOperation(const BeCvm* node) {
  if (!node) return false;
  const Facts type = FactsOf(node->Parst());
  const bool longInteger = type.isInteger && type.bits == 32;
  if (node->Kind() >= 14 && node->Kind() <= 17) return longInteger;
  if (node->Kind() != 34 || !longInteger || !node->Op1()) return false;
  const Facts operand = FactsOf(node->Op1()->Parst());
  return operand.isFloat || (operand.isInteger && operand.bits < 32 && type.isSigned);
}

bool IsLeafOperand(const BeCvm* node) { return node && (node->Kind() == 48 || node->Kind() == 39); }

// An operation that may take its second operand, a read, as its memory operand: then the read's
// record holds its tree node and no register, which must never stand between two operands, so
// the read is reduced last. Compares, and the arithmetic of bytes, longs and floats, take reads
// through a pointer that way, word arithmetic only reads at a static or frame address (offset
// by a constant or not); beside a first operand that is a leaf too, either order costs the same.
bool IsMemoryOperandOf(const BeCvm& node) {
  const int32_t kind = node.Kind();
  if ((kind < 14 || kind > 17) && (kind < 28 || kind > 30) && (kind < 35 || kind > 38)) return false;
  const BeCvm* read = node.Op2();
  if (!read || read->Kind() != 48 || !read->Op1()) return false;
  const bool compare = kind >= 35;
  const int32_t bits = FactsOf(node.Parst()).bits;
  if (compare || IsLeafOperand(node.Op1()) || bits == 8 || bits == 32) return true;
  const BeCvm* address = read->Op1();
  if (address->Kind() == 57 && address->Op2() && address->Op2()->Kind() == 39) address = address->Op1();
  return address && (address->Kind() == 40 || address->Kind() == 43);
}

bool IsCommutative(int32_t kind) {
  return kind == 14 || kind == 16 || kind == 28 || kind == 29 || kind == 30 || kind == 37 || kind == 38;
}

// 0 when the test does not decide.
int32_t OrderBy(const BeCvm& node, bool (*passes)(const BeCvm*)) {
  if (!passes(&node)) return 0;
  if (IsLeafOperand(node.Op1())) return kSecondFirst;
  if (IsLeafOperand(node.Op2())) return kFirstFirst;
  if (passes(node.Op1())) return kSecondFirst;
  if (IsCommutative(node.Kind()) && passes(node.Op2())) return kFirstFirst;
  return 0;
}

size_t TreeSize(const BeCvm* tree) {
  size_t size = 0;
  std::vector<const BeCvm*> pending{tree};
  while (!pending.empty()) {
    const BeCvm* node = pending.back();
    pending.pop_back();
    if (!node) continue;
    ++size;
    pending.push_back(node->Op1());
    pending.push_back(node->Op2());
  }
  return size;
}

}  // namespace

int32_t TCgInterface::OperandOrder(int32_t, const BeCvm& node) {
  if (node.Kind() == 3) return kSecondFirst;
  if (node.Kind() == 44 || node.Kind() == 45) return kFirstFirst;
  if (IsMemoryOperandOf(node)) return kFirstFirst;
  if (int32_t order = OrderBy(node, IsFloatOperation)) return order;
  if (int32_t order = OrderBy(node, IsLongOperation)) return order;
  return TreeSize(node.Op2()) < TreeSize(node.Op1()) ? kFirstFirst : kSecondFirst;
}

uint16_t TCgInterface::MixedOperationType(uint16_t a, uint16_t result, uint16_t b, bool& pointer) {
  const Facts left = FactsOf(a);
  const Facts right = FactsOf(b);
  if (left.isPointer != right.isPointer) {
    pointer = true;
    return result;
  }
  if ((left.isBool && !right.isFloat) || (right.isBool && !left.isFloat)) return b;
  return result;
}
