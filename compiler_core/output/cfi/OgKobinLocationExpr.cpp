// Writing: each node appends its operation after the code of its operands; registers plus or
// minus a literal, and frame 0 plus a literal, take the one-operation offset forms. Reading:
// every binary operation takes the second entry from the top as its left operand.
#include "compiler_core/output/cfi/OgKobinLocationExpr.h"

#include <string>

#include "compiler_core/output/locexpr/OgLocationContext.h"
#include "compiler_core/output/locexpr/OgLocationExprCode.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/output/cfi/ElfResourceNames.h"
#include "compiler_core/output/encoding/OgKobinEncoders.h"
#include "compiler_core/output/segments/OgSegmentConstants.h"
#include "compiler_core/util/GeNumberText.h"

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
  Memo memo;
  Writer(out, translator, settings, memo).Emit(expression);
}

void Writer::Emit(const OgLocationExprRef& operand) {
  if (const auto known = memo_.find(operand.Get()); known != memo_.end()) return out_.AppendVector(known->second);
  ByteVector code;
  Writer writer(code, translator_, settings_, memo_);
  operand.Accept(writer);
  out_.AppendVector(code);
  memo_.emplace(operand.Get(), std::move(code));
}

void Writer::WriteDefault(const OgLocationExprRef& expression, ByteVector& out) {
  Write(expression, out, nullptr, 1 | (4 << 4));
}

ByteVector Writer::Separately(const OgLocationExprRef& operand) const {
  ByteVector code;
  Writer(code, translator_, settings_, memo_).Emit(operand);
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
  Emit(node->Address());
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
  Emit(node->First());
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
  Emit(node->Left());
  Emit(node->Right());
  out_.Push(BinaryOpByte(node->Operator()));
}

void Writer::Visit(const OgLocationUnaryOp* node) {
  Emit(node->Operand());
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

void OgKobinLocationExprDump::LabelHex(std::ostream& out, std::string_view label, std::uint64_t value) {
  out << label << " ";
  Hex(out, value);
}

void OgKobinLocationExprDump::Hex(std::ostream& out, std::uint64_t value) { GePrintHex64(out, {value, 0, 0}); }

void OgKobinLocationExprDump::DecimalHex(std::ostream& out, std::uint64_t value) {
  const std::ios::fmtflags flags = out.flags();
  out << std::dec << value << " (";
  out.flags(flags);
  Hex(out, value);
  out << ")";
}

namespace {

using E = OgLocationExpr;

[[noreturn]] void Fail(const std::string& text) { throw OgLocationRuntimeError(text); }

// Indexed by the operation byte from 0x1A; 0 where the byte is no binary operation.
constexpr std::int32_t kBinaryOfByte[] = {E::kAnd, E::kDiv, E::kSub, E::kMod, E::kMul, 0,      0,      E::kOr,
                                          E::kAdd, 0,       E::kLShift, E::kRShiftL, E::kRShiftA, E::kXor, 0,
                                          E::kEq,  E::kGe,  E::kGt, E::kLe, E::kLt, E::kNe};

OgLocationExprRef UnsignedLiteral(std::uint64_t value) {
  return E::MakeUnsignedLiteral(static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32));
}

std::uint32_t Fits32(std::uint64_t number) {
  if (number > 0xFFFFFFFF) Fail("ULEB field too big to fit in 32 bits");
  return static_cast<std::uint32_t>(number);
}

}  // namespace

void OgKobinLocationExprReader::Read(const std::uint8_t* begin, const std::uint8_t* end, bool immediateSpace,
                                     std::uint8_t addressSize, bool littleEndian) {
  OgLocationCodeReader code(begin, end, littleEndian, addressSize);
  immediateSpace_ = immediateSpace;
  length_ = end - begin;
  steps_ = 0;
  ReadPart(code, 0, length_);
}

void OgKobinLocationExprReader::Need(std::size_t count) const {
  if (stack_.size() < count) Fail("EvalStack underflow");
}

OgLocationExprRef OgKobinLocationExprReader::Pop() {
  Need(1);
  OgLocationExprRef top = stack_.back();
  stack_.pop_back();
  return top;
}

void OgKobinLocationExprReader::PushBinary(std::int32_t op) {
  Need(2);
  OgLocationExprRef right = Pop();
  OgLocationExprRef left = Pop();
  stack_.push_back(E::MakeBinary(op, std::move(left), std::move(right)));
}

void OgKobinLocationExprReader::PushOffset(OgLocationExprRef base, std::int64_t offset) {
  stack_.push_back(offset == 0 ? std::move(base) : E::MakeBinary(E::kAdd, std::move(base), E::MakeSignedLiteral(offset)));
}

OgLocationExprRef OgKobinLocationExprReader::Register(std::uint64_t number) const {
  const OgCfiResourceRef resource = indices_.ResourceByIndex(Fits32(number));
  if (!resource) Fail("Unknown resource: " + std::to_string(number));
  return E::MakeRegister(resource);
}

OgLocationExprRef OgKobinLocationExprReader::Frame(std::uint64_t number) const {
  const OgCfiFrameRef frame = indices_.FrameByIndex(Fits32(number));
  if (!frame) Fail("Unknown frame: " + std::to_string(number));
  return E::MakeFrameAddress(frame);
}

std::int32_t OgKobinLocationExprReader::SpaceOf(const OgLocationExprRef& space) const {
  const OgLocationLiteral* literal = space->AsLiteral();
  return literal && literal->Value() <= 0xFF ? CodeToSegmentType(static_cast<std::int32_t>(literal->Value()))
                                             : OgLocationExpr::kDataSegment;
}

// A jump out of the part ends it; the offset it went to tells a conditional where its taken
// code ends.
std::int64_t OgKobinLocationExprReader::ReadPart(OgLocationCodeReader& code, std::int64_t begin, std::int64_t end) {
  code.SetOffset(static_cast<std::uint64_t>(begin));
  while (static_cast<std::int64_t>(code.Offset()) < end && !code.AtEnd()) {
    if (++steps_ > OgLocationExprCode::kStepLimit)
      Fail("OgKobinLocationExprReader::Read: Too many operations (a branch loops)");
    const std::int64_t target = Step(code, code.Byte());
    if (target < 0) continue;
    if (target < begin || target >= end) return target;
    code.SetOffset(static_cast<std::uint64_t>(target));
  }
  return static_cast<std::int64_t>(code.Offset());
}

// The fall-through code, up to the branch target, and the taken code, from there up to where
// the fall-through code skips to, are read on copies of the stack; entries that differ become
// conditional nodes.
void OgKobinLocationExprReader::Conditional(OgLocationCodeReader& code) {
  Need(1);
  const auto distance = static_cast<std::int16_t>(code.U16());
  const OgLocationExprRef condition = Pop();
  const auto branchTarget = static_cast<std::int64_t>(code.Offset()) + distance;
  const std::vector<OgLocationExprRef> before = stack_;
  const std::int64_t fallExit = ReadPart(code, static_cast<std::int64_t>(code.Offset()), branchTarget);
  const std::vector<OgLocationExprRef> fallThrough = stack_;
  stack_ = before;
  const std::int64_t takenEnd = fallExit > branchTarget && fallExit <= length_ ? fallExit : branchTarget;
  ReadPart(code, branchTarget, takenEnd);
  if (stack_.size() != fallThrough.size())
    Fail("OgKobinLocationExprReader::Read: The branches of a conditional leave stacks of different depths");
  for (std::size_t i = 0; i < stack_.size(); ++i)
    if (stack_[i].Get() != fallThrough[i].Get())
      stack_[i] = E::MakeTrinary(E::kIf, condition, stack_[i], fallThrough[i]);
  code.SetOffset(static_cast<std::uint64_t>(takenEnd));
}

std::int64_t OgKobinLocationExprReader::Step(OgLocationCodeReader& code, std::uint8_t op) {
  if (op >= 0x30 && op <= 0x4F) {
    stack_.push_back(E::MakeLiteralHandle(op - 0x30u));
  } else if ((op >= 0x50 && op <= 0x6F) || op == 0x90) {
    stack_.push_back(Register(op == 0x90 ? code.ULeb128() : op - 0x50u));
  } else if ((op >= 0x70 && op <= 0x8F) || op == 0x92) {
    OgLocationExprRef reg = Register(op == 0x92 ? code.ULeb128() : op - 0x70u);
    PushOffset(std::move(reg), code.SLeb128());
  } else if (op >= 0x1A && op <= 0x2E && kBinaryOfByte[op - 0x1A]) {
    PushBinary(kBinaryOfByte[op - 0x1A]);
  } else {
    switch (op) {
      case 0x03: stack_.push_back(UnsignedLiteral(code.Address())); break;
      case 0x06:
      case 0x94: {
        Need(1);
        const std::uint8_t size = op == 0x06 ? E::kDefaultLoadSize : code.Byte();
        stack_.push_back(E::MakeLoad(Pop(), size, E::kDataSegment));
        break;
      }
      case 0x08: stack_.push_back(E::MakeLiteralHandle(code.Byte())); break;
      case 0x0A: stack_.push_back(E::MakeLiteralHandle(code.U16())); break;
      case 0x0C: stack_.push_back(E::MakeLiteralHandle(code.U32())); break;
      case 0x10: stack_.push_back(UnsignedLiteral(code.ULeb128())); break;
      case 0x09: stack_.push_back(E::MakeSignedLiteral(static_cast<std::int8_t>(code.Byte()))); break;
      case 0x0B: stack_.push_back(E::MakeSignedLiteral(static_cast<std::int16_t>(code.U16()))); break;
      case 0x0D: stack_.push_back(E::MakeSignedLiteral(static_cast<std::int32_t>(code.U32()))); break;
      case 0x11: stack_.push_back(E::MakeSignedLiteral(code.SLeb128())); break;
      case 0x12: Need(1); stack_.push_back(stack_.back()); break;
      case 0x13: Pop(); break;
      case 0x14: Need(2); stack_.push_back(stack_[stack_.size() - 2]); break;
      case 0x15: {
        const std::uint8_t index = code.Byte();
        Need(index + 1u);
        stack_.push_back(stack_[stack_.size() - 1 - index]);
        break;
      }
      case 0x16: Need(2); std::swap(stack_[stack_.size() - 1], stack_[stack_.size() - 2]); break;
      case 0x17: {
        Need(3);
        OgLocationExprRef a = Pop(), b = Pop(), c = Pop();
        stack_.push_back(a);
        stack_.push_back(c);
        stack_.push_back(b);
        break;
      }
      case 0x18:
      case 0x95: {
        const std::uint8_t size = op == 0x18 ? E::kDefaultLoadSize : code.Byte();
        if (immediateSpace_) {
          Need(1);
          const std::int32_t space = CodeToSegmentType(code.Byte());
          stack_.push_back(E::MakeLoad(Pop(), size, space));
        } else {
          Need(2);
          OgLocationExprRef address = Pop();
          const std::int32_t space = SpaceOf(Pop());
          stack_.push_back(E::MakeLoad(std::move(address), size, space));
        }
        break;
      }
      case 0x19: Need(1); stack_.push_back(E::MakeUnary(E::kAbs, Pop())); break;
      case 0x1F: Need(1); stack_.push_back(E::MakeUnary(E::kNegate, Pop())); break;
      case 0x20: Need(1); stack_.push_back(E::MakeUnary(E::kComplement, Pop())); break;
      case 0x23: {
        Need(1);
        stack_.push_back(UnsignedLiteral(code.ULeb128()));
        PushBinary(E::kAdd);
        break;
      }
      case 0x28: Conditional(code); break;
      case 0x2F: {
        const auto distance = static_cast<std::int16_t>(code.U16());
        return static_cast<std::int64_t>(code.Offset()) + distance;
      }
      case 0x91: PushOffset(Frame(0), code.SLeb128()); break;
      case 0x96: break;
      case 0x9C: stack_.push_back(Frame(0)); break;
      case 0xE0: stack_.push_back(Frame(code.ULeb128())); break;
      default: Fail("Unknown DW operator");
    }
  }
  return -1;
}
