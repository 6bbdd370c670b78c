// Message groups: numbered messages of a two-letter prefix defined one at a time by static
// initialisers, without a hand-written table. Each definition answers the message's
// identity; after start-up every group is handed to the console in one step, and the
// group's messages are reported at the levels they were defined with.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsgId.h"

#include <string>

class PaSymbol;
class PaType;

// Numbers run from 0 in definition order. `text` is the caller's and must live to the end.
MsgId DefineGroupMessage(const char* prefix, MsConsole::Level level, const char* text);
// Registers every group not registered yet with the console; afterwards its group takes no
// further definitions.
void InstallMessageGroups();
MsConsole::Level GroupMessageLevel(MsgId id);

// Reports at the message's defined level; without a range the empty one is used.
void ReportGroupMessage(MsgId id, const DiSourceRange& range, const PaSymbol* symbol, const PaType* type);
void ReportGroupMessage(MsgId id, const PaSymbol* symbol, const PaType* type);
void ReportGroupMessage(MsgId id, const DiSourceRange& range, const std::string& text, const PaSymbol* symbol);
void ReportGroupMessage(MsgId id, const std::string& text, const PaSymbol* symbol);
void ReportGroupMessage(MsgId id, const DiSourceRange& range, const PaType* type1, const PaType* type2 = nullptr);
void ReportGroupMessage(MsgId id, const PaType* type1, const PaType* type2 = nullptr);
void ReportGroupMessage(MsgId id, const DiSourceRange& range, const PaSymbol* symbol1,
                        const PaSymbol* symbol2 = nullptr);
void ReportGroupMessage(MsgId id, const PaSymbol* symbol1, const PaSymbol* symbol2 = nullptr);
void ReportGroupMessage(MsgId id, const DiSourceRange& range, const std::string& text1, const std::string& text2);
void ReportGroupMessage(MsgId id, const std::string& text1, const std::string& text2);
