// The text form of an inline-assembler operand.
#include "compiler_core/optimizer/ir/GoAsmOperandText.h"

// Streams one operand as its index, bracketed name if any, direction words and quoted constraint;
// a clobber prints that word in place of any direction, and a negative tied index prints nothing.
void AsmArgText(std::ostream& stream, const GoAsmOperand& operand) {
  stream << ' ' << operand.index << ':';
  if (!operand.name.empty()) stream << " [" << operand.name << ']';
  if (operand.clobber) {
    stream << " Clobber";
  } else {
    if (operand.input) stream << " In";
    if (operand.output) stream << " Out";
    if (operand.earlyClobber) stream << " EarlyClobber";
  }
  stream << " \"" << operand.constraint << '"';
  if (operand.tied >= 0) stream << " (same as " << operand.tied << ')';
}
