// The two readings of an expression: the interpreter's arithmetic at one input, and Z3's
// bit-vectors over all of them.
#include "tests/compiler_core/optimizer/canonical/ExpressionSemantics.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tools/goir/GoIrArithmetic.h"

#include <z3++.h>

#include <map>
#include <stdexcept>
#include <string>

namespace {

// The constant is cut to the size of its type, so -1 in a one-byte type becomes 0xFF. Both
// readings take their constants from here and so agree on them.
uint64_t ConstantBits(const GoExprCvm* node) {
  const GoIrType type = GoIrTypeOf(node->Type());
  return GoIrMask(static_cast<uint64_t>(node->AsConst()->Value64()), type.size);
}

// The ranges rest on the order of the kinds. A kind inserted into one of them would be accepted
// here, and Z3Reading::Arithmetic treats whatever its switch does not name as exclusive or.
bool IsArithmetic(int32_t kind) {
  return (kind >= go_add && kind <= go_rem) || kind == go_shr || kind == go_shl || (kind >= go_and && kind <= go_xor);
}

// Throwing makes a test with an unsupported node fail loudly instead of comparing made-up values.
[[noreturn]] void Unknown(const GoExprCvm* node) {
  throw std::logic_error("no meaning for kind " + std::to_string(node->Kind()));
}

uint32_t Bits(const GoExprCvm* node) { return GoIrTypeOf(node->Type()).size * 8; }

// With `separate`, every loaded variable is a bit-vector of its own.
class Z3Reading {
public:
  // Without `separate` every load reads as x, whatever its variable, so the loads of an expression
  // must all have the given width. Z3 rejects operators on bit-vectors of different widths.
  Z3Reading(z3::context& context, uint32_t width, bool separate = false)
      : context_(context), x_(context.bv_const("x", width)), separate_(separate) {}
  const z3::expr& Variable() const { return x_; }

  // The result is as wide as the node's own type, which is what lets a parent combine or resize it
  // without looking further down.
  z3::expr Of(const GoExprCvm* node) {
    const int32_t kind = node->Kind();
    const GoIrType type = GoIrTypeOf(node->Type());
    const uint32_t width = type.size * 8;
    switch (kind) {
    case go_const: return context_.bv_val(ConstantBits(node), width);
    case go_load: return separate_ ? Input(node) : x_;
    // The operand's sign decides the extension, not the result's: 0xFF widens to 255 from an
    // unsigned byte and to -1 from a signed one.
    case go_convert: return Resize(Of(node->Op1()), Bits(node->Op1()), GoIrTypeOf(node->Op1()->Type()).isSigned, width);
    case go_negate: return -Of(node->Op1());
    case go_complement: return ~Of(node->Op1());
    // The low `field` bits are cut out and their top bit is repeated: with a field of 4 in a byte,
    // 0x0A becomes 0xFA.
    case go_sign_extend: {
      const uint32_t field = node->AsBit(go_sign_extend)->AccessSize();
      return z3::sext(Of(node->Op1()).extract(field - 1, 0), width - field);
    }
    // The offset may be narrower than the address. It is widened by its own sign, so a signed byte
    // of -1 steps back by one.
    case go_addr_add:
    case go_addr_sub: {
      const GoIrType offset = GoIrTypeOf(node->Op2()->Type());
      const z3::expr amount = Resize(Of(node->Op2()), offset.size * 8, offset.isSigned, width);
      return kind == go_addr_add ? Of(node->Op1()) + amount : Of(node->Op1()) - amount;
    }
    // The second operand is a node holding the two alternatives. Both are brought to the result's
    // width because ite needs operands of one sort.
    case go_qmark: {
      const GoExprCvm* condition = node->Op1();
      const z3::expr holds = Of(condition) != context_.bv_val(0, Bits(condition));
      return z3::ite(holds, Alternative(node->Op2()->Op1(), width), Alternative(node->Op2()->Op2(), width));
    }
    }
    if (kind >= go_gt && kind <= go_ne) return Compare(node, width);
    if (IsArithmetic(kind)) return Arithmetic(node, type, width);
    Unknown(node);
  }

private:
  // The first load of a variable creates its bit-vector and later loads find it again. Expressions
  // read through the same object therefore share their inputs, which a comparison between them
  // depends on.
  z3::expr Input(const GoExprCvm* load) {
    const GoVar* variable = load->AsIndExpr(go_load)->Variable();
    const auto found = inputs_.find(variable);
    if (found != inputs_.end()) return found->second;
    const std::string name = "v" + std::to_string(inputs_.size());
    return inputs_.emplace(variable, context_.bv_const(name.c_str(), Bits(load))).first->second;
  }

  z3::expr Alternative(const GoExprCvm* value, uint32_t width) {
    return Resize(Of(value), Bits(value), GoIrTypeOf(value->Type()).isSigned, width);
  }

  z3::expr Resize(const z3::expr& value, uint32_t from, bool isSigned, uint32_t to) {
    if (to == from) return value;
    if (to < from) return value.extract(to - 1, 0);
    return isSigned ? z3::sext(value, to - from) : z3::zext(value, to - from);
  }

  // The first operand's type decides between signed and unsigned. The plain operators of z3::expr
  // compare as signed, hence the named functions for unsigned; equality, the starting value, is
  // the same for both.
  z3::expr Compare(const GoExprCvm* node, uint32_t width) {
    const GoIrType operands = GoIrTypeOf(node->Op1()->Type());
    const z3::expr a = Of(node->Op1());
    const z3::expr b = Of(node->Op2());
    const bool s = operands.isSigned;
    z3::expr holds = a == b;
    switch (node->Kind()) {
    case go_gt: holds = s ? a > b : z3::ugt(a, b); break;
    case go_lt: holds = s ? a < b : z3::ult(a, b); break;
    case go_ge: holds = s ? a >= b : z3::uge(a, b); break;
    case go_le: holds = s ? a <= b : z3::ule(a, b); break;
    case go_ne: holds = a != b; break;
    }
    return z3::ite(holds, context_.bv_val(1, width), context_.bv_val(0, width));
  }

  z3::expr Arithmetic(const GoExprCvm* node, const GoIrType& type, uint32_t width) {
    const int32_t kind = node->Kind();
    const z3::expr a = Of(node->Op1());
    if (kind == go_shl || kind == go_shr) {
      // A count outside 0 to width - 1 gives 0, or the sign of a signed value shifted right.
      const GoIrType countType = GoIrTypeOf(node->Op2()->Type());
      // At 64 bits a negative count becomes huge and fails the range test. The test must use this
      // wide count: for a byte, a count of 256 cut to 8 bits would look like 0.
      const z3::expr count = Resize(Of(node->Op2()), countType.size * 8, countType.isSigned, 64);
      const z3::expr within = z3::ult(count, context_.bv_val(width, 64));
      const z3::expr by = count.extract(width - 1, 0);
      if (kind == go_shl) return z3::ite(within, z3::shl(a, by), context_.bv_val(0, width));
      // Shifting by width - 1 leaves nothing but copies of the sign: a signed byte 0x80 shifted by
      // 9 gives 0xFF.
      if (type.isSigned) return z3::ite(within, z3::ashr(a, by), z3::ashr(a, context_.bv_val(width - 1, width)));
      return z3::ite(within, z3::lshr(a, by), context_.bv_val(0, width));
    }
    // Unlike in ValueWith, the operands are not converted to the result's type here, so both must
    // already have its width.
    const z3::expr b = Of(node->Op2());
    switch (kind) {
    case go_add: return a + b;
    case go_sub: return a - b;
    case go_mul: return a * b;
    // Z3 defines division by zero, so a zero divisor is an input like any other to the solver.
    // Counterexample's `nonZero` leaves out x = 0 where that matters.
    case go_div: return type.isSigned ? a / b : z3::udiv(a, b);
    case go_rem: return type.isSigned ? z3::srem(a, b) : z3::urem(a, b);
    case go_and: return a & b;
    case go_or: return a | b;
    default: return a ^ b;
    }
  }

  z3::context& context_;
  z3::expr x_;
  bool separate_;
  std::map<const GoVar*, z3::expr> inputs_;
};

}  // namespace

uint64_t ValueAt(const GoExprCvm* node, uint64_t x) {
  // Every load gets the same x, matching a Z3Reading without `separate`.
  return ValueWith(node, [x](const GoVar*) { return x; });
}

// Works bottom up, passing values as raw bits in a uint64_t. The bits carry no sign, so each step
// that widens them needs the operand's type. `operand` also converts to this node's type, while
// `value` leaves the bits as they are.
uint64_t ValueWith(const GoExprCvm* node, const LoadInput& input) {
  const int32_t kind = node->Kind();
  const GoIrType type = GoIrTypeOf(node->Type());
  auto value = [&](const GoExprCvm* op) { return ValueWith(op, input); };
  auto operand = [&](const GoExprCvm* op) { return GoIrConvert(value(op), GoIrTypeOf(op->Type()), type); };
  switch (kind) {
  case go_const: return ConstantBits(node);
  case go_load: return GoIrMask(input(node->AsIndExpr(go_load)->Variable()), type.size);
  case go_convert: return operand(node->Op1());
  case go_negate: case go_complement: return GoIrUnary(kind, value(node->Op1()), type);
  case go_sign_extend: {
    const uint32_t field = node->AsBit(go_sign_extend)->AccessSize();
    // The field is pushed to the top of the 64 bits so that the arithmetic shift back copies its
    // highest bit downwards.
    const uint64_t bits = value(node->Op1()) << (64 - field);
    return GoIrMask(static_cast<uint64_t>(static_cast<int64_t>(bits) >> (64 - field)), type.size);
  }
  case go_addr_add:
  case go_addr_sub: {
    const uint64_t offset = GoIrWiden(value(node->Op2()), GoIrTypeOf(node->Op2()->Type()));
    const uint64_t base = value(node->Op1());
    return GoIrMask(kind == go_addr_add ? base + offset : base - offset, type.size);
  }
  case go_qmark: {
    const GoExprCvm* condition = node->Op1();
    const bool holds = GoIrIsTrue(value(condition), GoIrTypeOf(condition->Type()));
    // Only the chosen alternative is evaluated.
    return operand(holds ? node->Op2()->Op1() : node->Op2()->Op2());
  }
  }
  if (kind >= go_gt && kind <= go_ne) {
    const GoIrType operands = GoIrTypeOf(node->Op1()->Type());
    const uint64_t b = GoIrConvert(value(node->Op2()), GoIrTypeOf(node->Op2()->Type()), operands);
    // A compare built as a plain binary node has no flag.
    const GoCmpCvm* compare = node->AsCmp(go_any_kind);
    const bool reversed = compare && compare->Flag() != 0;
    return GoIrCompare(kind, value(node->Op1()), b, operands, reversed) ? 1 : 0;
  }
  if (!IsArithmetic(kind)) Unknown(node);
  const bool shift = kind == go_shl || kind == go_shr;
  // A shift count keeps its own type. Converted to the type of a shifted byte, a count of 256
  // would turn into 0 and pass for a valid one.
  const uint64_t b = shift ? value(node->Op2()) : operand(node->Op2());
  GoIrArithmeticFault fault;
  return GoIrBinary(kind, operand(node->Op1()), b, type, GoIrTypeOf(node->Op2()->Type()), &fault);
}

// Finds the first load, looking through the first operand before the second; 0 means the
// expression has none.
uint32_t VariableWidth(const GoExprCvm* node) {
  if (node->Kind() == go_load) return Bits(node);
  const uint32_t first = node->Op1() ? VariableWidth(node->Op1()) : 0;
  return first ? first : node->Op2() ? VariableWidth(node->Op2()) : 0;
}

// The solver is asked for an x at which the two differ, so no solution means they agree
// everywhere. Both must have results of the same width.
std::optional<uint64_t> Counterexample(const GoExprCvm* a, const GoExprCvm* b, bool nonZero) {
  z3::context context;
  // Either side may have lost its variable, for instance when it is a plain constant, so the other
  // is tried too. With no load at all, 8 is merely a width for an x that nothing reads.
  const uint32_t width = VariableWidth(a) ? VariableWidth(a) : VariableWidth(b);
  Z3Reading reading(context, width ? width : 8);
  z3::solver solver(context);
  solver.add(reading.Of(a) != reading.Of(b));
  if (nonZero) solver.add(reading.Variable() != context.bv_val(0, width ? width : 8));
  if (solver.check() == z3::unsat) return std::nullopt;
  // The `true` completes the model, giving x a number even if the difference does not depend on
  // it.
  return solver.get_model().eval(reading.Variable(), true).get_numeral_uint64();
}

// One reading serves both expressions, so a variable loaded in both is the same input. The 8 is
// the width of x, which goes unread when the loads are separate.
bool AgreeOnMask(const GoExprCvm* a, const GoExprCvm* b, uint64_t mask) {
  z3::context context;
  Z3Reading reading(context, 8, true);
  const uint32_t width = Bits(a);
  const z3::expr bits = context.bv_val(mask & GoIrMask(~uint64_t{0}, width / 8), width);
  z3::solver solver(context);
  solver.add((reading.Of(a) & bits) != (reading.Of(b) & bits));
  // Only a proof counts as agreement; if the solver gives up, the answer is false.
  return solver.check() == z3::unsat;
}
