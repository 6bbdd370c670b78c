// The assembler's symbols, per module: definitions, references that wait for a definition,
// local symbols, DEFINE symbols visible from every module and the end-of-module checks. The
// built-in table of an inline-assembler statement asks the compiler for the names it does
// not define itself.
#pragma once

#include "compiler_core/assembler/SymbolRecord.h"
#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>
#include <iosfwd>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AeExpression;
class AsObjectOutput;
class AssemblerSymbolResolver;

class AcSymbolTableInterface {
public:
  virtual ~AcSymbolTableInterface() = default;
  virtual bool Define(const std::string& name, const DiSourceRange& range, int32_t data,
                      std::unique_ptr<AeExpression> value, int32_t kind) = 0;
  void Reference(const std::string& name, const DiSourceRange& range) { Reference(name, range, false, false); }
  virtual bool Reference(const std::string& name, const DiSourceRange& range, bool createOnly, bool useShared) = 0;
  virtual bool ReferenceAnyModule(const std::string& name, const DiSourceRange& range);
  virtual bool RemoveLocalSymbol(const std::string& name, int32_t orderNumber) = 0;
  // The number of records found (0: none); record is the one that counts.
  virtual int32_t Lookup(const std::string& name, SymbolRecord*& record) = 0;
  virtual void AddModule(int32_t n) = 0;
  virtual void SelectModule(int32_t n) = 0;
  virtual void CheckModule() = 0;
  // Reports every name the current module refers to but never defines or declares (As011),
  // once; a table whose names the compiler resolves reports none.
  virtual void ReportUndefinedReferences() {}
  virtual void AssignOutputIds(AsObjectOutput& output) = 0;
  virtual void ListSymbols(std::ostream&) {}
  // Brings the record up to date with what the output knows of the name.
  virtual void UpdateInfo(const std::string& name, SymbolRecord& record, const DiSourceRange& range);

  // Set for the size pass: syntax errors are not reported.
  bool suppressMessages = false;
  bool tolerance = false;
};

class AcSymbolTable : public AcSymbolTableInterface {
public:
  AcSymbolTable();
  ~AcSymbolTable() override;

  bool Define(const std::string& name, const DiSourceRange& range, int32_t data, std::unique_ptr<AeExpression> value,
              int32_t kind) override;
  using AcSymbolTableInterface::Reference;
  bool Reference(const std::string& name, const DiSourceRange& range, bool createOnly, bool useShared) override;
  bool ReferenceAnyModule(const std::string& name, const DiSourceRange& range) override;
  bool RemoveLocalSymbol(const std::string& name, int32_t orderNumber) override;
  int32_t Lookup(const std::string& name, SymbolRecord*& record) override;
  void AddModule(int32_t n) override;
  void SelectModule(int32_t n) override;
  void CheckModule() override;
  void ReportUndefinedReferences() override;
  void AssignOutputIds(AsObjectOutput& output) override;
  void ListSymbols(std::ostream& stream) override;

private:
  using NameMap = std::multimap<std::string, SymbolRecord*>;
  using Records = std::list<std::unique_ptr<SymbolRecord>>;
  struct Module {
    NameMap names;
    Records records;
  };

  Module& CurrentModule();
  // The module whose map holds the name: the current one, or the one the DEFINE index
  // leads to (followed until a map has the name); -1 when none.
  int32_t ModuleHolding(const std::string& name);
  static int32_t CountIn(const NameMap& map, const std::string& name, SymbolRecord*& record);
  // A new record with the next order number, owned by the list and found through the map.
  SymbolRecord& NewRecord(Records& records, NameMap& map, const std::string& name);
  // The module the DEFINE index names for the name, else the current one.
  int32_t IndexedModule(const std::string& name) const;

  std::vector<std::unique_ptr<Module>> modules_;
  int32_t current_ = -1;
  std::map<std::string, int32_t> defineIndex_;
  int32_t orderCounter_ = 0;
  NameMap shared_;
  Records sharedRecords_;
};

class AcSymbolTableBuiltin final : public AcSymbolTable {
public:
  explicit AcSymbolTableBuiltin(AssemblerSymbolResolver& resolver);
  ~AcSymbolTableBuiltin() override;

  int32_t Lookup(const std::string& name, SymbolRecord*& record) override;
  void UpdateInfo(const std::string& name, SymbolRecord& record, const DiSourceRange& range) override;
  // The first name of a compiler-made statement the resolver did not know; empty when none.
  const std::string& FirstUndeclared() const { return undeclared_; }

private:
  AssemblerSymbolResolver& resolver_;
  std::string undeclared_;
};
