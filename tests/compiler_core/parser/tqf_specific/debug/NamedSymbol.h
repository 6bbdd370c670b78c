// Symbols for the optimizer's tests that answer only what debug records and builders ask:
// a name and a declaration position; the data symbol adds the automatic-storage answer.
#pragma once

#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

#include <cstdlib>
#include <string>
#include <utility>

class NamedSymbol : public virtual PaSymbol {
public:
  explicit NamedSymbol(std::string name, DiSourceRange position = {})
      : name_(std::move(name)), position_(position) {}
  PaType* Type() const override { return nullptr; }
  bool IsGlobal() const override { return true; }
  bool IsStatic() const override { return internal; }
  bool IsExternal() const override { return !internal; }
  std::string UniqueName() const override { return name_; }
  std::string Name() const override { return name_; }
  bool IsUnnamed() const override { return false; }
  bool IsDefined() const override { return true; }
  bool IsSpecialObject() const override { return false; }
  void PrintDeclaration(std::ostream& stream) const override { stream << name_; }
  DiSourceRange Position() const override { return position_; }
  DiSourceRange VisibleRange() const override { return {}; }
  const char* DataAttributeName(uint32_t) const override { return ""; }
  const char* FunctionAttributeName(uint32_t) const override { return ""; }
  bool HasPragmas() const override { return false; }
  // Never asked here; the iterator type is not complete in these tests.
  std::unique_ptr<PaSymbolPragmaIterator> Pragmas() const override { std::abort(); }
  PaSymbolExpanded* AsExpanded() override { return nullptr; }
  bool IsWeak() const override { return weak; }

  bool weak = false;
  // Local to the unit: a static of file scope.
  bool internal = false;

private:
  std::string name_;
  DiSourceRange position_;
};

class NamedDataSymbol : public NamedSymbol, public virtual PaDataSymbol {
public:
  NamedDataSymbol(std::string name, bool automatic) : NamedSymbol(std::move(name)), automatic_(automatic) {}
  const PaDataSymbol* AsDataSymbol() const override { return this; }
  PaDataSymbol* AsDataSymbol() override { return this; }
  void SetType(PaType*) override {}
  uint64_t AllocatedSize() const override { return size; }
  uint32_t Alignment() const override { return alignment; }
  bool IsLocal() const override { return automatic_; }
  bool IsCompilerGenerated() const override { return false; }
  bool HasStaticStorage() const override { return !automatic_; }
  bool IsAutomatic() const override { return automatic_; }
  bool HasInitializer() const override { return false; }
  PaInitializer* Initializer() override { return nullptr; }
  bool IsPinned() const override { return pinned; }
  bool ObjectKindSet() const override { return objectKindSet; }

  bool pinned = false;
  bool objectKindSet = false;
  uint64_t size = 0;
  uint32_t alignment = 1;

private:
  bool automatic_;
};

// A variable as the optimizer's variable table needs it: a data symbol with a type and the
// variable face; the optimizer's facts answer what the test sets (no at first).
class NamedVariableSymbol final : public NamedDataSymbol, public PaVariableSymbol {
public:
  NamedVariableSymbol(std::string name, bool automatic, PaType* type = nullptr)
      : NamedDataSymbol(std::move(name), automatic), type_(type) {}
  PaType* Type() const override { return type_; }
  const PaVariableSymbol* AsVariableSymbol() const override { return this; }
  PaVariableSymbol* AsVariableSymbol() override { return this; }
  bool HasTargetAttribute(uint32_t) const override { return false; }
  void SetTargetAttribute(uint32_t) override {}
  void ClearTargetAttribute(uint32_t) override {}
  uint32_t MaxTargetAttribute() const override { return 0; }
  bool HasVariableMark() const override { return false; }
  bool IsConstantObject() const override { return false; }
  bool IsStringLiteral() const override { return false; }
  bool HasAbsoluteAddress() const override { return false; }
  uint64_t AbsoluteAddress() const override { return 0; }
  void SetAbsoluteAddress(bool, uint64_t) override {}
  const char* SegmentName() const override { return nullptr; }
  void SetSegmentName(const char*) override {}
  bool HasAttributeNoInit() const override { return noInit; }
  void ClearAttributeNoInit() override {}
  void SetAttributeNoInit() override {}
  bool HasAttributeRoot() const override { return false; }
  void ClearAttributeRoot() override {}
  void SetAttributeRoot() override {}
  bool IsReferenced() const override { return false; }
  bool IsRemovable() const override { return false; }
  PaVariableSymbolExpanded* AsVariableExpanded() override { return nullptr; }
  bool UseFlag() const override { return useFlag; }
  bool HasAdapterEntry() const override { return adapterEntry; }
  bool IsPlainObject() const override { return plainObject; }

  bool useFlag = false;
  bool adapterEntry = false;
  bool plainObject = false;
  bool noInit = false;

private:
  PaType* type_;
};
