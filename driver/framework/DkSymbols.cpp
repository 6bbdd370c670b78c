// The symbol facades and lookups over the kernel's symbol entries.
#include "driver/framework/DkSymbols.h"

#include "driver/framework/DkHostBinding.h"
#include "driver/framework/DkKernelCall.h"
#include "driver/framework/DkKernelText.h"
#include "driver/framework/KernelValue.h"

namespace {

template <typename T>
T Cast(int32_t handle) {
  return T(KernelCall<DK_KERNEL_CastSymbol>(handle, T::kKind));
}

// Facades over a kernel array of handles, which then goes back to the kernel.
template <typename T>
int32_t TakeArray(int32_t count, const int32_t* array, std::vector<T>& out) {
  out.clear();
  if (count <= 0) return 0;
  for (int32_t i = 0; i < count; ++i) out.emplace_back(array[i]);
  KernelCall<DK_KERNEL_FreeArray>(array);
  return count;
}

void FillInfo(const DkLocationInfoRecord& record, DkLocationInfo& info) {
  info.name = record.name ? record.name : "";
  info.secondText = record.secondText ? record.secondText : "";
  info.first = DkLocation(record.first.zone, record.first.address);
  info.second = DkLocation(record.second.zone, record.second.address);
  for (int i = 0; i < 3; ++i) info.values[i] = record.values[i];
  info.bytes[0] = record.byte1;
  info.bytes[1] = record.byte2;
  info.bytes[2] = record.byte3;
  info.value64 = record.value64;
  info.lastText = record.lastText ? record.lastText : "";
}

DkLocationInfo InfoOf(int32_t handle) {
  DkLocationInfoRecord record{};
  KernelCall<DK_KERNEL_SymbolLocationInfo>(handle, &record);
  DkLocationInfo info;
  FillInfo(record, info);
  return info;
}

int32_t SymbolValue(int32_t handle, KernelValue& value, const KernelContext& context) {
  return KernelCall<DK_KERNEL_SymbolValue>(handle, context.GetHandle(), value.GetHandle());
}

}  // namespace

DkTypeNameSymbol DkSymbol::AsTypeNameSymbol() const { return Cast<DkTypeNameSymbol>(handle_); }
DkTypedefSymbol DkSymbol::AsTypedefSymbol() const { return Cast<DkTypedefSymbol>(handle_); }
DkEnumTagSymbol DkSymbol::AsEnumTagSymbol() const { return Cast<DkEnumTagSymbol>(handle_); }
DkStructUnionTagSymbol DkSymbol::AsStructUnionTagSymbol() const { return Cast<DkStructUnionTagSymbol>(handle_); }
DkVariableSymbol DkSymbol::AsVariableSymbol() const { return Cast<DkVariableSymbol>(handle_); }
DkAsmVariableSymbol DkSymbol::AsAsmVariableSymbol() const { return Cast<DkAsmVariableSymbol>(handle_); }
DkAsmLabelSymbol DkSymbol::AsAsmLabelSymbol() const { return Cast<DkAsmLabelSymbol>(handle_); }
DkCVariableSymbol DkSymbol::AsCVariableSymbol() const { return Cast<DkCVariableSymbol>(handle_); }
DkConstantSymbol DkSymbol::AsConstantSymbol() const { return Cast<DkConstantSymbol>(handle_); }
DkEnumSymbol DkSymbol::AsEnumSymbol() const { return Cast<DkEnumSymbol>(handle_); }
DkFunctionSymbol DkSymbol::AsFunctionSymbol() const { return Cast<DkFunctionSymbol>(handle_); }
DkAsmConstantSymbol DkSymbol::AsAsmConstantSymbol() const { return Cast<DkAsmConstantSymbol>(handle_); }

DkCType DkSymbol::GetType() const { return DkCType(KernelCall<DK_KERNEL_SymbolType>(handle_)); }
std::string DkSymbol::GetName() const { return TakeKernelText(KernelCall<DK_KERNEL_SymbolName>(handle_)); }
std::string DkSymbol::GetQualifiedName() const { return TakeKernelText(KernelCall<DK_KERNEL_SymbolQualifiedName>(handle_)); }
std::string DkSymbol::GetExtraText() const { return TakeKernelText(KernelCall<DK_KERNEL_SymbolExtraText>(handle_)); }
bool DkSymbol::IsFlagged() const { return KernelCall<DK_KERNEL_SymbolFlag>(handle_) != 0; }

bool DkSymbol::GetLocation(DkLocation& out, const KernelContext& context) const {
  DkKernelLocation record{};
  if (!KernelCall<DK_KERNEL_SymbolLocation>(handle_, context.GetHandle(), &record)) return false;
  out = DkLocation(record);
  return true;
}

bool DkSymbol::GetLocation(DkLocation& out) const { return GetLocation(out, KernelContext::Create()); }

int32_t DkVariableSymbol::GetValue(KernelValue& value, const KernelContext& context) const {
  return SymbolValue(handle_, value, context);
}

int16_t DkVariableSymbol::GetValue(KernelValue& value) const {
  return static_cast<int16_t>(GetValue(value, KernelContext::Create()));
}

int32_t DkConstantSymbol::GetValue(KernelValue& value, const KernelContext& context) const {
  return SymbolValue(handle_, value, context);
}

int16_t DkConstantSymbol::GetValue(KernelValue& value) const {
  return static_cast<int16_t>(GetValue(value, KernelContext::Create()));
}

bool DkCVariableSymbol::GetLocation(DkLocation* out) const {
  DkKernelLocation record{};
  if (!KernelCall<DK_KERNEL_CVariableLocation>(handle_, &record)) return false;
  if (out) *out = DkLocation(record);
  return true;
}

bool DkCVariableSymbol::IsFlagged2() const { return KernelCall<DK_KERNEL_SymbolFlag2>(handle_) != 0; }

int32_t DkAsmLabelSymbol::GetLabelClass() const {
  int32_t answer = KernelCall<DK_KERNEL_LabelClass>(handle_);
  return answer == 0 || answer == 1 ? answer : 2;
}

std::string DkAsmVariableSymbol::GetInfoText() const { return InfoOf(handle_).secondText; }
DkLocation DkAsmVariableSymbol::GetInfoLocation() const { return InfoOf(handle_).first; }
DkLocation DkAsmVariableSymbol::GetInfoSecondLocation() const { return InfoOf(handle_).second; }
int16_t DkAsmVariableSymbol::GetInfoValue1() const { return InfoOf(handle_).values[0]; }
int16_t DkAsmVariableSymbol::GetInfoValue2() const { return InfoOf(handle_).values[1]; }
int16_t DkAsmVariableSymbol::GetInfoValue3() const { return InfoOf(handle_).values[2]; }
uint8_t DkAsmVariableSymbol::GetInfoByte1() const { return InfoOf(handle_).bytes[0]; }
uint8_t DkAsmVariableSymbol::GetInfoByte2() const { return InfoOf(handle_).bytes[1]; }
uint8_t DkAsmVariableSymbol::GetInfoByte3() const { return InfoOf(handle_).bytes[2]; }
uint64_t DkAsmVariableSymbol::GetInfoValue64() const { return InfoOf(handle_).value64; }

template <typename T>
T FromName(const std::string& name, const KernelContext& context) {
  return T(KernelCall<DK_KERNEL_FindSymbol>(name.c_str(), T::kKind, context.GetHandle()));
}

template <typename T>
int32_t GetSymbolsOfKind(std::vector<T>& out) {
  const int32_t* array = nullptr;
  int32_t count = KernelCall<DK_KERNEL_ListSymbols>(T::kKind, &array);
  return TakeArray(count, array, out);
}

template <typename T>
int32_t GetSymbolsNamed(const std::string& name, std::vector<T>& out) {
  const int32_t* array = nullptr;
  int32_t count = KernelCall<DK_KERNEL_ListSymbolsNamed>(name.c_str(), T::kKind, &array);
  return TakeArray(count, array, out);
}

#define DK_SYMBOL_CLASS(T)                                                 \
  template T FromName<T>(const std::string&, const KernelContext&);        \
  template int32_t GetSymbolsOfKind<T>(std::vector<T>&);                   \
  template int32_t GetSymbolsNamed<T>(const std::string&, std::vector<T>&);
#include "driver/framework/DkSymbolClasses.def"
#undef DK_SYMBOL_CLASS

std::vector<DkSymbol> GetSymbolsNamed(const std::string& name) {
  std::vector<DkSymbol> out;
  GetSymbolsNamed<DkSymbol>(name, out);
  return out;
}

std::vector<DkSymbol> GetSymbolsAt(const DkLocation& location) {
  DkKernelLocation record = location.ToRecord();
  const int32_t* array = nullptr;
  int32_t count = KernelCall<DK_KERNEL_ListSymbolsAt>(static_cast<const DkKernelLocation*>(&record), &array);
  std::vector<DkSymbol> out;
  TakeArray(count, array, out);
  return out;
}

bool NextSymbolLocation(const DkLocation& from, bool first, bool second, DkLocation& out) {
  DkKernelLocation record = from.ToRecord(), next{};
  int32_t answer = KernelCall<DK_KERNEL_NextSymbolLocation>(static_cast<const DkKernelLocation*>(&record), first ? 0 : 1,
                                                            second ? 0 : 1, &next);
  out = DkLocation(next);
  return answer != 0;
}

int32_t LookupLocationInfo(const std::string& name, DkLocationInfo& info, uint8_t flag) {
  DkLocationInfoRecord record{};
  int32_t answer = KernelCall<DK_KERNEL_LocationInfoOfName>(name.c_str(), &record, flag);
  if (static_cast<int16_t>(answer) != 0) return answer;
  FillInfo(record, info);
  return 0;
}

int32_t LookupLocationInfo(const DkLocation& location, DkLocationInfo& info) {
  DkKernelLocation place = location.ToRecord();
  DkLocationInfoRecord record{};
  int32_t answer = KernelCall<DK_KERNEL_LookupLocationSymbol>(static_cast<const DkKernelLocation*>(&place), &record);
  if (static_cast<int16_t>(answer) != 0) return answer;
  FillInfo(record, info);
  return 0;
}

void GetLocationInfo(int32_t handle, DkLocationInfo& info) {
  DkLocationInfoRecord record{};
  KernelCall<DK_KERNEL_LocationInfoOfHandle>(handle, &record);
  FillInfo(record, info);
}

bool LookupNameLocation(const std::string& name, DkLocation& out) {
  DkLocationInfo info;
  if (LookupLocationInfo(name, info, 1) != 0) return false;
  out = info.first;
  return true;
}

int32_t KernelCall61(intptr_t a, intptr_t b) { return KernelCall<DK_KERNEL_Query61>(a, b); }
int32_t KernelCall65(intptr_t a, intptr_t b) { return KernelCall<DK_KERNEL_Query65>(a, b); }

void KernelText66(int32_t a, std::string& out, int32_t b) {
  char buffer[512] = {};
  KernelCall<DK_KERNEL_QueryText66>(a, 512, static_cast<char*>(buffer), b);
  buffer[511] = '\0';
  out = buffer;
}

DkSymbolResolver::DkSymbolResolver() { KernelCall<DK_KERNEL_RegisterSymbolResolver>(GetPluginId(), static_cast<void*>(this)); }
DkSymbolResolver::~DkSymbolResolver() { KernelCall<DK_KERNEL_UnregisterSymbolResolver>(); }

int32_t DispatchResolveSymbol(void* resolver, const char* name, int32_t count, const int32_t* symbols) {
  std::vector<DkSymbol> candidates;
  for (int32_t i = 0; i < count; ++i) candidates.emplace_back(symbols[i]);
  std::string text = name ? name : "";
  return static_cast<DkSymbolResolver*>(resolver)->Resolve(text, candidates);
}
