// What the kernel does for the program's types and symbols.
#include "platform/kernel/KernelBodies.h"

#include "platform/kernel/Kernel.h"

namespace platform::kernel {

namespace {

Kernel& K() { return TheKernel(); }
ProgramTables& P() { return K().Program(); }

const char* Lend(const std::string& text) { return K().Handles().LendText(text); }

// A field of a type, or the answer for a handle that names no such type.
template <typename F>
int32_t OfType(int32_t type, int32_t kind, int32_t none, F field) {
  return P().IsKind(type, kind) ? field(*P().Type(type)) : none;
}

int32_t ListOut(std::vector<int32_t> handles, const int32_t** array) {
  if (!array) return 0;
  *array = nullptr;
  if (handles.empty()) return 0;
  auto count = static_cast<int32_t>(handles.size());
  *array = K().Handles().LendArray(std::move(handles));
  return count;
}

bool FillInfo(int32_t symbol, DkLocationInfoRecord* record) {
  const SymbolRecord* s = P().Symbol(symbol);
  if (!s || !record) return false;
  *record = DkLocationInfoRecord{};
  record->name = s->name.c_str();
  record->secondText = s->qualifiedName.c_str();
  record->first = s->location;
  record->second = {s->location.zone, 0, s->location.address + (s->size ? s->size - 1 : 0)};
  record->values[0] = static_cast<int16_t>(s->kind);
  record->values[1] = static_cast<int16_t>(s->size > 0x7FFF ? 0x7FFF : s->size);
  record->values[2] = s->fileStatic ? 1 : 0;
  record->byte1 = s->sectionMarker ? 1 : 0;
  record->value64 = s->size;
  record->lastText = s->elfName.empty() ? nullptr : s->elfName.c_str();
  return true;
}

// A register's size in bits and field mask take the places of a symbol's kind and size.
void FillRegisterInfo(const RegisterRecord& reg, DkLocationInfoRecord* record) {
  *record = DkLocationInfoRecord{};
  record->name = reg.name.c_str();
  record->secondText = reg.name.c_str();
  record->first = reg.location;
  record->second = {reg.location.zone, 0, reg.location.address + static_cast<uint64_t>(reg.bits / 8 - 1)};
  record->values[0] = static_cast<int16_t>(reg.bits);
  record->values[1] = static_cast<int16_t>(reg.mask);
  record->value64 = static_cast<uint64_t>(reg.bits / 8);
}

}  // namespace

int32_t KernelBodies::CastType(int32_t type, int32_t kind) { return P().IsKind(type, kind) ? type : 0; }

const char* KernelBodies::TypeToText(int32_t type, uint8_t) { return P().Type(type) ? Lend(P().TypeText(type)) : nullptr; }

const char* KernelBodies::HostTypeToText(int32_t hostType, uint8_t) {
  static const char* const kNames[] = {"string", "function", "pointer", "file"};
  return hostType >= kHostString && hostType <= kHostFile ? Lend(kNames[hostType - 1]) : nullptr;
}

int32_t KernelBodies::PointerToType(int32_t type) { return P().PointerTo(type); }

int32_t KernelBodies::DataTypeSize(int32_t type) {
  return OfType(type, kTypeData, 0, [](const TypeRecord& t) { return t.size; });
}

int32_t KernelBodies::ScalarBitSize(int32_t type) {
  return OfType(type, kTypeScalar, 0, [](const TypeRecord& t) { return t.size * 8; });
}

int32_t KernelBodies::ScalarKind(int32_t type) {
  return OfType(type, kTypeScalar, -1, [](const TypeRecord& t) { return t.encoding; });
}

int32_t KernelBodies::PointeeType(int32_t type) {
  return OfType(type, kTypePointer, 0, [](const TypeRecord& t) { return t.target; });
}

int32_t KernelBodies::PointerIntegerType(int32_t type) {
  return P().IsKind(type, kTypePointer) ? P().FindBasicType("unsigned int") : 0;
}

int32_t KernelBodies::ArrayElementType(int32_t type) {
  return OfType(type, kTypeArray, 0, [](const TypeRecord& t) { return t.target; });
}

int32_t KernelBodies::ArrayLength(int32_t type) {
  return OfType(type, kTypeArray, 0, [](const TypeRecord& t) { return t.length; });
}

// This kernel's programs have no structures or unions: the .symtab names none.
const char* KernelBodies::StructTagName(int32_t) { return nullptr; }
int32_t KernelBodies::StructMemberCount(int32_t) { return 0; }
int32_t KernelBodies::StructMemberType(int32_t, int32_t) { return 0; }
const char* KernelBodies::StructMemberName(int32_t, int32_t) { return nullptr; }
int32_t KernelBodies::StructMemberOffset(int32_t, int32_t) { return -1; }

int32_t KernelBodies::FunctionReturnType(int32_t type) {
  return OfType(type, kTypeFunction, 0, [](const TypeRecord& t) { return t.target; });
}

// Functions are known without their parameters ("int ()").
int32_t KernelBodies::FunctionParameterCount(int32_t) { return 0; }
int32_t KernelBodies::FunctionParameterType(int32_t, int32_t) { return 0; }

int32_t KernelBodies::CastHostType(int32_t hostType, int32_t kind) {
  return hostType >= kHostString && hostType <= kHostFile && kind == hostType + 14 ? hostType : 0;
}

int32_t KernelBodies::GetTypeInfo(int32_t type) {
  if (!P().Type(type)) return 0;
  int32_t info = K().handles_.Lend(HandleKind::TypeInfo);
  K().typeInfos_[info] = type;
  return info;
}

void KernelBodies::ReleaseTypeInfo(int32_t info) {
  if (info == 0) return;  // an info over no handle, like a null free
  if (!K().handles_.Return(HandleKind::TypeInfo, info)) return K().Misuse("ReleaseTypeInfo of an info the kernel did not lend");
  K().typeInfos_.erase(info);
}

// An item of a type info describes one value of the type: its number is the
// type's size; it is empty when the value holds nothing.
int32_t KernelBodies::GetTypeInfoItem(int32_t info, int32_t value, int32_t) {
  auto it = K().typeInfos_.find(info);
  const ValueRecord* v = K().Values().Value(value);
  if (it == K().typeInfos_.end() || !v) return 0;
  int32_t item = K().handles_.Lend(HandleKind::TypeInfoItem);
  K().typeInfoItems_[item] = {it->second, !v->type && !v->hostType};
  return item;
}

int32_t KernelBodies::IsTypeInfoItemEmpty(int32_t item) {
  auto it = K().typeInfoItems_.find(item);
  return it == K().typeInfoItems_.end() || it->second.second ? 1 : 0;
}

void KernelBodies::FreeTypeInfoItem(int32_t item) {
  if (item == 0) return;
  if (!K().handles_.Return(HandleKind::TypeInfoItem, item)) return K().Misuse("FreeTypeInfoItem of an item the kernel did not lend");
  K().typeInfoItems_.erase(item);
}

int32_t KernelBodies::TypeInfoItemNumber(int32_t item) {
  auto it = K().typeInfoItems_.find(item);
  const TypeRecord* t = it == K().typeInfoItems_.end() ? nullptr : P().Type(it->second.first);
  return t ? t->size : 0;
}

int32_t KernelBodies::TypeInfoItemValue(int32_t item, int32_t value) {
  ValueRecord* v = K().Values().Value(value);
  auto it = K().typeInfoItems_.find(item);
  if (!v || it == K().typeInfoItems_.end()) return -1;
  v->type = P().FindBasicType("unsigned int");
  v->hostType = 0;
  v->inMemory = false;
  v->integer = TypeInfoItemNumber(item);
  return 0;
}

int32_t KernelBodies::CloneTypeInfoItem(int32_t item) {
  auto it = K().typeInfoItems_.find(item);
  if (it == K().typeInfoItems_.end()) return 0;
  auto copy = it->second;
  int32_t clone = K().handles_.Lend(HandleKind::TypeInfoItem);
  K().typeInfoItems_[clone] = copy;
  return clone;
}

int32_t KernelBodies::CastSymbol(int32_t symbol, int32_t kind) { return P().IsSymbolKind(symbol, kind) ? symbol : 0; }

const char* KernelBodies::SymbolName(int32_t symbol) {
  const SymbolRecord* s = P().Symbol(symbol);
  return s ? Lend(s->name) : nullptr;
}

const char* KernelBodies::SymbolQualifiedName(int32_t symbol) {
  const SymbolRecord* s = P().Symbol(symbol);
  return s ? Lend(s->qualifiedName) : nullptr;
}

const char* KernelBodies::SymbolExtraText(int32_t symbol) {
  const SymbolRecord* s = P().Symbol(symbol);
  return s ? Lend(s->elfName) : nullptr;
}

// Section markers of the assembler are no program symbols of their own.
int32_t KernelBodies::SymbolFlag(int32_t symbol) {
  const SymbolRecord* s = P().Symbol(symbol);
  return s && s->sectionMarker ? 1 : 0;
}

int32_t KernelBodies::SymbolType(int32_t symbol) {
  const SymbolRecord* s = P().Symbol(symbol);
  return s ? s->type : 0;
}

int32_t KernelBodies::SymbolLocation(int32_t symbol, int32_t context, DkKernelLocation* location) {
  const SymbolRecord* s = P().Symbol(symbol);
  if (!s || s->kind == kSymbolAsmConstant || !K().IsContext(context) || !location) return 0;
  *location = s->location;
  return 1;
}

int32_t KernelBodies::SymbolValue(int32_t symbol, int32_t context, int32_t value) {
  const SymbolRecord* s = P().Symbol(symbol);
  ValueRecord* v = K().Values().Value(value);
  if (!s || !v || !K().IsContext(context)) return -1;
  int32_t store = v->store;
  *v = ValueRecord{};
  v->store = store;
  v->type = s->type;
  if (s->kind == kSymbolAsmConstant) {
    v->integer = static_cast<int64_t>(s->location.address);
  } else {
    v->inMemory = true;
    v->location = s->location;
  }
  return 0;
}

int32_t KernelBodies::CVariableLocation(int32_t symbol, DkKernelLocation* location) {
  if (!P().IsSymbolKind(symbol, kSymbolCVariable) || !location) return 0;
  *location = P().Symbol(symbol)->location;
  return 1;
}

int32_t KernelBodies::SymbolFlag2(int32_t symbol) {
  const SymbolRecord* s = P().Symbol(symbol);
  return s && s->fileStatic ? 1 : 0;
}

// Class 1: a section marker; 0: another label; 3 for what is no label.
int32_t KernelBodies::LabelClass(int32_t symbol) {
  if (!P().IsSymbolKind(symbol, kSymbolAsmLabel)) return 3;
  return P().Symbol(symbol)->sectionMarker ? 1 : 0;
}

// Among several symbols of the name, the last registered symbol resolver chooses
// (its answer is an index of the candidates); without one the first stands.
int32_t KernelBodies::FindSymbol(const char* name, int32_t kind, int32_t) {
  if (!name) return 0;
  std::string named = name;
  std::vector<int32_t> candidates = P().SymbolsOfKind(kind, &named);
  if (candidates.empty()) return 0;
  const auto& resolvers = K().SymbolResolvers();
  if (candidates.size() == 1 || resolvers.empty()) return candidates.front();
  const RegisteredObject& resolver = resolvers.back();
  const DkPluginCallbacks* callbacks = K().PluginCallbacks(resolver.pluginId);
  if (!callbacks) return candidates.front();
  void* object = resolver.object;
  KernelCallout out;
  int32_t chosen = callbacks->ResolveSymbol(object, name, static_cast<int32_t>(candidates.size()), candidates.data());
  return chosen >= 0 && static_cast<std::size_t>(chosen) < candidates.size() ? candidates[static_cast<std::size_t>(chosen)]
                                                                              : candidates.front();
}

int32_t KernelBodies::ListSymbols(int32_t kind, const int32_t** array) { return ListOut(P().SymbolsOfKind(kind, nullptr), array); }

int32_t KernelBodies::ListSymbolsNamed(const char* name, int32_t kind, const int32_t** array) {
  std::string named = name ? name : "";
  return ListOut(P().SymbolsOfKind(kind, &named), array);
}

int32_t KernelBodies::ListSymbolsAt(const DkKernelLocation* location, const int32_t** array) {
  return ListOut(location ? P().SymbolsAt(*location) : std::vector<int32_t>{}, array);
}

// backward: 0 walks up, 1 down; strict: 0 starts after the place, 1 at it.
int32_t KernelBodies::NextSymbolLocation(const DkKernelLocation* from, int32_t backward, int32_t atStart,
                                         DkKernelLocation* next) {
  if (!from || !next) return 0;
  *next = *from;
  bool found = false;
  uint64_t best = 0;
  for (const SymbolRecord& s : P().Symbols()) {
    if (s.kind == kSymbolAsmConstant || s.location.zone != from->zone) continue;
    uint64_t a = s.location.address;
    bool eligible = backward ? (a < from->address || (atStart && a == from->address))
                             : (a > from->address || (atStart && a == from->address));
    if (!eligible) continue;
    if (!found || (backward ? a > best : a < best)) best = a;
    found = true;
  }
  if (found) next->address = best;
  return found ? 1 : 0;
}

int32_t KernelBodies::ParseTypeName(const char* name, int32_t) { return name ? P().ParseTypeName(name) : 0; }

int16_t KernelBodies::LocationInfoOfHandle(int32_t symbol, DkLocationInfoRecord* record) {
  return FillInfo(symbol, record) ? 0 : -1;
}

// A register lookup (flag 1) finds the device's registers before the program's symbols.
int32_t KernelBodies::LocationInfoOfName(const char* name, DkLocationInfoRecord* record, uint8_t flag) {
  if (!name) return -1;
  if (const RegisterRecord* reg = flag == 1 && record ? K().Registers().Find(name) : nullptr) {
    FillRegisterInfo(*reg, record);
    return 0;
  }
  return FillInfo(P().FindSymbol(name, kSymbolAny), record) ? 0 : -1;
}

int32_t KernelBodies::LookupLocationSymbol(const DkKernelLocation* location, DkLocationInfoRecord* record) {
  return location && FillInfo(P().SymbolCovering(*location), record) ? 0 : -1;
}

int16_t KernelBodies::SymbolLocationInfo(int32_t symbol, DkLocationInfoRecord* record) {
  return FillInfo(symbol, record) ? 0 : -1;
}

}  // namespace platform::kernel
