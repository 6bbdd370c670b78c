// Front-end symbols for the output generator's tests: each answers the linkage and naming
// questions from the facts it is made with; the questions the output generator never asks
// answer nothing.
#pragma once

#include "compiler_core/parser/tqf_specific/objects/PaLibraryAnnotation.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

struct TestSymbolFacts {
  std::string name;
  // The external name; the symbol's name when empty.
  std::string linkageName;
  // The shown name; the symbol's name when empty.
  std::string displayName;
  bool external = false;
  bool internal = false;
  bool definedHere = false;
  bool localStatic = false;
  bool weak = false;
  bool inNamespace = false;
  // Of functions.
  bool builtin = false;
  bool special = false;
  std::optional<PaLibraryAnnotation> provides;
  std::optional<PaLibraryAnnotation> defaultRequirements;
  // Of segment operator constants: 1 begin, 2 end, 3 size; 0 for other symbols.
  int32_t segmentKind = 0;
  std::string segment;
  // Of functions: the section a placement names (none when empty), the "__root" attribute.
  std::string section;
  bool root = false;
  // Of functions: nothing outside the unit needs it, so it may go when the unit does not.
  bool removable = false;
  // Of functions: the two bytes "#pragma function_effects" fills.
  std::array<uint8_t, 2> effects{};
  // Where the symbol is declared.
  DiSourceRange position;
  // A calling convention of the symbol's own.
  std::optional<PaCallingConvention> convention;
  // The symbol's type; none when null.
  PaType* type = nullptr;
  // Of functions: the memory their temporaries live in.
  uint8_t temporariesMemory = 0;
};

class TestSymbol : public virtual PaSymbolExpanded {
public:
  explicit TestSymbol(TestSymbolFacts facts) : facts_(std::move(facts)) {}

  bool HasExternalLinkage() const override { return facts_.external; }
  bool HasInternalLinkage() const override { return facts_.internal; }
  bool IsDefinedHere() const override { return facts_.definedHere; }
  bool IsLocalStatic() const override { return facts_.localStatic; }
  bool IsWeak() const override { return facts_.weak; }
  std::string LabelName(const std::string& keyName) const override {
    return (facts_.linkageName.empty() ? facts_.name : facts_.linkageName) + keyName;
  }
  std::string DisplayName() const override { return facts_.displayName.empty() ? facts_.name : facts_.displayName; }
  bool IsAddressConstant() const override { return facts_.segmentKind != 0; }
  int32_t GetSegmentSymbolKind() const override { return facts_.segmentKind; }
  std::string SegmentSymbolName() const override { return facts_.segment; }
  const PaCallingConvention* CallingConvention() const override {
    return facts_.convention ? &*facts_.convention : nullptr;
  }
  std::string Name() const override { return facts_.name; }
  bool IsNamespaceMember() const override { return facts_.inNamespace; }

  PaType* Type() const override { return facts_.type; }
  bool IsGlobal() const override { return true; }
  bool IsStatic() const override { return facts_.internal; }
  bool IsExternal() const override { return facts_.external; }
  std::string UniqueName() const override { return facts_.name; }
  bool IsUnnamed() const override { return facts_.name.empty(); }
  bool IsDefined() const override { return facts_.definedHere; }
  bool IsSpecialObject() const override { return false; }
  void PrintDeclaration(std::ostream& stream) const override { stream << facts_.name; }
  DiSourceRange Position() const override { return facts_.position; }
  DiSourceRange VisibleRange() const override { return {}; }
  const char* DataAttributeName(uint32_t) const override { return nullptr; }
  const char* FunctionAttributeName(uint32_t) const override { return nullptr; }
  bool HasPragmas() const override { return false; }
  // The label table never asks; the iterator type is the adapter's own.
  std::unique_ptr<PaSymbolPragmaIterator> Pragmas() const override { std::abort(); }
  PaSymbolExpanded* AsExpanded() override { return this; }
  uint8_t Access() const override { return 0; }
  PaType* ClassType() const override { return nullptr; }
  bool IsLocal() const override { return false; }
  PaNamespace Namespace() const override { return {}; }

protected:
  TestSymbolFacts facts_;
};

class TestFunction final : public TestSymbol, public virtual PaFunctionSymbol {
public:
  using TestSymbol::TestSymbol;

  const PaFunctionSymbol* AsFunctionSymbol() const override { return this; }
  PaFunctionSymbol* AsFunctionSymbol() override { return this; }
  bool IsBuiltin() const override { return facts_.builtin; }
  bool IsSpecialRoutine() const override { return facts_.special; }
  const PaLibraryAnnotation* LibraryAnnotation(int32_t kind) const override {
    const auto& annotation = kind == PaLibraryAnnotation::kProvides ? facts_.provides : facts_.defaultRequirements;
    return annotation ? &*annotation : nullptr;
  }

  void SetType(PaType*) override {}
  bool IsMainRoutine() const override { return false; }
  bool HasRoutineMarkA() const override { return false; }
  bool HasTargetAttribute(uint32_t) const override { return false; }
  void SetTargetAttribute(uint32_t) override {}
  void ClearTargetAttribute(uint32_t) override {}
  uint32_t MaxTargetAttribute() const override { return 0; }
  bool HasAbsoluteAddress() const override { return false; }
  uint64_t AbsoluteAddress() const override { return 0; }
  void SetAbsoluteAddress(bool, uint64_t) override {}
  const char* SegmentName() const override { return facts_.section.empty() ? nullptr : facts_.section.c_str(); }
  void SetSegmentName(const char*) override {}
  bool IsVectorized() const override { return false; }
  PaVectorList Vectors() const override { return {}; }
  void SetVectors(const PaVectorList&) override {}
  bool IsIntrinsic() const override { return false; }
  void SetIntrinsic() override {}
  void ClearIntrinsic() override {}
  uint32_t IntrinsicQuery(uint32_t) const override { return 0; }
  bool HasAttributeRoot() const override { return facts_.root; }
  void SetAttributeRoot() override {}
  void ClearAttributeRoot() override {}
  bool IsNoReturn() const override { return false; }
  void SetNoReturn() override {}
  void ClearNoReturn() override {}
  bool IsAddressTaken() const override { return false; }
  uint8_t MemoryForTemps() const override { return facts_.temporariesMemory; }
  bool HasRoutineMarkC() const override { return false; }
  bool HasRoutineMarkD() const override { return false; }
  bool IsRemovable() const override { return facts_.removable; }
  std::array<uint8_t, 2> EffectBytes() const override { return facts_.effects; }
  PaFunctionSymbolExpanded* AsFunctionExpanded() override { return nullptr; }
  const std::vector<bool>& ChangedRegisters() const override { return changedRegisters_; }
  void SetChangedRegisters(std::vector<bool> registers) override { changedRegisters_ = std::move(registers); }

private:
  std::vector<bool> changedRegisters_;
};
