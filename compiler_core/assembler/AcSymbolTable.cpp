// Definitions, references, lookups and the end-of-module checks of the assembler's symbols.
#include "compiler_core/assembler/AcSymbolTable.h"

#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcSegmentHandler.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/assembler/AsObjectOutput.h"
#include "compiler_core/assembler/AssemblerSymbolResolver.h"

#include <set>

namespace {

[[noreturn]] void Stop(const char* where, const std::string& text) { AsInternalError(where, text); }

}  // namespace

SymbolRecord::SymbolRecord(std::string symbolName) : name(std::move(symbolName)) {}
SymbolRecord::~SymbolRecord() = default;

bool AcSymbolTableInterface::ReferenceAnyModule(const std::string&, const DiSourceRange&) {
  Stop("AcSymbolTableInterface::ReferenceAnyModule", "Operation not supported.");
}

void AcSymbolTableInterface::UpdateInfo(const std::string& name, SymbolRecord& record, const DiSourceRange& range) {
  AcCore& core = AcCore::Instance();
  if (core.OutputPass() != 2) {
    if (record.kind == SymbolRecord::kExtern) record.outputValue = 0;
    record.outputSegment = 0;
    return;
  }
  if (record.unchecked) return;
  AssemblerSymbolResolver* resolver = core.SegmentHandler().Resolver();
  if (!resolver) return;
  AssemblerSymbolResolver::Symbol symbol;
  if (!resolver->Resolve(name, symbol))
    AsInternalErrorAt("AcSymbolTableInterface::UpdateInfo", "Symbol " + name + " not found by Og",
                                          range);
  if (core.Standalone() && symbol.isExtern) {
    record.outputValue = symbol.number;
    record.outputSegment = symbol.segment;
    return;
  }
  if (symbol.isExtern || (core.Standalone() && core.ElfMode() && record.isPublic && record.attributes))
    record.outputValue = symbol.number;
  record.outputSegment = symbol.segment;
}

AcSymbolTable::AcSymbolTable() {
  AddModule(0);
  SelectModule(0);
}

AcSymbolTable::~AcSymbolTable() = default;

AcSymbolTable::Module& AcSymbolTable::CurrentModule() { return *modules_[size_t(current_)]; }

int32_t AcSymbolTable::CountIn(const NameMap& map, const std::string& name, SymbolRecord*& record) {
  auto [first, last] = map.equal_range(name);
  int32_t count = int32_t(std::distance(first, last));
  if (count == 1) record = first->second;
  if (count <= 1) return count;
  SymbolRecord* latest = nullptr;
  for (auto it = first; it != last; ++it) {
    if (it->second->orderNumber == -1) Stop("AcSymbolTable::Lookup", "Order number not set");
    if (!latest || it->second->orderNumber > latest->orderNumber) latest = it->second;
  }
  record = latest;
  return count;
}

int32_t AcSymbolTable::ModuleHolding(const std::string& name) {
  SymbolRecord* ignored = nullptr;
  if (CountIn(CurrentModule().names, name, ignored)) return current_;
  // The index may lead from module to module; a module seen twice ends the search.
  std::set<int32_t> seen{current_};
  for (auto entry = defineIndex_.find(name); entry != defineIndex_.end(); entry = defineIndex_.find(name)) {
    int32_t module = entry->second;
    if (!seen.insert(module).second || module < 0 || size_t(module) >= modules_.size() || !modules_[size_t(module)])
      return -1;
    if (CountIn(modules_[size_t(module)]->names, name, ignored)) return module;
  }
  return -1;
}

int32_t AcSymbolTable::Lookup(const std::string& name, SymbolRecord*& record) {
  if (int32_t count = CountIn(shared_, name, record)) return count;
  int32_t module = ModuleHolding(name);
  if (module < 0) return 0;
  return CountIn(modules_[size_t(module)]->names, name, record);
}

SymbolRecord& AcSymbolTable::NewRecord(Records& records, NameMap& map, const std::string& name) {
  records.push_back(std::make_unique<SymbolRecord>(name));
  SymbolRecord& record = *records.back();
  record.orderNumber = orderCounter_++;
  map.emplace(name, &record);
  return record;
}

int32_t AcSymbolTable::IndexedModule(const std::string& name) const {
  auto indexed = defineIndex_.find(name);
  if (indexed == defineIndex_.end() || indexed->second < 0 || size_t(indexed->second) >= modules_.size() ||
      !modules_[size_t(indexed->second)])
    return current_;
  return indexed->second;
}

bool AcSymbolTable::Define(const std::string& name, const DiSourceRange& range, int32_t data,
                           std::unique_ptr<AeExpression> value, int32_t kind) {
  SymbolRecord* found = nullptr;
  if (Lookup(name, found) && found->kind != SymbolRecord::kSet) {
    if (!found->placeholder) {
      AsReportError(7, range, name);
      return false;
    }
    found->data = data;
    found->value = std::move(value);
    found->placeholder = false;
    found->kind = kind;
    found->definitionRange = range;
    if (!found->local) found->orderNumber = orderCounter_++;
    if (kind == SymbolRecord::kDefine) defineIndex_[name] = current_;
    return true;
  }
  // New, or a SET symbol defined again: a record of its own, found by its later order number.
  int32_t module = IndexedModule(name);
  Module& target = *modules_[size_t(module)];
  SymbolRecord& record = kind == SymbolRecord::kMequ ? NewRecord(sharedRecords_, shared_, name)
                                                     : NewRecord(target.records, target.names, name);
  record.data = data;
  record.value = std::move(value);
  record.kind = kind;
  record.placeholder = false;
  record.definitionRange = range;
  if (kind == SymbolRecord::kDefine) defineIndex_[name] = module;
  return true;
}

bool AcSymbolTable::Reference(const std::string& name, const DiSourceRange& range, bool createOnly, bool useShared) {
  SymbolRecord* found = nullptr;
  if (!createOnly && Lookup(name, found)) {
    found->referenced = true;
    return true;
  }
  Module& target = *modules_[size_t(IndexedModule(name))];
  SymbolRecord& record = NewRecord(target.records, useShared ? shared_ : target.names, name);
  record.referenced = true;
  record.referenceRange = range;
  return true;
}

bool AcSymbolTable::ReferenceAnyModule(const std::string& name, const DiSourceRange& range) {
  SymbolRecord* found = nullptr;
  if (Lookup(name, found)) {
    found->referenced = true;
    return true;
  }
  Module& target = *modules_[size_t(IndexedModule(name))];
  SymbolRecord& record = NewRecord(target.records, target.names, name);
  record.referenced = true;
  record.referenceRange = range;
  record.local = false;
  record.attributes = 1;
  return true;
}

bool AcSymbolTable::RemoveLocalSymbol(const std::string& name, int32_t orderNumber) {
  NameMap* map = shared_.count(name) ? &shared_ : &CurrentModule().names;
  auto [first, last] = map->equal_range(name);
  if (first == last) return false;
  auto chosen = last;
  if (std::next(first) == last) {
    if (first->second->orderNumber == orderNumber) chosen = first;
  } else {
    for (auto it = first; it != last; ++it) {
      if (it->second->orderNumber == -1) Stop("AcSymbolTable::RemoveLocalSymbol", "Order number not set");
      if (it->second->orderNumber == orderNumber) chosen = it;
    }
  }
  if (chosen == last) Stop("AcSymbolTable::RemoveLocalSymbol", "Bad symbol id");
  SymbolRecord& record = *chosen->second;
  if (!record.local) Stop("AcSymbolTable::RemoveLocalSymbol", "Not a local symbol");
  // A local never defined has no definition to point at: its LOCAL line stands in, so the
  // message still names a file and a line.
  if (record.kind == SymbolRecord::kUndefined)
    AsReportError(64, record.definitionRange.IsEmpty() ? record.referenceRange : record.definitionRange, name);
  // The record stays in its module's list: expressions may still point at it.
  map->erase(chosen);
  return false;
}

void AcSymbolTable::AddModule(int32_t n) {
  if (size_t(n) + 1 > modules_.size()) modules_.resize(size_t(n) + 1);
  modules_[size_t(n)] = std::make_unique<Module>();
}

void AcSymbolTable::SelectModule(int32_t n) {
  int32_t count = int32_t(modules_.size());
  if (n < 0 || n >= count)
    Stop("AcSymbolTable::SelectModule",
         "Module number " + std::to_string(n) + " out of range 0 - " + std::to_string(count - 1));
  if (!modules_[size_t(n)]) Stop("AcSymbolTable::SelectModule", "There is no module with number " + std::to_string(n));
  current_ = n;
}

void AcSymbolTable::CheckModule() {
  for (auto& [name, record] : CurrentModule().names) {
    if (record->placeholder) {
      if (!record->undefinedReported) AsReportError(record->isPublic ? 22 : 11, record->referenceRange, name);
      continue;
    }
    record->unchecked = false;
    if (!record->isPublic) continue;
    if (AeExpression* value = record->value.get()) {
      if (!value->Validate(AeExpression::kNoExtern, false, false)) {
        AsReportError(38, value->Position());
        record->isPublic = false;
      } else if (!value->Validate(AeExpression::kSolved, false, false)) {
        AsReportError(39, value->Position());
        record->isPublic = false;
      }
    }
    if (record->isPublic && record->pubweak && record->kind != SymbolRecord::kLabel) {
      AsReportError(32, record->referenceRange, name);
      record->isPublic = false;
    }
  }
}

void AcSymbolTable::ReportUndefinedReferences() {
  for (auto& [name, record] : CurrentModule().names) {
    if (!record->placeholder || !record->referenced || record->isPublic || record->undefinedReported) continue;
    AsReportError(11, record->referenceRange, name);
    record->undefinedReported = true;
  }
}

void AcSymbolTable::AssignOutputIds(AsObjectOutput& output) {
  for (auto& [name, record] : CurrentModule().names) {
    if (record->kind == SymbolRecord::kExtern) {
      if (!record->referenced) continue;
      record->outputId = record->function ? output.DeclareExternalFunction(name, record->attributes)
                                          : output.DeclareExternal(name, record->attributes);
      output.NoteExternName(name);
    } else if (record->isPublic) {
      record->outputId = output.DeclarePublic(name, record->attributes);
    } else if (record->kind != SymbolRecord::kSet && !record->unchecked && !record->local) {
      record->outputId = output.DeclareLocalLabel(name);
    }
  }
}
