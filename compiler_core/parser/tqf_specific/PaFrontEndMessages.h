// How front-end diagnostics reach the console: message numbers as console identities
// ("Pe", "Pa" for the language extensions, "Pm" for the MISRA C checks), texts, plain text and
// the back end's remarks.
#pragma once

#include "compiler_core/diag/MsgId.h"

class DiSourceRange;

#include <cstdint>

struct source_position;

// Numbers of 65536 and more already are console identities (letters in the high half).
MsgId FrontEndMessageIdentity(uint32_t number);
const char* FrontEndMessageText(uint32_t number);
// Whether the console would show the message at this severity and position (always without
// a position); false while its MISRA C check (-1: none) is inactive.
bool IsFrontEndDiagnosticShown(uint32_t number, const source_position* position, int32_t severity, int32_t rule);
void PrintFrontEndInfoText(const char* text);
void PrintFrontEndHandlerText(const char* text);
// A plain note of the console: one informational line, not a diagnostic.
void pa_console_note(const char* text);
// A remark of the back end's target control, with one text and one number among its
// arguments; the user's diagnostic settings may raise it, lower it or leave it unshown.
void pa_report_level5(MsgId message, const DiSourceRange& range, const char* text, int32_t number);
