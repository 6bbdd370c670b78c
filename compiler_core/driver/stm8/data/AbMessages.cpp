// The "Ab" messages in tag order: moving a line renumbers every message after it.
#include "compiler_core/driver/stm8/data/AbMessages.h"

#include "compiler_core/diag/target/MsMessageGroups.h"

namespace {

MsgId Ab(MsConsole::Level level, const char* text) { return DefineGroupMessage("Ab", level, text); }

}  // namespace

const MsgId kAbUnknownInstruction = Ab(MsConsole::kFatalError, "Unknown instruction");
const MsgId kAbGrammarError = Ab(MsConsole::kError, "Grammar error");
const MsgId kAbNoLongAddressing = Ab(MsConsole::kError, "Long addressing mode is not available for this mnemonic");
const MsgId kAbIllegalOperands = Ab(MsConsole::kError, "Illegal combination of operands for this mnemonic");
const MsgId kAbNo = Ab(MsConsole::kError, "No.");
