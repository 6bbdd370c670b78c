// The byte size of every STM8 instruction form by class, opcode and addressing mode. A form
// the tables give 0 has no encoding: the code generator may not produce it. The tables are
// read from the instruction set's rows (isa/Stm8Instructions.def), one instruction's rows
// per table, so that the model, the assembler and the simulator's decoder share one table of
// lengths. One rule widens a form: ADDW and SUBW have no short direct form, and an operand
// at a short address takes their long direct form (its d8 entry is the d16 one). No other
// short form widens: a form without a row, JP at a short address for one, has size 0.
#include "compiler_core/stm8/model/TaInstrSizes.h"

#include "compiler_core/stm8/model/TaInstrClasses.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/model/TaReport.h"
#include "isa/Stm8InstructionSet.h"

namespace ta_instr {

namespace {

// Entries: k8 k16 d8 d16 d24 (X) (d8,X) (d16,X) (d24,X) (Y) (d8,Y) (d16,Y) (d24,Y) (d8,SP)
// [d8] [d16] ([d8],X) ([d16],X) ([d8],Y) ([d16],Y), named by the instruction set's operand
// kinds; the far forms (LDF, JPF) read 24-bit pointers where the near ones read 16-bit ones.
using K = Stm8OperandKind;
constexpr std::array<K, 20> kNearKinds = {K::Imm8,      K::Imm16,     K::ShortMem, K::LongMem,   K::ExtMem,
                                          K::IndX,      K::ShortOffX, K::LongOffX, K::ExtOffX,   K::IndY,
                                          K::ShortOffY, K::LongOffY,  K::ExtOffY,  K::ShortOffSP, K::ShortPtr,
                                          K::LongPtr,   K::ShortPtrX, K::LongPtrX, K::ShortPtrY, K::None};
constexpr std::array<K, 20> kFarKinds = {K::Imm8,      K::Imm16,     K::ShortMem, K::LongMem,    K::ExtMem,
                                         K::IndX,      K::ShortOffX, K::LongOffX, K::ExtOffX,    K::IndY,
                                         K::ShortOffY, K::LongOffY,  K::ExtOffY,  K::ShortOffSP, K::ShortPtr,
                                         K::LongPtrE,  K::ShortPtrX, K::LongPtrEX, K::ShortPtrY, K::LongPtrEY};
constexpr size_t kShortAddress = 2, kLongAddress = 3;

constexpr uint8_t RowLength(Stm8Mnemonic mnemonic, K first, K second) {
  for (const Stm8Instruction& row : kStm8Instructions)
    if (row.mnemonic == mnemonic && row.operand1 == first && row.operand2 == second) return uint8_t(row.length);
  return 0;
}

// Where the table's operand stands in the rows: the instruction's only operand, the source
// beside a register destination, or the destination of a register source.
enum class Role { Only, Source, Destination };

constexpr SizeTable Sizes(Stm8Mnemonic mnemonic, Role role, K reg = K::None, bool far = false) {
  SizeTable table{};
  for (size_t entry = 0; entry < table.size(); ++entry) {
    const K kind = (far ? kFarKinds : kNearKinds)[entry];
    if (kind == K::None) continue;
    table[entry] = role == Role::Source        ? RowLength(mnemonic, reg, kind)
                   : role == Role::Destination ? RowLength(mnemonic, kind, reg)
                                               : RowLength(mnemonic, kind, K::None);
  }
  return table;
}

// A short address where the instruction has only the long form is written in the long form.
constexpr SizeTable WidenShortAddress(SizeTable table) {
  if (!table[kShortAddress]) table[kShortAddress] = table[kLongAddress];
  return table;
}

using enum Stm8Mnemonic;
constexpr SizeTable kJpTable = Sizes(JP, Role::Only);
constexpr SizeTable kJpfTable = Sizes(JPF, Role::Only, K::None, true);
// The loads stand for every accumulator operation (ADD, ADC, SUB, SBC, CP, AND, OR, XOR,
// BCP), whose rows have the same forms.
constexpr SizeTable kASource = Sizes(LD, Role::Source, K::A);
constexpr SizeTable kADestination = Sizes(LD, Role::Destination, K::A);
// LDF's stores have the forms of its loads.
constexpr SizeTable kLdfTable = Sizes(LDF, Role::Source, K::A, true);
constexpr SizeTable kYSource = Sizes(LDW, Role::Source, K::Y);
constexpr SizeTable kXSource = Sizes(LDW, Role::Source, K::X);
constexpr SizeTable kYDestination = Sizes(LDW, Role::Destination, K::Y);
constexpr SizeTable kXDestination = Sizes(LDW, Role::Destination, K::X);
// SUBW has ADDW's forms.
constexpr SizeTable kWordAddY = WidenShortAddress(Sizes(ADDW, Role::Source, K::Y));
constexpr SizeTable kWordAddX = WidenShortAddress(Sizes(ADDW, Role::Source, K::X));
constexpr SizeTable kCpwY = Sizes(CPW, Role::Source, K::Y);
constexpr SizeTable kCpwX = Sizes(CPW, Role::Source, K::X);
// INC stands for the byte operations in place (DEC, CLR, CPL, NEG, TNZ, SWAP and the shifts).
constexpr SizeTable kReadModifyWrite = Sizes(INC, Role::Only);

bool IsReg(const TaOp& op, uint32_t reg) { return op.IsRegister(reg); }
bool IsXByte(const TaOp& op) { return IsReg(op, TaReg::kXL) || IsReg(op, TaReg::kXH); }
bool IsYByte(const TaOp& op) { return IsReg(op, TaReg::kYL) || IsReg(op, TaReg::kYH); }
bool IsShortOrLong(const TaOp& op) {
  if (op.IsReg()) return false;
  const TaAddressingMode mode = op.AddressingMode();
  return mode == TaAddressingMode::d8 || mode == TaAddressingMode::d16;
}

// While set, a register in a position the tables give is a form without a size rather than
// a broken invariant: the forms are being listed, not made.
bool measuring = false;

}  // namespace

TaMeasuring::TaMeasuring() : previous_(measuring) { measuring = true; }
TaMeasuring::~TaMeasuring() { measuring = previous_; }

bool IndexedByY(const TaOp& op) {
  if (!op.IsInd()) return false;
  const TaOp child = op.Child();
  return child.IsRegister(TaReg::kY) || (child.IsPlus() && child.Right().IsRegister(TaReg::kY));
}

int32_t SizeEntry(const TaOp& op) {
  using M = TaAddressingMode;
  const M mode = op.IsReg() ? M::RegisterMode : op.AddressingMode();
  const int32_t y = IndexedByY(op) ? 4 : 0;
  switch (mode) {
    case M::k8: case M::k16: case M::d8: case M::d16: case M::d24: return int32_t(mode);
    case M::d0x: case M::d8x: case M::d16x: case M::d24x: return int32_t(mode) + y;
    case M::sp8: return 13;
    case M::i8p16: return 14;
    case M::i16p16: case M::i16p24: return 15;
    case M::i8p16x: return y ? 18 : 16;
    case M::i16p16x: case M::i16p24x: return y ? 19 : 17;
    case M::RegisterMode: break;
  }
  if (measuring) return -1;
  TaInternalError("Base::ByteSize", "Unexpected addressing mode : %s", TaAddressingModeName(mode));
}

uint32_t TableSize(const TaOp& op, const SizeTable& table) {
  const int32_t entry = SizeEntry(op);
  return entry < 0 ? 0 : table[size_t(entry)];
}
uint32_t JpSize(const TaOp& target) { return TableSize(target, kJpTable); }
uint32_t JpfSize(const TaOp& target) { return TableSize(target, kJpfTable); }

uint32_t I_ADDSUB::ByteSize() const {
  const TaOp &dst = Op(0), &src = Op(1);
  if (Is({kAdd, kSub}) && IsReg(dst, TaReg::kSP) && !src.IsReg() && src.AddressingMode() == TaAddressingMode::k8)
    return 2;
  if (Is({kAdc, kAdd, kCp, kSbc, kSub})) return IsReg(dst, TaReg::kA) ? TableSize(src, kASource) : 0;
  if (Is({kAddw, kSubw})) {
    if (IsReg(dst, TaReg::kY)) return TableSize(src, kWordAddY);
    return IsReg(dst, TaReg::kX) ? TableSize(src, kWordAddX) : 0;
  }
  if (IsReg(dst, TaReg::kY)) return TableSize(src, kCpwY);
  return IsReg(dst, TaReg::kX) ? TableSize(src, kCpwX) : 0;
}

uint32_t I_LOGIC::ByteSize() const { return IsReg(Op(0), TaReg::kA) ? TableSize(Op(1), kASource) : 0; }

uint32_t I_MOV::ByteSize() const {
  const TaOp &dst = Op(0), &src = Op(1);
  switch (opcode_) {
    case kLd:
      if (IsReg(dst, TaReg::kA)) {
        if (IsXByte(src)) return 1;
        return IsYByte(src) ? 2 : TableSize(src, kASource);
      }
      if (!IsReg(src, TaReg::kA)) return 0;
      if (IsXByte(dst)) return 1;
      return IsYByte(dst) ? 2 : TableSize(dst, kADestination);
    case kLdf:
      if (IsReg(dst, TaReg::kA)) return TableSize(src, kLdfTable);
      return IsReg(src, TaReg::kA) ? TableSize(dst, kLdfTable) : 0;
    case kLdw: {
      const uint32_t x = TaReg::kX, y = TaReg::kY, sp = TaReg::kSP;
      if ((IsReg(dst, y) && IsReg(src, x)) || (IsReg(dst, y) && IsReg(src, sp)) || (IsReg(dst, sp) && IsReg(src, y))) return 2;
      if ((IsReg(dst, x) && IsReg(src, y)) || (IsReg(dst, x) && IsReg(src, sp)) || (IsReg(dst, sp) && IsReg(src, x))) return 1;
      if (IsReg(dst, y)) return TableSize(src, kYSource);
      if (IsReg(dst, x)) return TableSize(src, kXSource);
      if (IsReg(src, y)) return TableSize(dst, kYDestination);
      return IsReg(src, x) ? TableSize(dst, kXDestination) : 0;
    }
    case kExg:
      if (!IsReg(dst, TaReg::kA)) return 0;
      if (IsReg(src, TaReg::kXL) || IsReg(src, TaReg::kYL)) return 1;
      return IsShortOrLong(src) ? 3 : 0;
    case kExgw:
      return IsReg(dst, TaReg::kX) && IsReg(src, TaReg::kY) ? 1 : 0;
    case kMov: {
      if (dst.IsReg() || src.IsReg()) return 0;
      using M = TaAddressingMode;
      const M to = dst.AddressingMode(), from = src.AddressingMode();
      if (to == M::d8) return from == M::k8 ? 4 : from == M::d8 ? 3 : from == M::d16 ? 5 : 0;
      if (to == M::d16) return from == M::k8 ? 4 : from == M::d8 || from == M::d16 ? 5 : 0;
      return 0;
    }
    default:
      return 0;
  }
}

// The one-operand forms: A (or X, Y for the word forms) in a byte, memory by the table.
uint32_t InPlaceSize(const TaOp& op, bool word) {
  if (word) return IsReg(op, TaReg::kX) ? 1 : IsReg(op, TaReg::kY) ? 2 : 0;
  return IsReg(op, TaReg::kA) ? 1 : TableSize(op, kReadModifyWrite);
}

uint32_t I_INCDEC::ByteSize() const { return InPlaceSize(Op(0), Is({kIncw, kDecw})); }
uint32_t I_UNARY::ByteSize() const { return InPlaceSize(Op(0), Is({kClrw, kCplw, kNegw, kTnzw})); }
uint32_t I_SWAP::ByteSize() const { return InPlaceSize(Op(0), opcode_ == kSwapw); }

uint32_t I_SHIFT::ByteSize() const {
  if (Is({kRlwa, kRrwa})) {
    if (!IsReg(Op(1), TaReg::kA)) return 0;
    return IsReg(Op(0), TaReg::kX) ? 1 : IsReg(Op(0), TaReg::kY) ? 2 : 0;
  }
  return InPlaceSize(Op(0), Is({kRlcw, kRrcw, kSllw, kSraw, kSrlw}));
}

uint32_t I_PUSHPOP::ByteSize() const {
  const TaOp& op = Op(0);
  if (opcode_ == kPush && !op.IsReg() && op.AddressingMode() == TaAddressingMode::k8) return 2;
  if (Is({kPush, kPop})) {
    if (IsReg(op, TaReg::kA) || IsReg(op, TaReg::kCC)) return 1;
    return IsShortOrLong(op) ? 3 : 0;
  }
  return IsReg(op, TaReg::kX) ? 1 : IsReg(op, TaReg::kY) ? 2 : 0;
}

uint32_t I_BIT::ByteSize() const {
  return IsShortOrLong(Op(0)) && Op(1).IsImm() && Op(1).SizeInBits() == 8 ? 4 : 0;
}

uint32_t I_DIVMUL::ByteSize() const {
  if (opcode_ == kDivw) return IsReg(Op(0), TaReg::kX) && IsReg(Op(1), TaReg::kY) ? 1 : 0;
  if (!IsReg(Op(1), TaReg::kA)) return 0;
  return IsReg(Op(0), TaReg::kY) ? 2 : IsReg(Op(0), TaReg::kX) ? 1 : 0;
}

uint32_t I_JP::ByteSize() const { return opcode_ == kJp ? JpSize(Op(0)) : JpfSize(Op(0)); }

uint32_t I_JRcc::ByteSize() const {
  if (opcode_ == kJrcc) return ShortestSpan() + 3;
  return opcode_ == kJrccFar ? ShortestSpan() + 4 : 0;
}

uint32_t I_BITJR::ByteSize() const { return Is({kBtjf, kBtjt}) ? 8 : Is({kBtjff, kBtjtf}) ? 9 : 0; }

}  // namespace ta_instr
