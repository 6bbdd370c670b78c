// The host's questions to its kernel. Evaluation goes through the table's slots
// (compile, evaluate, format) in the base context, and hands back all it got.
#include "tools/qvuehost/HostInspection.h"

#include "platform/kernel/Kernel.h"

#include <cstdio>

namespace {

using platform::kernel::Kernel;
using platform::kernel::TheKernel;

template <typename Fn>
Fn Slot(int slot) {
  return reinterpret_cast<Fn>(TheKernel().Table()->slot[slot]);
}

const char* KindName(int32_t kind) {
  static const char* const kNames[] = {"symbol",   "type name", "typedef",  "enum tag",       "tag",
                                       "variable", "assembler variable", "C variable", "constant", "enum constant",
                                       "function", "assembler label", "assembler constant"};
  return kind >= 0 && kind <= 12 ? kNames[kind] : "symbol";
}

std::string TakeText(const char* text) {
  std::string copy = text ? text : "";
  if (text) Slot<DkKernelFn_FreeString>(DK_KERNEL_FreeString)(text);
  return copy;
}

}  // namespace

void ListKernelSymbols(const HostSay& say) {
  const platform::kernel::ProgramTables& program = TheKernel().Program();
  char place[256];
  for (const platform::kernel::SymbolRecord& s : program.Symbols()) {
    // An assembler constant is a number, not a place.
    if (s.kind == platform::kernel::kSymbolAsmConstant)
      std::snprintf(place, sizeof place, "value %llu", static_cast<unsigned long long>(s.location.address));
    else
      Slot<DkKernelFn_LocationToText>(DK_KERNEL_LocationToText)(&s.location, sizeof place, place);
    std::string line = "host: symbol " + s.name + ": " + KindName(s.kind) + ", " + place;
    if (s.size) line += ", " + std::to_string(s.size) + (s.size == 1 ? " byte" : " bytes");
    if (std::string type = program.TypeText(s.type); !type.empty()) line += ", " + type;
    say(line);
  }
}

std::string EvaluateInKernel(const std::string& text) {
  const int32_t context = Kernel::kBaseContext;
  char error[DK_TEXT_BUFFER_SIZE] = {};
  int32_t expression = 0;
  if (Slot<DkKernelFn_CompileExpression>(DK_KERNEL_CompileExpression)(text.c_str(), &expression, context, 1, error,
                                                                        sizeof error) != 0)
    return std::string("error: ") + error;
  int32_t value = Slot<DkKernelFn_NewValue>(DK_KERNEL_NewValue)();
  std::string shown;
  if (Slot<DkKernelFn_EvaluateExpression>(DK_KERNEL_EvaluateExpression)(expression, value, context, 1, error,
                                                                          sizeof error) != 0) {
    shown = std::string("error: ") + error;
  } else {
    const char* formatted = nullptr;
    if (Slot<DkKernelFn_FormatValue>(DK_KERNEL_FormatValue)(value, 0, 0, context, &formatted) == 0) {
      shown = TakeText(formatted);
    } else {
      Slot<DkKernelFn_ValueText>(DK_KERNEL_ValueText)(value, error);
      shown = std::string("error: ") + error;
    }
  }
  Slot<DkKernelFn_FreeValue>(DK_KERNEL_FreeValue)(value);
  Slot<DkKernelFn_FreeExpression>(DK_KERNEL_FreeExpression)(expression);
  return shown;
}
