// The back end's view of a named entity of the translation (variable, constant, routine,
// label, typedef or tag, any other symbol): the interfaces ("faces") of the PaSymbol family.
// All inheritance is virtual, so an object has one PaSymbol however many faces it shows, and
// any face reaches the others through the casts. Symbols order by creation, never by address.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

struct namespace_entry;
struct symbol_entry;
class PaType;
class PaDataSymbol;
class PaVariableSymbol;
class PaVariableSymbolExpanded;
class PaFunctionSymbol;
class PaFunctionSymbolExpanded;
class PaLabelSymbol;
class PaTypedefSymbol;
class PaSymbolExpanded;
struct PaLibraryAnnotation;
class PaSymbolPragmaIterator;
class PaInitializer;

// The namespace of a namespace member, handed around by value; null when there is none. The
// front end keeps a namespace alias as a symbol only, so a handle is always on the namespace
// itself.
struct PaNamespace {
  namespace_entry* entry = nullptr;

  // Whether the namespace is declared in another namespace, and that namespace (null when not).
  bool HasParent() const;
  PaNamespace Parent() const;
  bool IsUnnamed() const;
  // "<unnamed>" for an unnamed namespace.
  std::string Name() const;
  // The enclosing namespaces' names and the namespace's, outermost first, joined by "::".
  void PrintQualified(std::ostream& stream) const;
  // Whether the namespace belongs to another translation unit than the current one, and the
  // primary source file name of its unit (empty when it has none).
  bool IsFromOtherUnit() const;
  std::string UnitFileName() const;
};

// An interrupt vector record: pairs of 32-bit numbers.
using PaVectorList = std::vector<std::pair<uint32_t, uint32_t>>;

// A calling convention a symbol brings with it instead of the target's: the registers a call
// may change, by register number, and whether a hidden result argument follows the declared
// ones.
struct PaCallingConvention {
  std::vector<bool> changedRegisters;
  bool hiddenResultLast = false;
};

class PaSymbol {
public:
  virtual ~PaSymbol() = default;

  virtual const PaDataSymbol* AsDataSymbol() const { return nullptr; }
  virtual PaDataSymbol* AsDataSymbol() { return nullptr; }
  virtual const PaVariableSymbol* AsVariableSymbol() const { return nullptr; }
  virtual PaVariableSymbol* AsVariableSymbol() { return nullptr; }
  virtual const PaFunctionSymbol* AsFunctionSymbol() const { return nullptr; }
  virtual PaFunctionSymbol* AsFunctionSymbol() { return nullptr; }
  virtual const PaLabelSymbol* AsLabelSymbol() const { return nullptr; }
  virtual PaLabelSymbol* AsLabelSymbol() { return nullptr; }
  virtual const PaTypedefSymbol* AsTypedefSymbol() const { return nullptr; }
  virtual PaTypedefSymbol* AsTypedefSymbol() { return nullptr; }
  virtual PaType* Type() const = 0;
  // Declared neither in a block nor as a class member.
  virtual bool IsGlobal() const = 0;
  // Internal linkage.
  virtual bool IsStatic() const = 0;
  // External linkage.
  virtual bool IsExternal() const = 0;
  // Never empty: unnamed entities get generated names.
  virtual std::string UniqueName() const = 0;
  virtual std::string Name() const = 0;
  virtual bool IsUnnamed() const = 0;
  // This translation defines the entity.
  virtual bool IsDefined() const = 0;
  // An entity the back end must not treat as an ordinary user object.
  virtual bool IsSpecialObject() const = 0;
  virtual void PrintDeclaration(std::ostream& stream) const = 0;
  virtual DiSourceRange Position() const = 0;
  virtual DiSourceRange VisibleRange() const = 0;
  // Keyword texts of the target's data and function object attributes.
  virtual const char* DataAttributeName(uint32_t n) const = 0;
  virtual const char* FunctionAttributeName(uint32_t n) const = 0;
  virtual bool HasPragmas() const = 0;
  virtual std::unique_ptr<PaSymbolPragmaIterator> Pragmas() const = 0;
  virtual PaSymbolExpanded* AsExpanded() = 0;

  // Linkage and naming, as the output generator names the symbol's labels.
  // External linkage: the symbol is public or external in the object.
  virtual bool HasExternalLinkage() const;
  // Local to the translation unit.
  virtual bool HasInternalLinkage() const;
  // This translation unit defines the symbol.
  virtual bool IsDefinedHere() const;
  // A variable declared in a block with static storage.
  virtual bool IsLocalStatic() const;
  // A weak symbol or one with the __weak attribute.
  virtual bool IsWeak() const;
  // An external definition that every unit needing it makes again (an inline or implicit
  // routine, a table or type descriptor no key function gives one unit): the program keeps
  // one copy of it.
  virtual bool IsMultiplyDefined() const;
  // The symbol's external (lowered) name, extended by `keyName`, which may hold letters,
  // digits, "_" and "$" only.
  virtual std::string LabelName(const std::string& keyName) const;
  // The name the symbol is shown under.
  virtual std::string DisplayName() const;
  // The constant the front end makes for a segment begin, end or size operator.
  virtual bool IsAddressConstant() const;
  // Of an address constant: 1 begin, 2 end, 3 size; and the segment it names.
  virtual int32_t GetSegmentSymbolKind() const;
  virtual std::string SegmentSymbolName() const;
  // The calling convention the symbol brings with it, or null. This front end gives none:
  // every routine is called as the target's convention says.
  virtual const PaCallingConvention* CallingConvention() const { return nullptr; }

  // Forwarders to the expanded faces; a symbol without the face answers false, null or 0.
  bool IsLocal() const;
  [[noreturn]] void BlockScope() const;
  uint8_t Access() const;
  PaType* ScopeClassType() const;
  bool IsNamespaceMember() const;
  PaNamespace Namespace() const;
  bool HasCLinkage() const;
  uint8_t SpecialKind() const;
  bool HasRoutineMarkE() const;
  bool IsMemberFunction() const;
  bool IsVirtualCandidate() const;
  bool HasRoutineMarkF() const;
  bool IsArtificial() const;
  bool IsThisParameter() const;
  // A function the front end describes with its expanded face (its C++ knowledge).
  bool HasExpandedFunctionFace() const { return FunctionExpanded() != nullptr; }
  std::string NameText() const { return Name(); }
  // A variable the debug information leaves out when it is neither a parameter nor `this`:
  // one of the compiler's own temporaries.
  bool IsDebugExcluded() const;
  // The name the symbol is listed under among the public names of the debug information;
  // "<Var n>" with the variable's number for a nameless variable.
  std::string PublicNameText() const;

private:
  // Expanded faces reached from a const symbol.
  PaSymbolExpanded* Expanded() const { return const_cast<PaSymbol*>(this)->AsExpanded(); }
  PaFunctionSymbolExpanded* FunctionExpanded() const;
  PaVariableSymbolExpanded* VariableExpanded() const;
};

// What only a front end with C++ knowledge answers.
class PaSymbolExpanded : public virtual PaSymbol {
public:
  // 0 public, 1 protected, 2 private.
  virtual uint8_t Access() const = 0;
  // The class whose member the entity is, or null.
  virtual PaType* ClassType() const = 0;
  // Not available in this system: always a fatal error.
  [[noreturn]] virtual void BlockScope() const;
  // Declared in a block.
  virtual bool IsLocal() const = 0;
  virtual bool IsNamespaceMember() const = 0;
  virtual PaNamespace Namespace() const = 0;
};

class PaDataSymbol : public virtual PaSymbol {
public:
  virtual void SetType(PaType* type) = 0;
  virtual uint64_t AllocatedSize() const = 0;
  virtual uint32_t Alignment() const = 0;
  virtual bool IsLocal() const = 0;
  virtual bool IsCompilerGenerated() const = 0;
  virtual bool HasStaticStorage() const = 0;
  virtual bool IsAutomatic() const = 0;
  virtual bool HasInitializer() const = 0;
  virtual PaInitializer* Initializer() = 0;
  // The debug information's questions; a constant is none of them.
  virtual bool IsParameter() const { return false; }
  // Storage that lives while its block runs.
  bool HasBlockStorage() const { return IsAutomatic(); }
  // Made by the compiler: a public one gets no debug entry.
  virtual bool IsDebugHidden() const { return false; }
  // The object keeps its place (an address, a section or a register of its own): the
  // optimizer never drops or splits it.
  virtual bool IsPinned() const = 0;
  // The defining declaration wrote a storage class of its own ("static", "auto", "register"):
  // neither none nor "extern".
  virtual bool ObjectKindSet() const = 0;
};

class PaVariableSymbol : public virtual PaDataSymbol {
public:
  // Target attribute numbers count from the first target-specific data object attribute.
  virtual bool HasTargetAttribute(uint32_t n) const = 0;
  virtual void SetTargetAttribute(uint32_t n) = 0;
  virtual void ClearTargetAttribute(uint32_t n) = 0;
  virtual uint32_t MaxTargetAttribute() const = 0;
  virtual bool HasVariableMark() const = 0;
  virtual bool IsConstantObject() const = 0;
  virtual bool IsStringLiteral() const = 0;
  virtual bool HasAbsoluteAddress() const = 0;
  virtual uint64_t AbsoluteAddress() const = 0;
  virtual void SetAbsoluteAddress(bool present, uint64_t address) = 0;
  virtual const char* SegmentName() const = 0;
  virtual void SetSegmentName(const char* name) = 0;
  virtual bool HasAttributeNoInit() const = 0;
  virtual void ClearAttributeNoInit() = 0;
  virtual void SetAttributeNoInit() = 0;
  virtual bool HasAttributeRoot() const = 0;
  virtual void ClearAttributeRoot() = 0;
  virtual void SetAttributeRoot() = 0;
  virtual bool IsReferenced() const = 0;
  virtual bool IsRemovable() const = 0;
  virtual PaVariableSymbolExpanded* AsVariableExpanded() = 0;
  // The optimizer's starting view of the variable before its own walks know better: its
  // address may be in use beyond plain accesses.
  virtual bool UseFlag() const = 0;
  // The adapter keeps records of the variable (exception handling's enclosing objects): the
  // optimizer must read it from memory each time.
  virtual bool HasAdapterEntry() const = 0;
  // Ordinary user data of this unit, defined here, that only its name and its address reach:
  // no compiler-made object, no companion, not automatic, and no class whose objects may change
  // behind a const.
  virtual bool IsPlainObject() const = 0;
};

class PaVariableSymbolExpanded : public virtual PaVariableSymbol {
public:
  virtual bool IsArtificial() const = 0;
  virtual bool IsThisParameter() const = 0;
};

class PaFunctionSymbol : public virtual PaSymbol {
public:
  virtual void SetType(PaType* type) = 0;
  virtual bool IsMainRoutine() const = 0;
  virtual bool HasRoutineMarkA() const = 0;
  virtual bool HasTargetAttribute(uint32_t n) const = 0;
  virtual void SetTargetAttribute(uint32_t n) = 0;
  virtual void ClearTargetAttribute(uint32_t n) = 0;
  virtual uint32_t MaxTargetAttribute() const = 0;
  virtual bool HasAbsoluteAddress() const = 0;
  virtual uint64_t AbsoluteAddress() const = 0;
  virtual void SetAbsoluteAddress(bool present, uint64_t address) = 0;
  virtual const char* SegmentName() const = 0;
  virtual void SetSegmentName(const char* name) = 0;
  virtual bool IsVectorized() const = 0;
  virtual PaVectorList Vectors() const = 0;
  virtual void SetVectors(const PaVectorList& vectors) = 0;
  virtual bool IsIntrinsic() const = 0;
  virtual void SetIntrinsic() = 0;
  virtual void ClearIntrinsic() = 0;
  virtual uint32_t IntrinsicQuery(uint32_t value) const = 0;
  virtual bool HasAttributeRoot() const = 0;
  virtual void SetAttributeRoot() = 0;
  virtual void ClearAttributeRoot() = 0;
  virtual bool IsNoReturn() const = 0;
  virtual void SetNoReturn() = 0;
  virtual void ClearNoReturn() = 0;
  virtual bool IsAddressTaken() const = 0;
  virtual uint8_t MemoryForTemps() const = 0;
  virtual bool HasRoutineMarkC() const = 0;
  virtual bool HasRoutineMarkD() const = 0;
  virtual bool IsRemovable() const = 0;
  virtual uint32_t ReservedFunctionQuery() const { return 0; }
  // The two bytes "#pragma function_effects" filled for the routine (see PaFunctionEffects.h);
  // zero when no pragma said anything.
  virtual std::array<uint8_t, 2> EffectBytes() const { return {}; }
  virtual PaFunctionSymbolExpanded* AsFunctionExpanded() = 0;
  // Builtins and special routines keep the label prefix and have no linkage name of their own.
  virtual bool IsBuiltin() const;
  virtual bool IsSpecialRoutine() const;
  // A routine a function template made (it carries the arguments it was made with).
  virtual bool IsTemplateInstance() const { return false; }
  // The routine's library annotation of that kind, or null.
  virtual const PaLibraryAnnotation* LibraryAnnotation(int32_t kind) const;

  // What the object writers say of the routine's calls beside its type.
  // Declared by the front end itself (an implicit member).
  virtual bool IsCompilerGenerated() const { return false; }
  // The result is the first argument: a constructor, a destructor, or the "returns" effect of
  // "#pragma function_effects".
  virtual bool ReturnsFirstArgument() const { return false; }
  // What the optimizer may rely on of a call's result: the first argument comes back only where
  // "#pragma function_effects" says "returns 1". A constructor or destructor is not asked: its
  // call's result is void in the lowered code.
  bool ReturnsThis() const;
  // A constructor of the base-object variant (it leaves the virtual bases to its caller).
  virtual bool IsBaseObjectVariant() const { return false; }
  // A virtual member function, and one declared "= 0".
  virtual bool IsVirtual() const { return false; }
  virtual bool IsPureVirtual() const { return false; }
  // 0 not a class member, 1 a member called with `this`, 2 a static member.
  virtual uint8_t MemberKind() const { return 0; }
  // The registers a call of the routine may change, by register number, as the code generator
  // found them when it compiled the routine's body; empty when no body was compiled in this run.
  virtual const std::vector<bool>& ChangedRegisters() const = 0;
  virtual void SetChangedRegisters(std::vector<bool> registers) = 0;
};

class PaFunctionSymbolExpanded : public virtual PaFunctionSymbol {
public:
  virtual bool HasCLinkage() const = 0;
  // 0 none, 1 constructor, 2 destructor, 3 operator function, 4 conversion function.
  virtual uint8_t SpecialKind() const = 0;
  virtual bool HasRoutineMarkE() const = 0;
  virtual bool IsMemberFunction() const = 0;
  virtual bool IsVirtualCandidate() const = 0;
  virtual bool HasRoutineMarkF() const = 0;
};

class PaLabelSymbol : public virtual PaSymbol {};

class PaTypedefSymbol : public virtual PaSymbol {
public:
  // False for a typedef the debug information shows as the type it names: the typedef that
  // stands for the front end's flagged integer (wchar_t in C).
  virtual bool HasOwnDebugType() const = 0;
};

// The front-end symbol of a symbol of the adapter's own classes; null for null (the message
// console names symbols with it).
symbol_entry* FrontEndSymbolOf(const PaSymbol* symbol);

// More than one translation unit goes into the module being compiled.
bool PaIsMultiUnitModule();

// Orders symbols by creation; back-end containers keyed by symbol iterate in this order.
struct PaSymbolLess {
  bool operator()(const PaSymbol* a, const PaSymbol* b) const;
};
