// The encodings table read as data, and the form of each model instruction in its terms.
#include "compiler_core/stm8/model/TaDecodeRows.h"

#include "compiler_core/stm8/model/TaCondition.h"
#include "compiler_core/stm8/model/TaInstrClasses.h"
#include "compiler_core/stm8/model/TaLibfunBase.h"
#include "compiler_core/stm8/model/TaReg.h"

#include <map>

namespace {

// The table lives in isa/, below the compiler and the driver.
constexpr TaDecodeRow kRows[] = {
#define STM8_INSTRUCTION(prefix, opcode, mnemonic, first, second, length, cycles) \
  {prefix, opcode, #mnemonic, #first, #second, length, cycles},
#include "isa/Stm8Instructions.def"
#undef STM8_INSTRUCTION
};

// The operand kind of the table for a model operand.
std::string KindOf(const TaOp& op) {
  using M = TaAddressingMode;
  // The kind strings must match the operand spellings of the table, since rows are found by
  // comparing text. Empty and register operands are answered first, before the addressing mode is
  // looked at.
  if (op.IsEmpty()) return "None";
  if (op.IsReg()) return TaReg(op.RegisterIndex()).Name();
  const M mode = op.AddressingMode();
  const TaOp child = op.IsInd() ? op.Child() : TaOp();
  // The index register is either the whole address, as in (Y), or the right side of a sum.
  // Whatever is not found to use Y is named with X, which matters only for the indexed modes.
  const bool byY = child.IsRegister(TaReg::kY) || (child.IsPlus() && child.Right().IsRegister(TaReg::kY));
  const std::string index = byY ? "Y" : "X";
  switch (mode) {
    case M::k8: return "Imm8";
    case M::k16: return "Imm16";
    case M::d8: return "ShortMem";
    case M::d16: return "LongMem";
    case M::d24: return "ExtMem";
    case M::d0x: return "Ind" + index;
    case M::d8x: return "ShortOff" + index;
    case M::d16x: return "LongOff" + index;
    case M::d24x: return "ExtOff" + index;
    case M::sp8: return "ShortOffSP";
    case M::i8p16: return "ShortPtr";
    // This mode covers two pointer widths, so the size of the child expression tells a 24-bit
    // pointer from a 16-bit one.
    case M::i16p16: return child.SizeInBits() == 24 ? "LongPtrE" : "LongPtr";
    case M::i16p24: return "LongPtrE";
    case M::i8p16x: return "ShortPtr" + index;
    case M::i16p16x: return child.SizeInBits() == 24 ? "LongPtrE" + index : "LongPtr" + index;
    case M::i16p24x: return "LongPtrE" + index;
    case M::RegisterMode: break;
  }
  return "None";
}

}  // namespace

std::span<const TaDecodeRow> TaDecodeRows() { return kRows; }

// Puts an instruction into the table's terms. The classes whose operands the table writes in its
// own way are tested first, and the rest fall through to the general form at the end.
TaDecodeForm TaDecodeFormOf(const TaInstr& instruction) {
  using namespace ta_instr;
  const int32_t opcode = instruction.GetOpcode();
  if (instruction.IsPseudo() || opcode == kInline) return {};
  if (const auto* libcall = dynamic_cast<const I_LIBCALL*>(&instruction))
    return {libcall->CallMnemonic(), KindOf(libcall->Libfun()->Target(libcall->IsFar())), "None"};
  // The condition is part of the mnemonic, so kEq gives "JREQ" with the single operand "Rel".
  if (const auto* branch = dynamic_cast<const I_JRcc*>(&instruction))
    return {std::string("JR") + TaCondition::Name(branch->Condition()), "Rel", "None"};
  if (const auto* bitBranch = dynamic_cast<const I_BITJR*>(&instruction))
    return {bitBranch->ActualMnemonic(), "BitLongRel", "None"};
  if (dynamic_cast<const I_BIT*>(&instruction)) return {TaInstr::Mnemonic(opcode), "BitLong", "None"};
  // The table names only the word register of RLWA and RRWA.
  if (opcode == kRlwa || opcode == kRrwa) return {TaInstr::Mnemonic(opcode), KindOf(instruction.Operand0()), "None"};
  return {TaInstr::Mnemonic(opcode), KindOf(instruction.Operand0()), KindOf(instruction.Operand1())};
}

// Tries the form as given, then with longer address kinds, and returns the first row that matches.
// The pointer refers to the static table, so the caller does not own it.
const TaDecodeRow* TaFindDecodeRow(const TaDecodeForm& form) {
  static const std::map<std::string, std::string> kLonger = {
      {"ShortMem", "LongMem"},   {"ShortOffX", "LongOffX"}, {"ShortOffY", "LongOffY"},
      {"ShortPtr", "LongPtr"},   {"ShortPtrX", "LongPtrX"},
  };
  const auto find = [&form](const std::string& first, const std::string& second) -> const TaDecodeRow* {
    for (const TaDecodeRow& row : kRows)
      if (form.mnemonic == row.mnemonic && first == row.first && second == row.second) return &row;
    return nullptr;
  };
  // Forms made for pseudo and inline instructions have no mnemonic and end here.
  if (form.mnemonic.empty()) return nullptr;
  // A kind without a longer form comes back unchanged, so some combinations below may be tried
  // twice with the same result.
  const auto longer = [](const std::string& kind) {
    auto found = kLonger.find(kind);
    return found == kLonger.end() ? kind : found->second;
  };
  // The order prefers short forms, and lengthens the second operand before the first. For ShortMem
  // with Imm8 it tries that pair and then LongMem with Imm8.
  for (const std::string& first : {form.first, longer(form.first)})
    for (const std::string& second : {form.second, longer(form.second)})
      if (const TaDecodeRow* row = find(first, second)) return row;
  return nullptr;
}
