// The stack machine of location code. Binary operations take the second value from the top
// as their left operand and the top as their right one, as the KOBIN writer puts them and the
// tree evaluator computes them; only div, mod and the shifts of the immediate-space form
// swap them. A memory space in the code or on the stack is a debug number.
#include "compiler_core/output/locexpr/OgLocationExprCode.h"

#include "compiler_core/output/locexpr/OgLocationCodeReader.h"
#include "compiler_core/output/locexpr/ShiftRightArithmetic64.h"
#include "compiler_core/output/segments/OgSegmentConstants.h"
#include "compiler_core/util/GeNumberText.h"

namespace {

enum Op : std::uint8_t {
  kAddr = 0x03, kDeref = 0x06, kConst1u = 0x08, kConst1s, kConst2u, kConst2s, kConst4u, kConst4s, kConst8u, kConst8s,
  kConstu, kConsts, kDup, kDrop, kOver, kPick, kSwap, kRot, kXDeref, kAbs, kAnd, kDiv, kMinus, kMod, kMul, kNeg, kNot,
  kOr, kPlus, kPlusUconst, kShl, kShr, kShra, kXor, kBra, kEq, kGe, kGt, kLe, kLt, kNe, kSkip, kLit0 = 0x30,
  kLit31 = 0x4F, kReg0 = 0x50, kReg31 = 0x6F, kBreg0 = 0x70, kBreg31 = 0x8F, kRegx = 0x90, kFbreg, kBregx, kPiece,
  kDerefSize, kXDerefSize, kNop, kBitPiece = 0x9D,
};
constexpr std::int32_t kDataSegment = 3;

[[noreturn]] void Fail(const char* text) { throw OgLocationRuntimeError(text); }

std::uint64_t Bool(bool value) { return value ? 1 : 0; }

class Machine {
 public:
  Machine(const OgLocationCodeData& code, OgLocationCodeReader& reader, EvalStack& stack,
          OgLocationEvalContext& context)
      : code_(code), reader_(reader), stack_(stack), context_(context) {}

  // Runs up to the end or to a piece, which is left unread.
  void Run();

 private:
  void Step(std::uint8_t op);
  std::uint64_t Register(std::uint64_t number) {
    if (number > 0xFFFFFFFF || !code_.indices) return 0;
    const OgCfiResourceRef resource = code_.indices->ResourceByIndex(static_cast<std::uint32_t>(number));
    return resource ? context_.RegisterValue(resource) : 0;
  }
  std::uint64_t FrameZero() {
    const OgCfiFrameRef frame = code_.indices ? code_.indices->FrameByIndex(0) : OgCfiFrameRef();
    return frame ? context_.FrameAddress(frame) : 0;
  }
  std::int32_t SpaceFromCode() { return CodeToSegmentType(reader_.Byte()); }
  std::int32_t SpaceFromStack() { return CodeToSegmentType(static_cast<std::int32_t>(stack_.Pop())); }
  // The left and right operands of div, mod and the shifts.
  void Operands(std::uint64_t& left, std::uint64_t& right) {
    const std::uint64_t top = stack_.Pop();
    const std::uint64_t second = stack_.Pop();
    left = code_.immediateSpace ? top : second;
    right = code_.immediateSpace ? second : top;
  }
  void Binary(std::uint64_t (*operation)(std::uint64_t, std::uint64_t)) {
    const std::uint64_t right = stack_.Pop();
    const std::uint64_t left = stack_.Pop();
    stack_.Push(operation(left, right));
  }
  void Jump(std::int16_t distance) { reader_.SetOffset(reader_.Offset() + static_cast<std::uint64_t>(distance)); }

  const OgLocationCodeData& code_;
  OgLocationCodeReader& reader_;
  EvalStack& stack_;
  OgLocationEvalContext& context_;
};

void Machine::Run() {
  std::uint64_t steps = 0;
  while (!reader_.AtEnd()) {
    const std::uint8_t op = reader_.Byte();
    if (op == kPiece) {
      reader_.StepBack();
      return;
    }
    if (++steps > OgLocationExprCode::kStepLimit)
      Fail("OgLocationExprCode::Evaluate: Too many operations (a branch loops)");
    Step(op);
  }
}

void Machine::Step(std::uint8_t op) {
  EvalStack& s = stack_;
  if (op >= kLit0 && op <= kLit31) return s.Push(op - kLit0);
  if (op >= kReg0 && op <= kReg31) return s.Push(Register(op - kReg0));
  if (op >= kBreg0 && op <= kBreg31) {
    const std::int64_t offset = reader_.SLeb128();
    return s.Push(Register(op - kBreg0) + static_cast<std::uint64_t>(offset));
  }
  std::uint64_t left, right;
  switch (op) {
    case kAddr: return s.Push(reader_.Address());
    case kDeref: return s.Push(context_.Load(s.Pop(), code_.addressSize, kDataSegment));
    case kConst1u: return s.Push(reader_.Byte());
    case kConst1s: return s.Push(static_cast<std::uint64_t>(static_cast<std::int8_t>(reader_.Byte())));
    case kConst2u: return s.Push(reader_.U16());
    case kConst2s: return s.Push(static_cast<std::uint64_t>(static_cast<std::int16_t>(reader_.U16())));
    case kConst4u: return s.Push(reader_.U32());
    case kConst4s: return s.Push(static_cast<std::uint64_t>(static_cast<std::int32_t>(reader_.U32())));
    case kConst8u:
    case kConst8s: return s.Push(reader_.U64());
    case kConstu: return s.Push(reader_.ULeb128());
    case kConsts: return s.Push(static_cast<std::uint64_t>(reader_.SLeb128()));
    case kDup: return s.Push(s.Peek(0));
    case kDrop: s.Pop(); return;
    case kOver: return s.Push(s.Peek(1));
    case kPick: return s.Push(s.Peek(reader_.Byte()));
    case kSwap: {
      const std::uint64_t top = s.Pop(), second = s.Pop();
      s.Push(top);
      return s.Push(second);
    }
    case kRot: {
      const std::uint64_t a = s.Pop(), b = s.Pop(), c = s.Pop();
      s.Push(a);
      s.Push(c);
      return s.Push(b);
    }
    case kXDeref: {
      const std::uint64_t address = s.Pop();
      const std::int32_t space = code_.immediateSpace ? SpaceFromCode() : SpaceFromStack();
      return s.Push(context_.Load(address, code_.addressSize, space));
    }
    case kAbs: {
      const auto value = static_cast<std::int64_t>(s.Pop());
      return s.Push(value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value));
    }
    case kAnd: return Binary([](std::uint64_t l, std::uint64_t r) { return l & r; });
    case kDiv:
      Operands(left, right);
      if (right == 0) Fail("OgLocationExprCode::Evaluate: Division by zero");
      if (static_cast<std::int64_t>(right) == -1) return s.Push(0 - left);  // no overflow trap
      return s.Push(static_cast<std::uint64_t>(static_cast<std::int64_t>(left) / static_cast<std::int64_t>(right)));
    case kMinus: return Binary([](std::uint64_t l, std::uint64_t r) { return l - r; });
    case kMod:
      Operands(left, right);
      if (right == 0) Fail("OgLocationExprCode::Evaluate: Division by zero");
      return s.Push(left % right);
    case kMul: return Binary([](std::uint64_t l, std::uint64_t r) { return l * r; });
    case kNeg: return s.Push(0 - s.Pop());
    case kNot: return s.Push(~s.Pop());
    case kOr: return Binary([](std::uint64_t l, std::uint64_t r) { return l | r; });
    case kPlus: return Binary([](std::uint64_t l, std::uint64_t r) { return l + r; });
    case kPlusUconst: {
      const std::uint64_t value = s.Pop();
      return s.Push(value + reader_.ULeb128());
    }
    case kShl:
      Operands(left, right);
      return s.Push(right >= 64 ? 0 : left << right);
    case kShr:
      Operands(left, right);
      return s.Push(right >= 64 ? 0 : left >> right);
    case kShra:
      Operands(left, right);
      return s.Push(static_cast<std::uint64_t>(ShiftRightArithmetic64(static_cast<std::int64_t>(left), right)));
    case kXor: return Binary([](std::uint64_t l, std::uint64_t r) { return l ^ r; });
    case kBra: {
      const auto distance = static_cast<std::int16_t>(reader_.U16());
      if (s.Pop() != 0) Jump(distance);
      return;
    }
    case kEq: return Binary([](std::uint64_t l, std::uint64_t r) { return Bool(l == r); });
    case kNe: return Binary([](std::uint64_t l, std::uint64_t r) { return Bool(l != r); });
    case kGe: return Binary([](std::uint64_t l, std::uint64_t r) { return Bool(std::int64_t(l) >= std::int64_t(r)); });
    case kGt: return Binary([](std::uint64_t l, std::uint64_t r) { return Bool(std::int64_t(l) > std::int64_t(r)); });
    case kLe: return Binary([](std::uint64_t l, std::uint64_t r) { return Bool(std::int64_t(l) <= std::int64_t(r)); });
    case kLt: return Binary([](std::uint64_t l, std::uint64_t r) { return Bool(std::int64_t(l) < std::int64_t(r)); });
    case kSkip: return Jump(static_cast<std::int16_t>(reader_.U16()));
    case kRegx: return s.Push(Register(reader_.ULeb128()));
    case kFbreg: {
      const std::int64_t offset = reader_.SLeb128();
      return s.Push(FrameZero() + static_cast<std::uint64_t>(offset));
    }
    case kBregx: {
      const std::uint64_t number = reader_.ULeb128();
      const std::int64_t offset = reader_.SLeb128();
      return s.Push(Register(number) + static_cast<std::uint64_t>(offset));
    }
    case kDerefSize: {
      const std::uint64_t address = s.Pop();
      return s.Push(context_.Load(address, reader_.Byte(), kDataSegment));
    }
    case kXDerefSize: {
      const std::uint64_t address = s.Pop();
      const std::uint8_t size = reader_.Byte();  // before the space byte, as the KOBIN writer puts them
      const std::int32_t space = code_.immediateSpace ? SpaceFromCode() : SpaceFromStack();
      return s.Push(context_.Load(address, size, space));
    }
    case kNop: return;
    default: Fail("OgLocationExprCode::Evaluate: Unknown or unsupported expression instruction");
  }
}

}  // namespace

std::uint64_t OgLocationExprCode::Evaluate(const OgLocationCodeData& code, OgLocationEvalContext& context) {
  OgLocationCodeReader reader(code);
  EvalStack stack;
  Machine(code, reader, stack, context).Run();
  const std::uint64_t value = stack.Pop();
  if (!stack.Empty()) Fail("OgLocationExprCode::Evaluate: Non-empty stack at end");
  if (!reader.AtEnd()) Fail("OgLocationExprCode::Evaluate: More than one piece");
  return value;
}

void OgLocationExprCode::VisitLocations(const OgLocationCodeData& code, OgLocationEvalContext& context,
                                        OgLocationPieceSink& sink, std::uint64_t byteSize, std::int32_t segmentType) {
  OgLocationCodeReader reader(code);
  while (!reader.AtEnd()) {
    std::uint8_t first = reader.Byte();
    if (first == kNop) {
      if (reader.AtEnd()) return;
      first = reader.Byte();
    }
    bool inRegister = true;
    std::uint64_t number = 0, address = 0;
    if (first >= kReg0 && first <= kReg31) {
      number = first - kReg0;
    } else if (first == kRegx) {
      number = reader.ULeb128();
    } else {
      inRegister = false;
      reader.StepBack();
      EvalStack stack;
      Machine(code, reader, stack, context).Run();
      address = stack.Peek(0);
    }
    std::uint64_t bitSize = 0, bitOffset = 0;
    if (!reader.AtEnd()) {
      switch (reader.Byte()) {
        case kPiece: bitSize = reader.ULeb128() * 8; break;
        case kBitPiece:
          bitSize = reader.ULeb128();
          bitOffset = reader.ULeb128();
          break;
        case kNop: break;
        default: Fail("OgLocationExpr::Code::VisitLocations: Unexpected location instruction");
      }
    }
    if (!inRegister) {
      sink.MemoryPiece(address, segmentType, bitSize ? bitSize : byteSize * 8, bitOffset);
      continue;
    }
    const OgCfiResourceRef resource =
        number <= 0xFFFFFFFF && code.indices ? code.indices->ResourceByIndex(static_cast<std::uint32_t>(number))
                                             : OgCfiResourceRef();
    if (resource && bitSize <= 0xFFFFFFFF && bitOffset <= 0xFFFFFFFF)
      sink.ResourcePiece(resource, bitSize ? static_cast<std::uint32_t>(bitSize) : resource.BitSize(),
                         static_cast<std::uint32_t>(bitOffset));
  }
}

namespace {

constexpr const char* kSimpleNames[] = {
    "dup", "drop", "over", nullptr, "swap", "rot", "xderef", "abs", "and", "div", "minus", "mod", "mul", "neg",
    "not", "or", "plus", nullptr, "shl", "shr", "shra", "xor", nullptr, "eq", "ge", "gt", "le", "lt", "ne"};
constexpr const char* kConstNames[] = {"const1u ", "const1s ", "const2u ", "const2s ",
                                       "const4u ", "const4s ", "const8u ", "const8s "};

void DumpOne(std::ostream& out, std::uint8_t op, OgLocationCodeReader& reader,
             const OgLocationExprCode::AddressPrinter& printAddress) {
  if (op >= kLit0 && op <= kLit31) {
    out << "lit" << op - kLit0;
  } else if (op >= kReg0 && op <= kReg31) {
    out << "reg" << op - kReg0;
  } else if (op >= kBreg0 && op <= kBreg31) {
    out << "breg" << op - kBreg0 << " " << reader.SLeb128();
  } else if (op >= kDup && op <= kNe && kSimpleNames[op - kDup]) {
    out << kSimpleNames[op - kDup];
  } else if (op >= kConst1u && op <= kConst8s) {
    out << kConstNames[op - kConst1u];
    switch (op) {
      case kConst1u: out << +reader.Byte(); break;
      case kConst1s: out << +static_cast<std::int8_t>(reader.Byte()); break;
      case kConst2u: out << reader.U16(); break;
      case kConst2s: out << static_cast<std::int16_t>(reader.U16()); break;
      case kConst4u: out << reader.U32(); break;
      case kConst4s: out << static_cast<std::int32_t>(reader.U32()); break;
      case kConst8u: out << reader.U64(); break;
      default: out << static_cast<std::int64_t>(reader.U64()); break;
    }
  } else {
    switch (op) {
      case kAddr: {
        out << "addr ";
        const std::size_t offset = reader.Offset();
        const std::uint64_t address = reader.Address();
        if (printAddress) {
          printAddress(out, address, offset);
        } else {
          GePrintHex64(out, {address, 0, 0});
        }
        break;
      }
      case kDeref: out << "deref"; break;
      case kConstu: out << "constu " << reader.ULeb128(); break;
      case kConsts: out << "consts " << reader.SLeb128(); break;
      case kPick: out << "pick " << +reader.Byte(); break;
      case kPlusUconst: out << "plus_uconst " << reader.ULeb128(); break;
      case kBra: out << "bra " << static_cast<std::int16_t>(reader.U16()); break;
      case kSkip: out << "skip " << static_cast<std::int16_t>(reader.U16()); break;
      case kRegx: out << "regx " << reader.ULeb128(); break;
      case kFbreg: out << "fbreg " << reader.SLeb128(); break;
      case kBregx: {
        const std::uint64_t number = reader.ULeb128();
        out << "bregx " << number << " " << reader.SLeb128();
        break;
      }
      case kPiece: out << "piece " << reader.ULeb128(); break;
      case kDerefSize: out << "deref_size " << +reader.Byte(); break;
      case kXDerefSize: out << "xderef_size " << +reader.Byte(); break;
      case kNop: out << "nop"; break;
      case 0x97: out << "push_object_address"; break;
      case 0x98: out << "call2 " << reader.U16(); break;
      case 0x99:
      case 0x9A: out << (op == 0x99 ? "call4 " : "call_ref ") << reader.U32(); break;
      case 0x9B: out << "form_tls_address"; break;
      case kBitPiece: {
        const std::uint64_t size = reader.ULeb128();
        out << "bit_piece " << size << " " << reader.ULeb128();
        break;
      }
      default: out << "???";
    }
  }
}

}  // namespace

void OgLocationExprCode::Dump(std::ostream& stream, const OgLocationCodeData& code, const AddressPrinter& printAddress) {
  OgLocationCodeReader reader(code);
  for (bool first = true; !reader.AtEnd(); first = false) {
    if (!first) stream << ", ";
    DumpOne(stream, reader.Byte(), reader, printAddress);
  }
}
