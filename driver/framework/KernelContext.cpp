// Execution contexts over the kernel's context entries.
#include "driver/framework/KernelContext.h"

#include "driver/framework/DkHostBinding.h"
#include "driver/framework/DkKernelCall.h"
#include "driver/framework/DkSymbols.h"
#include "driver/framework/KernelValue.h"

namespace {

template <int Slot>
DkKernelFn_ReadMemory8 Memory() {
  return reinterpret_cast<DkKernelFn_ReadMemory8>(KernelEntry<Slot>(GetKernelBinding().Table()));
}

std::vector<DkCVariableSymbol> CVariables(int32_t count, const int32_t* array) {
  std::vector<DkCVariableSymbol> out;
  for (int32_t i = 0; i < count; ++i) out.emplace_back(array[i]);
  if (count != 0) KernelCall<DK_KERNEL_FreeArray>(array);
  return out;
}

}  // namespace

KernelContext::KernelContext() : KernelContext(new Record{1, KernelCall<DK_KERNEL_NewContext>(), true}) {}
KernelContext KernelContext::Create() { return KernelContext(); }
KernelContext KernelContext::CreateInspection() {
  return KernelContext(new Record{1, KernelCall<DK_KERNEL_NewInspectionContext>(), true});
}
KernelContext KernelContext::CreateBase() { return KernelContext(new Record{1, KernelCall<DK_KERNEL_NewBaseContext>(), true}); }
KernelContext KernelContext::FromHandle(int32_t handle, bool standing) { return KernelContext(new Record{1, handle, standing}); }
KernelContext KernelContext::FromValue(const KernelValue& value) {
  return FromHandle(KernelCall<DK_KERNEL_NewContextFromValue>(value.GetHandle()), false);
}
KernelContext KernelContext::ForTraceProvider(int32_t value) {
  return FromHandle(KernelCall<DK_KERNEL_NewProviderContext>(GetPluginId(), value), false);
}

KernelContext::KernelContext(const KernelContext& other) : record_(other.record_) { ++record_->count; }

KernelContext& KernelContext::operator=(const KernelContext& other) {
  if (record_ == other.record_) return *this;
  ++other.record_->count;
  Release();
  record_ = other.record_;
  return *this;
}

KernelContext::~KernelContext() { Release(); }

void KernelContext::Release() {
  if (--record_->count != 0) return;
  if (record_->handle != 0 && !record_->standing) KernelCall<DK_KERNEL_ReleaseContext>(record_->handle);
  delete record_;
}

bool KernelContext::operator==(const KernelContext& other) const {
  return KernelCall<DK_KERNEL_SameContext>(GetHandle(), other.GetHandle()) != 0;
}

KernelContext KernelContext::GetScope() const { return FromHandle(KernelCall<DK_KERNEL_GetContextScope>(GetHandle()), false); }

int16_t KernelContext::GetExecLocation(DkLocation& out) const {
  if (!GetHandle()) return -1;
  DkKernelLocation record{};
  if (int16_t result = KernelCall<DK_KERNEL_GetContextLocation>(GetHandle(), &record)) return result;
  out = DkLocation(record);
  return 0;
}

int16_t KernelContext::SetExecLocation(const DkLocation& location) const {
  if (!GetHandle()) return -1;
  DkKernelLocation record = location.ToRecord();
  return KernelCall<DK_KERNEL_SetContextLocation>(GetHandle(), static_cast<const DkKernelLocation*>(&record));
}

bool KernelContext::GetExecLocationText(std::string& out) const {
  DkKernelLocation record{};
  if (KernelCall<DK_KERNEL_GetContextLocation>(GetHandle(), &record) != 0) return false;
  char text[4096] = {};
  if (!KernelCall<DK_KERNEL_LocationRecordToText>(static_cast<const DkKernelLocation*>(&record), 4096,
                                                  static_cast<char*>(text)))
    return false;
  text[4095] = '\0';
  out = text;
  return true;
}

bool KernelContext::IsRunning() const { return GetHandle() && KernelCall<DK_KERNEL_IsContextRunning>(GetHandle()) != 0; }

DkFunctionSymbol KernelContext::GetFunction() const {
  return DkFunctionSymbol(KernelCall<DK_KERNEL_GetContextFunction>(GetHandle()));
}

DkFunctionSymbol KernelContext::GetFunction2() const {
  return DkFunctionSymbol(KernelCall<DK_KERNEL_GetContextFunction2>(GetHandle()));
}

int32_t KernelContext::GetVariables(std::vector<std::string>& names, std::vector<KernelValue>& values) const {
  const DkContextVariables* variables = KernelCall<DK_KERNEL_GetContextVariables>(GetHandle());
  if (!variables) return 0;
  int32_t count = variables->count;
  for (int32_t i = 0; i < count; ++i) {
    names.emplace_back(variables->names[i] ? variables->names[i] : "");
    values.emplace_back(variables->values[i]);
  }
  KernelCall<DK_KERNEL_FreeContextVariables>(variables);
  return count;
}

std::vector<DkCVariableSymbol> KernelContext::GetCVariables() const {
  const int32_t* array = nullptr;
  int32_t count = KernelCall<DK_KERNEL_GetContextCVariables>(GetHandle(), &array);
  return CVariables(count, array);
}

std::vector<DkCVariableSymbol> KernelContext::GetCVariables2() const {
  const int32_t* array = nullptr;
  int32_t count = KernelCall<DK_KERNEL_GetContextCVariables2>(GetHandle(), &array);
  return CVariables(count, array);
}

int16_t KernelContext::MemoryOp(DkKernelFn_ReadMemory8 entry, const DkLocation& location, int32_t count, void* buffer,
                                int32_t unitBits, bool flag) const {
  if (!GetHandle()) return -1;
  int32_t access = KernelCall<DK_KERNEL_GetMemoryAccess>(GetHandle());
  DkKernelLocation record = location.ToRecord();
  return entry(access, &record, count, buffer, unitBits, static_cast<uint8_t>(flag), GetHandle());
}

int16_t KernelContext::MemoryOp180(const DkLocation& l, int32_t n, void* b, int32_t u, bool f) const { return MemoryOp(Memory<DK_KERNEL_ReadMemory8>(), l, n, b, u, f); }
int16_t KernelContext::MemoryOp181(const DkLocation& l, int32_t n, void* b, int32_t u, bool f) const { return MemoryOp(Memory<DK_KERNEL_ReadMemory16>(), l, n, b, u, f); }
int16_t KernelContext::MemoryOp182(const DkLocation& l, int32_t n, void* b, int32_t u, bool f) const { return MemoryOp(Memory<DK_KERNEL_ReadMemory32>(), l, n, b, u, f); }
int16_t KernelContext::MemoryOp183(const DkLocation& l, int32_t n, void* b, int32_t u, bool f) const { return MemoryOp(Memory<DK_KERNEL_ReadMemory>(), l, n, b, u, f); }
int16_t KernelContext::MemoryOp184(const DkLocation& l, int32_t n, void* b, int32_t u, bool f) const { return MemoryOp(Memory<DK_KERNEL_WriteMemory8>(), l, n, b, u, f); }
int16_t KernelContext::MemoryOp185(const DkLocation& l, int32_t n, void* b, int32_t u, bool f) const { return MemoryOp(Memory<DK_KERNEL_WriteMemory16>(), l, n, b, u, f); }
int16_t KernelContext::MemoryOp186(const DkLocation& l, int32_t n, void* b, int32_t u, bool f) const { return MemoryOp(Memory<DK_KERNEL_WriteMemory32>(), l, n, b, u, f); }
int16_t KernelContext::MemoryOp187(const DkLocation& l, int32_t n, void* b, int32_t u, bool f) const { return MemoryOp(Memory<DK_KERNEL_WriteMemory>(), l, n, b, u, f); }

int16_t KernelContextCall176(const KernelContext& context) {
  return context.GetHandle() ? KernelCall<DK_KERNEL_Call176>(context.GetHandle()) : -1;
}

int16_t KernelContextCall177(const KernelContext& context) {
  return context.GetHandle() ? KernelCall<DK_KERNEL_Call177>(context.GetHandle()) : -1;
}
