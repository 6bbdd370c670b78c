// The canonical form of an inline assembler statement: every operand that needs a register is
// carried by a temporary of its own, loaded by a tree before the statement and, for an output,
// stored back by a tree after it, so that the register allocator sees each such operand as a
// variable live exactly around the statement.
#pragma once

class CgAsmCvm;
class CgCvmMaker;
class CgInlineAsmControl;

// `enabled`: inline assembly is enabled for the compilation; otherwise the statement keeps
// its text and loses its operands. The trees made are inserted around the statement in its
// block and still have to be put into canonical form.
void CgLowerAsmOperands(CgAsmCvm& statement, CgCvmMaker& maker, CgInlineAsmControl& control, bool enabled);
