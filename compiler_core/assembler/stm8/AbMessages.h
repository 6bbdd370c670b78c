// The messages of the built-in assembler's STM8 instruction encoder ("Ab"): identities given
// out before main in the order of their definitions, which fixes their tags.
#pragma once

#include "compiler_core/diag/MsgId.h"

extern const MsgId kAbUnknownInstruction;
extern const MsgId kAbGrammarError;
extern const MsgId kAbNoLongAddressing;
extern const MsgId kAbIllegalOperands;
extern const MsgId kAbNo;
