// The back end's "Be" message table: its identities, and its registration with the console,
// which the first construction of the back end or of its data generation makes, before the
// console starts; and the back end's internal errors.
#pragma once

#include "compiler_core/diag/MsgId.h"

#include <string>

#define BE_MESSAGE(number, name, text) inline constexpr MsgId kBe##name('B', 'e', number);
#include "compiler_core/codegen/base/BeMessages.def"
#undef BE_MESSAGE

inline constexpr uint16_t kBeMessageCount = 33;

// Registers the table once per run; later calls do nothing.
void RegisterBeMessages();

// A consistency failure of the back end: "[" place "]: " text as an internal error; the run ends.
[[noreturn]] void BeInternalError(const char* place, const std::string& text);
