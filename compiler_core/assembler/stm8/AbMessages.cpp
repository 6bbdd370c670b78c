// The "Ab" messages in tag order: moving a line renumbers every message after it.
#include "compiler_core/assembler/stm8/AbMessages.h"

#include "compiler_core/diag/target/MsMessageGroups.h"

const MsgId kAbUnknownInstruction = DefineGroupMessage("Ab", MsConsole::kFatalError, "Unknown instruction");
const MsgId kAbGrammarError = DefineGroupMessage("Ab", MsConsole::kError, "Grammar error");
const MsgId kAbNoLongAddressing =
    DefineGroupMessage("Ab", MsConsole::kError, "Long addressing mode is not available for this mnemonic");
const MsgId kAbIllegalOperands =
    DefineGroupMessage("Ab", MsConsole::kError, "Illegal combination of operands for this mnemonic");
const MsgId kAbNo = DefineGroupMessage("Ab", MsConsole::kError, "No.");
