// The assembler's way into the instruction table (isa/Stm8Instructions.def): the
// instruction-set mnemonic of a mnemonic token, the operand kind of a register or an
// addressed operand in each of its forms, and the row, opcode and field width of a form.
// The makers say which form a line asks for; every number comes from the table.
#pragma once

#include "compiler_core/assembler/stm8/TabOperand.h"
#include "isa/Stm8InstructionSet.h"

#include <cstdint>

using TabKind = Stm8OperandKind;

// The instruction-set mnemonic of a mnemonic token (ADD 266 to CPW 345); Unknown for the
// JRcc token, whose condition picks the row.
Stm8Mnemonic TabMnemonic(int32_t token);

// The row of the mnemonic with these operand kinds, or null where the instruction set has no
// such form.
const Stm8Instruction* TabFindRow(int32_t token, TabKind first, TabKind second = TabKind::None);
// The same where the grammar admits the form: a missing row stops the run, as the grammar
// and the table disagree.
const Stm8Instruction& TabRow(int32_t token, TabKind first, TabKind second = TabKind::None);
inline uint32_t TabOpcode(int32_t token, TabKind first, TabKind second = TabKind::None) {
  return Stm8Opcode(TabRow(token, first, second));
}
// The width in bits of the row's fields after its opcode (with its prefix).
int32_t TabFieldBits(const Stm8Instruction& row);

// The kind of a register operand (A to CC).
TabKind TabRegisterKind(const TabOperandDescriptor& reg);

// The kinds an addressed operand takes in its forms without an offset, with an 8-bit and
// with a 16-bit field; None where its addressing mode has no such form.
struct TabFormKinds {
  TabKind zero = TabKind::None;
  TabKind shortForm = TabKind::None;
  TabKind longForm = TabKind::None;
};
TabFormKinds TabFormKindsOf(const TabOperandDescriptor& operand);

// The opcodes of the addressed operand's forms with the mnemonic, the operand standing first
// or second in the row and `other` the row's other operand kind.
TabForms TabFormsOf(int32_t token, const TabOperandDescriptor& operand, bool first, TabKind other = TabKind::None);
