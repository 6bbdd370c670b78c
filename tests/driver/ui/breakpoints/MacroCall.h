// Calling a macro function of a driver's macro table as the kernel does, with texts and
// numbers as arguments.
#pragma once

#include "driver/framework/DkMacros.h"
#include "driver/framework/KernelValue.h"

#include <cstdint>
#include <variant>
#include <vector>

using MacroArgument = std::variant<const char*, int64_t>;

// The macro's status, the result in `id` (-1 when the macro left it alone); a thrown
// status counts as the answer, as the macro table's caller takes it.
inline int16_t CallMacro(DkMacroFunction macro, const std::vector<MacroArgument>& arguments, int64_t& id) {
  std::vector<KernelValue> values;
  for (const MacroArgument& argument : arguments) {
    values.push_back(KernelValue::Create());
    if (const char* const* text = std::get_if<const char*>(&argument))
      values.back().SetText(*text);
    else
      values.back().SetInt64(std::get<int64_t>(argument));
  }
  KernelValue result = KernelValue::Create();
  result.SetInt64(-1);
  int16_t status = 0;
  try {
    status = macro(static_cast<int32_t>(values.size()), values.data(), &result);
  } catch (int16_t thrown) {
    status = thrown;
  }
  id = -1;
  result.GetInt64(&id);
  return status;
}
