// The makers of the factory: constants, Top and chain values, and the raw node of an
// operator over its operands as they stand.
#include "compiler_core/lowlevel/ect/EctExpressionKinds.h"
#include "compiler_core/lowlevel/ect/EctFailures.h"
#include "compiler_core/lowlevel/ect/EctNamedKinds.h"

using Impl = EctValueNumberFactory::Impl;
using Ref = EctValueNumberRef;

Ref EctValueNumberFactory::MakeConstant(const SsValue& value, uint32_t size) { return Impl::ConstValue::Make(value, size); }

Ref EctValueNumberFactory::MakeTop(uint32_t size) { return Impl::Top::Make(size); }

Ref EctValueNumberFactory::MakeChain(uint32_t size, const EctChainSet& chains) {
  return Impl::ChainValue::Make(size, chains);
}

Ref EctValueNumberFactory::MakeNode(int op, uint32_t size, const Ref& first, const Ref& second) {
  using enum EctValueConstants::Operator;
  const bool binary = op != kNot && op != kInv && op != kNeg && op < EctValueConstants::kCustomBase;
  if (first.IsEmpty() || (binary && second.IsEmpty()))
    EctInternalError("EctValueNumberFactory::MakeNode", "Missing operand");
  switch (op) {
  case kNot: return Impl::Not::Make(op, size, first);
  case kInv: return Impl::Inv::Make(op, size, first);
  case kNeg: return Impl::Neg::Make(op, size, first);
  case kUCast: return Impl::UCast::Make(op, size, first, second);
  case kSCast: return Impl::SCast::Make(op, size, first, second);
  case kMul: return Impl::Mul::Make(op, size, first, second);
  case kDiv: return Impl::Div::Make(op, size, first, second);
  case kMod: return Impl::Mod::Make(op, size, first, second);
  case kSDiv: return Impl::SDiv::Make(op, size, first, second);
  case kSMod: return Impl::SMod::Make(op, size, first, second);
  case kAdd: return Impl::Add::Make(op, size, first, second);
  case kSub: return Impl::Sub::Make(op, size, first, second);
  case kLSL: return Impl::Lsl::Make(op, size, first, second);
  case kLSR: return Impl::Lsr::Make(op, size, first, second);
  case kASR: return Impl::Asr::Make(op, size, first, second);
  case kCmpGt:
  case kCmpGe:
  case kCmpLt:
  case kCmpLe:
  case kCmpEq:
  case kCmpNe: return Impl::Cmp::Make(op, size, first, second);
  case kAnd: return Impl::And::Make(op, size, first, second);
  case kXor: return Impl::Xor::Make(op, size, first, second);
  case kIor: return Impl::Ior::Make(op, size, first, second);
  default: break;
  }
  if (op >= EctValueConstants::kCustomBase) {
    if (second.IsEmpty()) return Impl::CustomUnary::Make(op, size, first);
    return Impl::CustomBinary::Make(op, size, first, second);
  }
  EctInternalError("EctValueNumberFactory::MakeNode", std::string("No node kind for operator '") +
                                                          EctValueNumber::OperatorName(op) + "'");
}
