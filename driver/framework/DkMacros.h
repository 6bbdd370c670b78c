// System macros: the driver's table of named functions that the host's macro
// language may call. The rows are registered with the kernel when it asks, and
// a call arrives as kernel values that the row's function reads and answers.
#pragma once

#include "driver/framework/KernelValue.h"

#include <cstdint>
#include <string>

// A macro function gets its arguments (null when there are none) and the result
// to fill; 0 is success. It may throw an int16_t instead of answering.
using DkMacroFunction = int16_t (*)(int32_t count, KernelValue* arguments, KernelValue* result);

// One row of a macro table; a row with a null name ends the table, which must
// outlive its registration.
struct DkMacroRow {
  const char* name;
  const char* parameters;  // as the host shows them, "(location, count)"
  int32_t argumentCount;
  DkMacroFunction function;
};

// The table the driver offers; null until set, and then registered on the
// kernel's next request.
void SetMacroTable(const DkMacroRow* table);
const DkMacroRow* GetMacroTable();

// Plug-in callbacks 17 to 19.
void RegisterMacros();
void UnregisterMacros();
int16_t CallMacro(int32_t count, const int32_t* arguments, const void* row, int32_t resultSlot);

// The kernel's other macro-system entries.
int32_t KernelRunHook(intptr_t a, intptr_t b);
int16_t KernelMacroCall50(const std::string& text, uint8_t flag, std::string* answer);
int32_t KernelCall51(const std::string& text);
int32_t KernelCall52(intptr_t a, intptr_t b);
int32_t KernelCall53(intptr_t a, intptr_t b);
int32_t KernelCall55(intptr_t a, intptr_t b);
std::string KernelText54(int32_t value);

struct DkMacroInfo {
  int32_t kind = 0;  // 0, 2, or 1 for anything else
  std::string texts[3];
};
void KernelInfo56(int32_t value, DkMacroInfo& info);
