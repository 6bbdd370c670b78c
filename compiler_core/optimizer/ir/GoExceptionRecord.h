// What a call site tells the exception tables: the callee's exception word (-1 when the call
// names none) and the type descriptor of what a throw's run-time call throws (none for other
// calls). Records keep their addresses for the whole compilation.
#pragma once

#include <cstdint>

class PaSymbol;

struct GoExceptionRecord {
  int32_t exceptionWord = -1;
  PaSymbol* thrownType = nullptr;
};
