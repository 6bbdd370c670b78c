// What the STM8 instruction classes share: the mnemonic table, flags, equality and order,
// the layout of an assembler line, validation and the way a line is written.
#include "compiler_core/stm8/model/TaInstrClasses.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/stm8/model/TaDecodeRows.h"
#include "compiler_core/stm8/model/TaOgOutput.h"
#include "compiler_core/stm8/model/TaOutput.h"
#include "compiler_core/stm8/model/TaReport.h"

#include <algorithm>
#include <ostream>

namespace ta_instr {

namespace {

constexpr const char* kMnemonics[86] = {
    "ADC",  "ADD",  "ADDW", "AND",  "BCCM", "BCP",   "BCPL",  "BRES", "BSET",  "BTJF",  "BTJFF", "BTJT", "BTJTF",
    "CALL", "CALLF", "CALLR", "CCF", "CLR", "CLRW",  "CP",    "CPW",  "CPL",   "CPLW",  "DEC",   "DECW", "DIV",
    "DIVW", "EXG",  "EXGW", "HALT", "INC",  "INCW",  "IRET",  "JP",   "JPF",   "JRcc",  "",      "LD",   "LDF",
    "LDW",  "MOV",  "MUL",  "NEG",  "NEGW", "NOP",   "OR",    "POP",  "POPW",  "PUSH",  "PUSHW", "RCF",  "RET",
    "RETF", "RIM",  "RLC",  "RLCW", "RLWA", "RRC",   "RRCW",  "RRWA", "RVF",   "SBC",   "SCF",   "SIM",  "SLL",
    "SLLW", "SRA",  "SRAW", "SRL",  "SRLW", "SUB",   "SUBW",  "SWAP", "SWAPW", "TNZ",   "TNZW",  "TRAP", "WFE",
    "WFI",  "XOR",  "PSEUDO", "P_INLINE", "P_LIBCALL", "P_LIBCALLF", "P_LIBJUMP", "P_LIBJUMPF",
};

}  // namespace

bool Base::Equals(const EbkInstruction& other) const {
  const auto* instruction = dynamic_cast<const Base*>(&other);
  return instruction && instruction->opcode_ == opcode_ && instruction->DispatchEquals(*this);
}

// Each class compares the opcode and every operand it holds (the places it leaves empty are
// empty in both), so they make the key.
uint64_t Base::EqualityKey() const {
  uint64_t key = uint64_t(opcode_);
  for (const TaOp& op : ops_) key = TaOp::FoldKey(key, op.EqualityKey());
  return key;
}

bool Base::LessThan(const EbkInstruction& other) const {
  const auto* instruction = dynamic_cast<const TaInstr*>(&other);
  return instruction && opcode_ < instruction->GetOpcode();
}

void Base::Generate(OgSegmentPart& output, EbkGraph*, EbkCodeNode& node) const {
  TaSegmentPartSink sink(output);
  GenerateAt(sink, node.Size());
}

void Base::Print(std::ostream& out) const { out << Text() << "\n" << std::flush; }

bool Base::IsVolatile() const {
  return (flags_ & kVolatile) || ops_[0].IsVolatile() || ops_[1].IsVolatile() || ops_[2].IsVolatile();
}

void Base::CopyFlags(const TaInstr& other) { flags_ = static_cast<const Base&>(other).flags_; }

void Base::SetExceptionSite(std::shared_ptr<const TaExceptionSite>, EbkLabel*) {
  TaInternalError("Base::SetExceptionSite", "Only a call has an exception site.");
}

std::string Base::Layout(const std::string& mnemonic, const std::string& operands) {
  if (operands.empty()) return mnemonic;
  std::string line = mnemonic + " ";
  if (line.size() < 10) line.resize(10, ' ');
  return line + operands;
}

std::string Base::OperandText(std::initializer_list<const TaOp*> operands) {
  std::string text;
  for (const TaOp* operand : operands) {
    if (operand->IsEmpty()) continue;
    if (!text.empty()) text += ", ";
    text += operand->ToText(TaOp::kInstructionText);
  }
  return text;
}

std::string Base::Text() const { return Layout(Mnemonic(opcode_), OperandText({&ops_[0], &ops_[1], &ops_[2]})); }

void Base::Assemble(TaLineSink& sink) const { sink.EmitLine(Text(), ByteSize()); }

EbkLabel* Base::GetFlow(int32_t index) const {
  if (index != 0) TaInternalError("Base::GetFlow", "unexpected flow");
  return Destination();
}

uint32_t Base::Validate() const {
  const uint32_t size = ByteSize();
  if (size == 0) TaInternalError("Base::Validate", "Malformed instruction.");
  return size;
}

TaCycles Base::Cycles() const {
  const TaDecodeRow* row = TaFindDecodeRow(TaDecodeFormOf(*this));
  if (!row) return {};
  if (row->cycles >= 10) return {row->cycles / 10, row->cycles % 10};
  return {row->cycles, row->cycles};
}

const TaPseudo::Base* Base::Pseudo() const { TaInternalError("Base::Pseudo", "Not a pseudo instruction."); }
const TaLibfun::Base* Base::Libfun() const { TaInternalError("Base::Libfun", "Not a libcall."); }

uint32_t Base::AccessBits() const {
  switch (opcode_) {
    case kAddw: case kSubw: case kCpw: case kLdw: case kExgw: case kIncw: case kDecw: case kClrw: case kCplw:
    case kNegw: case kTnzw: case kRlcw: case kRlwa: case kRrcw: case kRrwa: case kSllw: case kSraw: case kSrlw:
    case kSwapw: case kDivw:
      return 16;
    default:
      return 8;
  }
}

bool Base::Is(std::initializer_list<int32_t> opcodes) const {
  return std::find(opcodes.begin(), opcodes.end(), opcode_) != opcodes.end();
}

EbkLabel* Base::DirectDestination(int index) const {
  const TaOp& target = ops_[index];
  if (!target.IsInd() || !target.Child().IsImm()) return nullptr;
  return TaLocationLabel(target.Child().Value(false));
}

void Base::ReplaceTarget(int index, EbkLabel* label) {
  ops_[index] = TaOp::MakeInd(0, TaOp::LabelImm(ops_[index].Child().SizeInBits(), label, 0), false);
}

// Two instructions of one class and opcode are equal when their operands are.
bool I_ADDSUB::EqualsAddSub(const Base& other) const { return Op(0) == other.Operand0() && Op(1) == other.Operand1(); }
bool I_LOGIC::EqualsLogic(const Base& other) const { return Op(0) == other.Operand0() && Op(1) == other.Operand1(); }
bool I_BIT::EqualsBit(const Base& other) const { return Op(0) == other.Operand0() && Op(1) == other.Operand1(); }
bool I_DIVMUL::EqualsDivMul(const Base& other) const { return Op(0) == other.Operand0() && Op(1) == other.Operand1(); }
bool I_MOV::EqualsMov(const Base& other) const { return Op(0) == other.Operand0() && Op(1) == other.Operand1(); }
bool I_BITJR::EqualsBitJr(const Base& other) const {
  return Op(0) == other.Operand0() && Op(1) == other.Operand1() && Op(2) == other.Operand2();
}
bool I_JP::EqualsJp(const Base& other) const { return Op(0) == other.Operand0(); }
bool I_PUSHPOP::EqualsPushPop(const Base& other) const { return Op(0) == other.Operand0(); }
bool I_INCDEC::EqualsIncDec(const Base& other) const { return Op(0) == other.Operand0(); }
bool I_UNARY::EqualsUnary(const Base& other) const { return Op(0) == other.Operand0(); }
bool I_SWAP::EqualsSwap(const Base& other) const { return Op(0) == other.Operand0(); }
// An absent second operand equals only another absent one.
bool I_SHIFT::EqualsShift(const Base& other) const { return Op(0) == other.Operand0() && Op(1) == other.Operand1(); }
bool I_FLAGS::EqualsFlags(const Base&) const { return true; }
bool I_RET::EqualsRet(const Base&) const { return true; }
bool I_MISC::EqualsMisc(const Base&) const { return true; }
bool I_JRcc::EqualsJrcc(const Base& other) const {
  return static_cast<const I_JRcc&>(other).condition_ == condition_ && Op(1) == other.Operand1();
}

}  // namespace ta_instr

const char* TaInstr::Mnemonic(int32_t opcode) {
  if (opcode < 0 || opcode > 85 || opcode == kJrccFar) return "*****";
  return ta_instr::kMnemonics[opcode];
}
