// Each node appends its operation after the code of its operands; registers plus or minus a
// literal, and frame 0 plus a literal, take the one-operation offset forms.
#include "compiler_core/output/cfi/OgKobinLocationExpr.h"

#include "compiler_core/diag/FatalGeneralError.h"
#include "compiler_core/output/cfi/ElfResourceNames.h"
#include "compiler_core/output/encoding/OgKobinEncoders.h"
#include "compiler_core/output/segments/OgSegmentConstants.h"

namespace OgKobinLocationExpr1 {
namespace {

enum Op : std::uint8_t {
  kDeref = 0x06, kConstU = 0x10, kConstS = 0x11, kXDeref = 0x18, kAbs = 0x19, kNeg = 0x1F, kNot = 0x20,
  kBra = 0x28, kSkip = 0x2F, kLit0 = 0x30, kReg0 = 0x50, kBreg0 = 0x70, kRegX = 0x90, kFbreg = 0x91,
  kBregX = 0x92, kDerefSize = 0x94, kXDerefSize = 0x95, kCallFrameCfa = 0x9C, kFrame = 0xE0,
};

// Indexed by the binary operator code; 0 for codes the table does not know.
constexpr std::uint8_t kBinaryOps[] = {0,    0x22, 0x1C, 0x1E, 0x1B, 0x1D, 0x27, 0x1A, 0x21,
                                       0x24, 0x25, 0x26, 0x29, 0x2E, 0x2D, 0x2C, 0x2B, 0x2A};

// Non-zero branches to lit0; zero falls through to lit1 and skips the lit0.
constexpr std::uint8_t kLogicalNotTail[] = {kBra, 0, 4, kLit0 + 1, kSkip, 0, 1, kLit0};

std::uint8_t BinaryOpByte(std::int32_t op) {
  return op >= 0 && op < static_cast<std::int32_t>(sizeof kBinaryOps) ? kBinaryOps[op] : 0;
}

}  // namespace

void Writer::Write(const OgLocationExprRef& expression, ByteVector& out, const ElfResourceIndexTranslator* translator,
                   std::uint32_t settings) {
  Writer writer(out, translator, settings);
  expression.Accept(writer);
}

void Writer::WriteDefault(const OgLocationExprRef& expression, ByteVector& out) {
  Write(expression, out, nullptr, 1 | (4 << 4));
}

ByteVector Writer::Separately(const OgLocationExprRef& operand) const {
  ByteVector code;
  Write(operand, code, translator_, settings_);
  return code;
}

std::uint32_t Writer::RegisterNumber(OgCfiResourceRef resource) const {
  return translator_ ? static_cast<std::uint32_t>(translator_->Column(resource)) : resource.Index();
}

void Writer::PutRegisterWithOffset(std::uint32_t number, std::int64_t offset) {
  if (number < 32) {
    out_.Push(static_cast<std::uint8_t>(kBreg0 + number));
  } else {
    out_.Push(kBregX);
    OgKobinPutULeb128(number, out_);
  }
  OgKobinPutSLeb128(offset, out_);
}

void Writer::PutLiteral(std::uint64_t value) {
  if (value < 32) {
    out_.Push(static_cast<std::uint8_t>(kLit0 + value));
  } else if (static_cast<std::int64_t>(value) < 0) {
    out_.Push(kConstS);
    OgKobinPutSLeb128(static_cast<std::int64_t>(value), out_);
  } else {
    out_.Push(kConstU);
    OgKobinPutULeb128(value, out_);
  }
}

void Writer::Visit(const OgLocationCode*) {
  FatalGeneralError("NYI: OgKobinLocationExpr1::Writer::Visit(OgLocationCode const * e)");
}

void Writer::Visit(const OgLocationLoad* node) {
  const bool data = node->SegmentType() == OgLocationExpr::kDataSegment;
  const bool defaultSize = node->Size() == DefaultSize();
  if (!data && !ImmediateSpace()) PutLiteral(static_cast<std::uint32_t>(SegmentTypeToCode(node->SegmentType())));
  node->Address().Accept(*this);
  if (data) {
    out_.Push(defaultSize ? kDeref : kDerefSize);
  } else {
    out_.Push(defaultSize ? kXDeref : kXDerefSize);
  }
  if (!defaultSize) out_.Push(node->Size());
  if (!data && ImmediateSpace()) OgKobinPutMappedByte(static_cast<std::uint32_t>(node->SegmentType()), out_);
}

// The condition, a branch over the zero case to the non-zero case, the zero case, and a skip
// over the non-zero case.
void Writer::Visit(const OgLocationTrinaryOp* node) {
  if (node->Operator() != OgLocationExpr::kIf) FatalGeneralError("Unknown kIf (2)");
  node->First().Accept(*this);
  const ByteVector whenZero = Separately(node->Third());
  const ByteVector whenNonZero = Separately(node->Second());
  out_.Push(kBra);
  OgKobinPutU16(static_cast<std::uint32_t>(whenZero.Size() + 3), out_);
  out_.AppendVector(whenZero);
  out_.Push(kSkip);
  OgKobinPutU16(static_cast<std::uint32_t>(whenNonZero.Size()), out_);
  out_.AppendVector(whenNonZero);
}

void Writer::Visit(const OgLocationBinaryOp* node) {
  const OgLocationExpr& left = *node->Left();
  const OgLocationLiteral* literal = node->Right()->AsLiteral();
  if (literal && node->Operator() == OgLocationExpr::kAdd && left.AsFrameAddress() &&
      left.AsFrameAddress()->Frame().Index() == 0) {
    out_.Push(kFbreg);
    OgKobinPutSLeb128(static_cast<std::int64_t>(literal->Value()), out_);
    return;
  }
  if (literal && left.AsRegister() &&
      (node->Operator() == OgLocationExpr::kAdd || node->Operator() == OgLocationExpr::kSub)) {
    const auto offset = static_cast<std::int64_t>(literal->Value());
    PutRegisterWithOffset(RegisterNumber(left.AsRegister()->Resource()),
                          node->Operator() == OgLocationExpr::kAdd ? offset : -offset);
    return;
  }
  node->Left().Accept(*this);
  node->Right().Accept(*this);
  out_.Push(BinaryOpByte(node->Operator()));
}

void Writer::Visit(const OgLocationUnaryOp* node) {
  node->Operand().Accept(*this);
  switch (node->Operator()) {
    case OgLocationExpr::kNegate: out_.Push(kNeg); break;
    case OgLocationExpr::kComplement: out_.Push(kNot); break;
    case OgLocationExpr::kAbs: out_.Push(kAbs); break;
    case OgLocationExpr::kLogicalNot:
      for (std::uint8_t byte : kLogicalNotTail) out_.Push(byte);
      break;
    default: out_.Push(0);
  }
}

void Writer::Visit(const OgLocationFrameAddress* node) {
  const std::uint32_t index = node->Frame().Index();
  if (index != 0) {
    out_.Push(kFrame);
    OgKobinPutULeb128(index, out_);
  } else if (CallFrameCfa()) {
    out_.Push(kCallFrameCfa);
  } else {
    out_.Push(kFbreg);
    OgKobinPutSLeb128(0, out_);
  }
}

void Writer::Visit(const OgLocationLiteral* node) { PutLiteral(node->Value()); }

void Writer::Visit(const OgLocationRegister* node) {
  const std::uint32_t number = RegisterNumber(node->Resource());
  if (!ImmediateSpace()) return PutRegisterWithOffset(number, 0);
  if (number < 32) {
    out_.Push(static_cast<std::uint8_t>(kReg0 + number));
  } else {
    out_.Push(kRegX);
    OgKobinPutULeb128(number, out_);
  }
}

}  // namespace OgKobinLocationExpr1
