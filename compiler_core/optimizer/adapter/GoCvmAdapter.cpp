// The node adapter's answers, read from the tree IR.
#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"

#include "compiler_core/optimizer/adapter/GoCvmOperators.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoAsmOperandText.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <sstream>

namespace {

// A null node passes through as null whether or not strip is set, so the operand tests can hand
// over whatever they found.
const GoExprCvm* Stripped(const GoExprCvm* node, bool strip) { return strip && node ? node->StripNoOps() : node; }

// The expression's holder, passing over no-op wrappers with skip; null at a root.
const GoExprCvm* ParentExpr(const GoCvm* node, bool skip) {
  const GoExprCvm* expression = node ? node->AsExpr(go_any_kind) : nullptr;
  if (!expression) return nullptr;
  // Without skip the direct holder counts even when it is a wrapper itself. A holder that is not
  // an expression, such as a statement root, ends in null on the next line.
  const GoCvm* parent =
      skip ? const_cast<GoExprCvm*>(expression)->SkipNoOpsUp() : expression->Parent();
  return parent ? parent->AsExpr(go_any_kind) : nullptr;
}

}  // namespace

int32_t GoCvmAdapter::Operator() const { return GoCvmOperatorOf(*node_); }

PaType* GoCvmAdapter::Type() const {
  const GoExprCvm* expression = node_->AsExpr(go_any_kind);
  return expression ? expression->Type() : nullptr;
}

// Callers ask HasOp1 first, since a missing operand stops with an internal error instead of giving
// an empty adapter. Op2 and HasOp2 pair the same way.
GoCvmAdapter GoCvmAdapter::Op1(bool strip) const {
  if (!node_->Op1()) GoInternalError("GoCvmAdapter::Op1", "no op1");
  return GoCvmAdapter(Stripped(node_->Op1(), strip));
}

GoCvmAdapter GoCvmAdapter::Op2(bool strip) const {
  if (!node_->Op2()) GoInternalError("GoCvmAdapter::Op2", "no op2");
  return GoCvmAdapter(Stripped(node_->Op2(), strip));
}

bool GoCvmAdapter::HasOp1() const { return node_->Op1() != nullptr; }

bool GoCvmAdapter::HasOp2() const { return node_->Op2() != nullptr; }

// Needs HasParent to hold for the same value of skip: a node whose only holder is a wrapper may
// have a parent without skip and none with it.
GoCvmAdapter GoCvmAdapter::Parent(bool skip) const {
  const GoExprCvm* parent = ParentExpr(node_, skip);
  if (!parent) GoInternalError("GoCvmAdapter::Parent", "no parent");
  return GoCvmAdapter(parent);
}

bool GoCvmAdapter::HasParent(bool skip) const { return ParentExpr(node_, skip) != nullptr; }

// Operands are matched by node identity, not by value: in x + x built from two nodes, only the
// left one answers true. The parent is the direct holder whatever strip says; strip only looks
// through wrappers on the operand and on this node.
bool GoCvmAdapter::IsFirstOperandOfParent(bool strip) const {
  const GoExprCvm* parent = ParentExpr(node_, false);
  return parent && parent->Op1() && Stripped(parent->Op1(), strip) == Stripped(node_->AsExpr(go_any_kind), strip);
}

bool GoCvmAdapter::IsSecondOperandOfParent(bool strip) const {
  const GoExprCvm* parent = ParentExpr(node_, false);
  return parent && parent->Op2() && Stripped(parent->Op2(), strip) == Stripped(node_->AsExpr(go_any_kind), strip);
}

int32_t GoCvmAdapter::Constant(int part) const {
  const GoConstCvm* constant = node_->AsConst();
  if (!constant) GoInternalError("GoCvmAdapter::Constant", "not a constant");
  uint64_t value = 0;
  if (constant->Type() && constant->Type()->AsFloat()) {
    // A floating constant answers its bit pattern, which the target's tests compare with.
    uint8_t bytes[8] = {};
    const uint64_t size = constant->Type()->Size();
    constant->ValueStorage().ToTargetBytes(bytes);
    // The first byte ends up most significant: the four bytes 3F 80 00 00 fold to 0x3F800000, so
    // part 0 is that number and part 1 is 0. An eight-byte constant fills both parts.
    for (uint64_t i = 0; i < size && i < 8; ++i) value = value << 8 | bytes[i];
  } else {
    value = uint64_t(constant->Value64());
  }
  // The value is unsigned here, so the shift brings in zeros and the cast keeps the low 32 bits.
  // The integer -2 answers -2 for part 0 and -1 for part 1.
  return int32_t(uint32_t(part == 0 ? value : value >> 32));
}

PaType* GoCvmAdapter::FunctionType() const {
  const GoCallCvm* call = node_->AsCall(go_any_kind);
  if (!call) GoInternalError("GoCvmAdapter::FunctionType", "not a call");
  return call->CalleeType();
}

// The operand as the IR dumps show it, without the dump's separating blank.
std::string GoCvmAdapter::InlineAsmArgInfo() const {
  const GoAsmArgCvm* argument = node_->AsAsmArg();
  if (!argument) GoInternalError("GoCvmAdapter::InlineAsmArgInfo", "not an assembler argument");
  std::ostringstream text;
  AsmArgText(text, argument->Operand());
  // The text must hold at least the leading blank, because substr(1) throws on an empty string.
  return text.str().substr(1);
}

int32_t GoCvmAdapter::IntrinsicNumber() const {
  const GoICallCvm* call = node_->AsICall();
  if (!call) GoInternalError("GoCvmAdapter::IntrinsicNumber", "not a true intrinsic function");
  return call->IntrinsicNumber();
}

// Any other node answers null rather than an internal error, so the caller has to test the result.
PaSymbol* GoCvmAdapter::Symbol() const {
  if (const GoVarAddrCvm* address = node_->AsVarAddr()) return address->Symbol();
  if (const GoFuncAddrCvm* address = node_->AsFuncAddr()) return address->Function();
  return nullptr;
}

// A node that is not an expression answers 0, which SameNumber in the conditional queries takes as
// having no number.
uint32_t GoCvmAdapter::Attributes() const {
  const GoExprCvm* expression = node_->AsExpr(go_any_kind);
  return expression ? expression->Attributes() : 0;
}
