// The output generator's user diagnostics: the "Og" message table, its one-time registration
// with the console, and the file messages its output files report.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/diag/MsOutputStream.h"
#include "compiler_core/diag/MsgId.h"

#include <cstdint>
#include <string>

inline constexpr MsgId kOgCannotOpenForWriting('O', 'g', 2);
inline constexpr MsgId kOgProblemWriting('O', 'g', 3);
inline constexpr MsgId kOgProblemClosing('O', 'g', 4);
inline constexpr MsgId kOgUnknownInlineSymbol('O', 'g', 5);
inline constexpr MsgId kOgInlineSyntaxError('O', 'g', 6);
inline constexpr MsgId kOgPublicEquConflict('O', 'g', 9);
inline constexpr MsgId kOgInlineSizeNotUnique('O', 'g', 10);
inline constexpr MsgId kOgInlineLabelTwice('O', 'g', 11);
inline constexpr MsgId kOgCannotOpenForWritingBecause('O', 'g', 12);
inline constexpr MsgId kOgProblemWritingBecause('O', 'g', 13);

// The text of message n (1 to 11); null for the numbers without a message.
const char* OgMessageText(uint16_t number);
// Registers the table with the process's console once; later calls do nothing.
void RegisterOgMessages();
// An error without a source position; the string fills the message's %sq place.
void OgReportError(MsgId id, const std::string& text);
// The same at a source position (none for the none position).
void OgReportErrorAt(MsgId id, const std::string& text, const DiSourcePosition& position);

// The output files of the output generator report open, write and close problems as Og002,
// Og003 and Og004.
MsFileMessages OgFileMessages();
