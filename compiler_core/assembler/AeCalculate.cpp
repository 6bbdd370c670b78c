// The value of each operator over constant operands: integers wrap, strings take part only
// in = and <>, segment begin and end are left to the linker, and a division that has no value
// is reported and left unfolded.
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/assembler/AeExpressionImpl.h"
#include "compiler_core/assembler/AeInteger.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/util/GeTime.h"

#include <cstdlib>
#include <ctime>
#include <limits>
#include <ostream>

namespace {

AeCalculation Computed(AeInteger value) { return {true, value.Value()}; }
AeCalculation NotComputed() { return {false, 0}; }

void NotImplemented(const char* kind, const AeExprOperator& node) {
  AsInternalErrorAt("AeExpression::Calculate",
                                        std::string(kind) + std::to_string(node.code) + " not implemented", node.range);
}

// An operator applied to a string yields 0, with As043 once.
AeCalculation StringMisuse(AeExpressionImpl& impl, const AeExprOperator& node, bool report) {
  if (report) impl.ReportOnce(43, node.range);
  return Computed(0);
}

int64_t DateField(int64_t field) {
  std::time_t now = std::time_t(GeTime(nullptr));
  std::tm tm{};
  if (!localtime_r(&now, &tm)) {
    std::time_t zero = 0;
    localtime_r(&zero, &tm);
  }
  switch (field) {
    case 1: return tm.tm_sec;
    case 2: return tm.tm_min;
    case 3: return tm.tm_hour;
    case 4: return tm.tm_mday;
    case 5: return tm.tm_mon + 1;
    case 6: return (tm.tm_year + 1900) % 100;
    default: return 0;
  }
}

int64_t IntegerOf(const AeExprConstant& c) {
  const AeExprConstantInteger* integer = const_cast<AeExprConstant&>(c).AsInteger();
  return integer ? integer->value : 0;
}

// A non-string operand compared with a string counts as the string of its low byte.
std::string AsText(AeExprConstant& c) {
  if (AeExprConstantString* text = c.AsString()) return text->text;
  return std::string(1, char(IntegerOf(c) & 0xFF));
}

}  // namespace

std::ostream& operator<<(std::ostream& stream, AeInteger value) { return stream << value.Value(); }

AeInteger AeInteger::Parse(const std::string& text, int radix) {
  return AeInteger(int64_t(std::strtoll(text.c_str(), nullptr, radix)));
}

AeCalculation AeCalculateUnary(AeExpressionImpl& impl, const AeExprOperator& node, AeExprConstant& l, bool report) {
  if (node.code == kOpFunc) FatalGeneralError("Operator OpFunc is illegal");
  if (l.AsString()) return StringMisuse(impl, node, report);
  AeInteger v = IntegerOf(l);
  switch (node.code) {
    case kOpBinNot: return Computed(~v);
    case kOpNot: return Computed(v == 0);
    case kOpByte1: return Computed(v & 0xFF);
    case kOpByte2: return Computed((v >> 8) & 0xFF);
    case kOpByte3: return Computed((v >> 16) & 0xFF);
    case kOpByte4: return Computed((v >> 24) & 0xFF);
    case kOpDate: return Computed(DateField(v.Value()));
    case kOpHwrd: return Computed((v >> 16) & 0xFFFF);
    case kOpLwrd: return Computed(v & 0xFFFF);
    case kOpNeg: return Computed(-v);
    case kOpPlus: return Computed(v);
    // A segment's begin and end without an offset are the linker's.
    case kOpSfb:
    case kOpSfe: return NotComputed();
    default: NotImplemented("Unary operator ", node); return NotComputed();
  }
}

AeCalculation AeCalculateBinary(AeExpressionImpl& impl, const AeExprOperator& node, AeExprConstant& l,
                                AeExprConstant& r, bool report) {
  if (node.code == kOpFunc) FatalGeneralError("Operator OpFunc is illegal");
  if (l.AsString() || r.AsString()) {
    if (node.code == kOpEq) return Computed(AsText(l) == AsText(r));
    if (node.code == kOpNe) return Computed(AsText(l) != AsText(r));
    return StringMisuse(impl, node, report);
  }
  AeInteger a = IntegerOf(l);
  AeInteger b = IntegerOf(r);
  switch (node.code) {
    case kOpMul: return Computed(a * b);
    case kOpDiv:
    case kOpMod:
      // Neither has a value: the node stays, and the expression is unsolved.
      if (b.Value() == 0) {
        if (report) impl.ReportOnce(25, node.range, "Division by zero");
        return NotComputed();
      }
      if (a.Value() == std::numeric_limits<int64_t>::min() && b.Value() == -1) {
        if (node.code == kOpMod) return Computed(0);
        if (report) impl.ReportOnce(25, node.range, "Quotient out of range");
        return NotComputed();
      }
      return Computed(node.code == kOpDiv ? a / b : a % b);
    case kOpAdd: return Computed(a + b);
    case kOpSub: return Computed(a - b);
    case kOpBinOr: return Computed(a | b);
    case kOpBinXor: return Computed(a ^ b);
    case kOpBinAnd: return Computed(a & b);
    case kOpOr: return Computed(a.Value() != 0 || b.Value() != 0);
    case kOpXor: return Computed((a.Value() != 0) != (b.Value() != 0));
    case kOpAnd: return Computed(a.Value() != 0 && b.Value() != 0);
    case kOpEq: return Computed(a == b);
    case kOpNe: return Computed(a != b);
    case kOpLt: return Computed(a < b);
    case kOpLe: return Computed(a <= b);
    case kOpGt: return Computed(a > b);
    case kOpGe: return Computed(a >= b);
    case kOpUgt: return Computed(AeInteger::UnsignedGreater(a, b));
    case kOpUlt: return Computed(AeInteger::UnsignedLess(a, b));
    case kOpShl: return Computed(a << b);
    case kOpShr: return Computed(a >> b);
    case kOpSfb:
    case kOpSfe: return NotComputed();
    default: NotImplemented("Binary integer operator ", node); return NotComputed();
  }
}

AeCalculation AeCalculateTernary(AeExpressionImpl& impl, const AeExprOperator& node, AeExprConstant& l,
                                 AeExprConstant& m, AeExprConstant& r, bool report) {
  if (node.code == kOpFunc) FatalGeneralError("Operator OpFunc is illegal");
  if (l.AsString() || m.AsString() || r.AsString()) return StringMisuse(impl, node, report);
  if (node.code == kOpCond) return Computed(IntegerOf(l) ? IntegerOf(m) : IntegerOf(r));
  // A symbol's location and parameter records are written for the linker.
  if (node.code == kOpLoc || node.code == kOpPrm) return NotComputed();
  NotImplemented("Ternary integer operator ", node);
  return NotComputed();
}
