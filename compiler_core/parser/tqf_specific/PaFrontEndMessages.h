// How front-end diagnostics reach the console: message numbers as console identities
// ("Pe", "Pa" for the language extensions, "Pm" for the MISRA C checks), texts and plain text.
#pragma once

#include "compiler_core/diag/MsgId.h"

#include <cstdint>

// Numbers of 65536 and more already are console identities.
MsgId FrontEndMessageIdentity(uint32_t number);
const char* FrontEndMessageText(uint32_t number);
void PrintFrontEndInfoText(const char* text);
void PrintFrontEndHandlerText(const char* text);
