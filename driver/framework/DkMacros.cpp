// The macro table, its registration and the running of a macro.
#include "driver/framework/DkMacros.h"

#include "driver/framework/DkHostBinding.h"
#include "driver/framework/DkKernelCall.h"
#include "driver/framework/KernelContext.h"

#include <vector>

namespace {

const DkMacroRow* currentTable = nullptr;

constexpr int32_t kAnswerSize = 512;

}  // namespace

void SetMacroTable(const DkMacroRow* table) { currentTable = table; }
const DkMacroRow* GetMacroTable() { return currentTable; }

void RegisterMacros() {
  if (!currentTable) return;
  for (const DkMacroRow* row = currentTable; row->name; ++row) {
    KernelCall<DK_KERNEL_RegisterMacro>(GetPluginId(), row->name, row->parameters, row->argumentCount,
                                        static_cast<const void*>(row));
  }
}

void UnregisterMacros() {
  if (!currentTable) return;
  for (const DkMacroRow* row = currentTable; row->name; ++row) KernelCall<DK_KERNEL_UnregisterMacro>(row->name);
}

int16_t CallMacro(int32_t count, const int32_t* arguments, const void* row, int32_t resultSlot) {
  const auto* macro = static_cast<const DkMacroRow*>(row);
  std::vector<KernelValue> values;
  values.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  for (int32_t i = 0; i < count; ++i) values.emplace_back(arguments[i]);
  KernelValue result = KernelValue::Create();
  int16_t answer;
  try {
    answer = macro->function(count, count > 0 ? values.data() : nullptr, &result);
  } catch (int16_t thrown) {
    answer = thrown;
  }
  if (answer == 0) KernelCall<DK_KERNEL_SetMacroResult>(resultSlot, result.GetHandle());
  return answer;
}

int32_t KernelRunHook(intptr_t a, intptr_t b) { return KernelCall<DK_KERNEL_RunHook>(a, b); }

int16_t KernelMacroCall50(const std::string& text, uint8_t flag, std::string* answer) {
  std::vector<char> buffer(kAnswerSize, '\0');
  int16_t result = KernelCall<DK_KERNEL_Query50>(text.c_str(), flag, answer ? buffer.data() : nullptr, kAnswerSize);
  if (answer) answer->assign(buffer.data());
  return result;
}

int32_t KernelCall51(const std::string& text) { return KernelCall<DK_KERNEL_Query51>(text.c_str()); }
int32_t KernelCall52(intptr_t a, intptr_t b) { return KernelCall<DK_KERNEL_Query52>(a, b); }
int32_t KernelCall53(intptr_t a, intptr_t b) { return KernelCall<DK_KERNEL_Query53>(a, b); }
int32_t KernelCall55(intptr_t a, intptr_t b) { return KernelCall<DK_KERNEL_Query55>(a, b); }

std::string KernelText54(int32_t value) {
  const char* text = KernelCall<DK_KERNEL_Query54>(value);
  return text ? text : "";
}

void KernelInfo56(int32_t value, DkMacroInfo& info) {
  DkMacroInfoRecord record{0, {nullptr, nullptr, nullptr}};
  KernelCall<DK_KERNEL_Query56>(value, &record);
  info.kind = record.kind == 0 || record.kind == 2 ? record.kind : 1;
  for (int i = 0; i < 3; ++i) info.texts[i] = record.texts[i] ? record.texts[i] : "";
}
