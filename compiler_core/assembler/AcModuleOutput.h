// What the object-code pass tells the object writer about a module: its beginning, record,
// kind, entry point and end, and through the output filter whether and how it is numbered.
#pragma once

#include <cstdint>

class AcModule;
struct SymbolRecord;

class AcOutputFilter {
public:
  virtual ~AcOutputFilter() = default;
  virtual void ModuleFlag(int32_t flag) = 0;
  virtual void PlainModule() = 0;
  virtual void NumberedModule(int32_t argument) = 0;
};

class AcModuleWriter {
public:
  virtual ~AcModuleWriter() = default;
  virtual void BeginModule(AcOutputFilter& filter) = 0;
  virtual void ModuleRecord(const AcModule& module) = 0;
  virtual void ModuleKind(bool kindOne) = 0;
  // label: the entry's symbol, null when it was not found.
  virtual void EntryPoint(const SymbolRecord* label, int64_t value) = 0;
  virtual void EndModule(bool first, bool last) = 0;
};
