// The symbol classes over front-end records and the makers that give each record at most one
// symbol object for the whole run, cached in the record's back-end symbol word. Every symbol
// takes the next creation number when it is made; PaSymbolLess orders by it.
#pragma once

#include "compiler_core/parser/tqf_specific/objects/PaLibraryAnnotation.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct constant_entry;
struct function_name_record;
struct il_scope;
struct label_entry;
struct routine_entry;
struct source_corresp;
struct type_entry;
struct variable_entry;

// IL entry kinds of the wrapped records.
enum PaEntryKind : uint8_t {
  pa_entry_other = 0,
  pa_entry_constant = 2,
  pa_entry_type = 6,
  pa_entry_variable = 7,
  pa_entry_routine = 11,
  pa_entry_label = 12,
};

// The adapter's own face of every symbol: what it wraps and what it answers from the record's
// source-correspondence header.
class PaSymbolTQF : public virtual PaSymbolExpanded, public virtual PaSymbol {
public:
  // The C++ ABI mode these classes were built for; the front end runs only with its own.
  static constexpr int32_t kIa64AbiMode = 1;

  PaSymbolTQF();
  uint32_t CreationNumber() const { return number_; }

  virtual uint8_t EntryKind() const = 0;
  // The record's associated front-end symbol.
  virtual symbol_entry* FrontEndSymbol() const;
  // The record's source-correspondence header.
  virtual source_corresp* Entry() const = 0;
  // The record's object attribute set (four words), or null.
  virtual uint32_t* ObjectAttributes() const { return nullptr; }
  // The record's placement record, or null.
  virtual void* Placement() const { return nullptr; }
  virtual const char* EntryName() const;
  // The front end copied another record over this symbol's record: follow it to `primary`.
  virtual void Rebind(void* primary) = 0;

  std::string Name() const override;
  bool IsUnnamed() const override;
  bool IsGlobal() const override;
  bool IsStatic() const override;
  bool IsExternal() const override;
  const char* DataAttributeName(uint32_t n) const override;
  const char* FunctionAttributeName(uint32_t n) const override;
  bool HasPragmas() const override;
  PaSymbolExpanded* AsExpanded() override { return this; }

  uint8_t Access() const override;
  PaType* ClassType() const override;
  bool IsLocal() const override;
  bool IsNamespaceMember() const override;
  PaNamespace Namespace() const override;

  // Answered by the naming, declaration-text and pragma modules of the adapter.
  std::string UniqueName() const override;
  bool IsDefined() const override;
  bool IsSpecialObject() const override;
  void PrintDeclaration(std::ostream& stream) const override;
  DiSourceRange Position() const override;
  DiSourceRange VisibleRange() const override;
  std::unique_ptr<PaSymbolPragmaIterator> Pragmas() const override;

  // The target's check of a declaration turned its type `declared` into `checked`: a memory
  // given to a declaration that wrote none is remembered while later declarations write none
  // or the same one.
  void NoteCheckedType(type_entry* declared, type_entry* checked);
  // `type` as the declarations wrote it: without the memory the target gave.
  type_entry* TypeAsWritten(type_entry* type) const;

  // "#pragma keep_definition" named the entity: its definition stays in the output.
  bool KeepsDefinition() const { return keepDefinition_; }
  void MarkKeepDefinition() { keepDefinition_ = true; }

private:
  uint32_t number_;
  bool keepDefinition_ = false;
  // The memory the target gave, or -1.
  int16_t givenMemory_ = -1;
};

// Shared by variables and constants: their owned initializer object.
class PaVarSymbolTQF : public virtual PaSymbolTQF, public virtual PaVariableSymbolExpanded {
public:
  ~PaVarSymbolTQF() override;
  PaVariableSymbolExpanded* AsVariableExpanded() override { return this; }
  const PaDataSymbol* AsDataSymbol() const override { return this; }
  PaDataSymbol* AsDataSymbol() override { return this; }
  const PaVariableSymbol* AsVariableSymbol() const override { return this; }
  PaVariableSymbol* AsVariableSymbol() override { return this; }
  bool IsLocal() const override { return PaSymbolTQF::IsLocal(); }

  // Answered by the variable module of the adapter.
  bool IsStatic() const override;
  bool IsExternal() const override;
  bool IsDefined() const override;
  bool IsSpecialObject() const override;
  void SetType(PaType* type) override;
  uint64_t AllocatedSize() const override;
  uint32_t Alignment() const override;
  bool IsCompilerGenerated() const override;
  bool HasStaticStorage() const override;
  bool IsAutomatic() const override;
  bool HasInitializer() const override;
  PaInitializer* Initializer() override;
  bool HasTargetAttribute(uint32_t n) const override;
  void SetTargetAttribute(uint32_t n) override;
  void ClearTargetAttribute(uint32_t n) override;
  uint32_t MaxTargetAttribute() const override;
  bool HasVariableMark() const override;
  bool IsConstantObject() const override;
  bool IsStringLiteral() const override;
  bool HasAbsoluteAddress() const override;
  uint64_t AbsoluteAddress() const override;
  void SetAbsoluteAddress(bool present, uint64_t address) override;
  const char* SegmentName() const override;
  void SetSegmentName(const char* name) override;
  bool HasAttributeNoInit() const override;
  void ClearAttributeNoInit() override;
  void SetAttributeNoInit() override;
  bool HasAttributeRoot() const override;
  void ClearAttributeRoot() override;
  void SetAttributeRoot() override;
  bool IsReferenced() const override;
  bool IsRemovable() const override;
  bool IsArtificial() const override;
  bool IsThisParameter() const override;
  bool IsParameter() const override;
  bool IsDebugHidden() const override;
  bool IsPinned() const override;
  bool UseFlag() const override;
  bool HasAdapterEntry() const override;
  bool ObjectKindSet() const override;
  bool IsPlainObject() const override;
  // One of the lowering's temporaries.
  bool IsTemporary() const;

  // The initial value and its kind (PaInitializationKind): a variable's as the front end keeps
  // it (a local static's from its scope), a constant itself with kind 1.
  void* InitialValue(uint8_t* kind) const;
  // "this" for the object parameter; an unnamed constant's text; else empty.
  std::string SpecialName() const;
  // The alignment the target set for the object (settable in place), and the one the
  // declaration asked for; 0 for none.
  uint64_t* ObjectAlignmentField() const;
  uint64_t DeclaredAlignment() const;
  bool HasObjectAlignment() const { return *ObjectAlignmentField() != 0; }
  // An object alignment below its type's is fatal.
  void SetObjectAlignment(uint64_t alignment);

protected:
  // The variable record behind the symbol; null for a constant.
  virtual variable_entry* VariableRecord() const;
  // Sets or clears a data-object attribute of the variable; on a segment's constant it has no
  // effect, on any other constant it is fatal (the text names the operation).
  void ChangeAttribute(const char* operation, uint32_t number, bool set);
  // The bytes the constant initial value covers (0 without one).
  uint64_t InitializedSize() const;

  PaInitializer* initializer_ = nullptr;
};

class PaVariableSymbolTQF final : public PaVarSymbolTQF {
public:
  explicit PaVariableSymbolTQF(variable_entry* variable) : variable_(variable) {}
  variable_entry* Variable() const { return variable_; }
  uint8_t EntryKind() const override { return pa_entry_variable; }
  // The weak mark, or the "__weak" attribute.
  bool IsWeak() const override;
  bool IsMultiplyDefined() const override;
  source_corresp* Entry() const override;
  uint32_t* ObjectAttributes() const override;
  // A reference the lowering implements as a pointer is still the reference it was declared.
  PaType* Type() const override;
  void Rebind(void* primary) override { variable_ = static_cast<variable_entry*>(primary); }

  // A static-initialization routine kept only while the variable it initializes is needed.
  struct InitRoutine {
    routine_entry* routine;
    intptr_t value;
  };
  // The routines recorded for the variable, the latest first.
  const std::vector<InitRoutine>& InitRoutines() const { return initRoutines_; }
  void AddInitRoutine(routine_entry* routine, intptr_t value) {
    initRoutines_.insert(initRoutines_.begin(), {routine, value});
  }

  il_scope* LocalScope() const { return localScope_; }
  // What "#pragma library_requirement_override" said of the variable, or null.
  const PaLibraryAnnotation* RequirementOverride() const { return requirementOverride_.get(); }
  void SetRequirementOverride(PaLibraryAnnotation annotation) {
    requirementOverride_ = std::make_unique<PaLibraryAnnotation>(std::move(annotation));
  }

protected:
  variable_entry* VariableRecord() const override;

private:
  variable_entry* variable_;
  std::vector<InitRoutine> initRoutines_;
  // The local scope record that finds a local static's initializer; null until the block
  // scopes set it, and then the front end finds the scope itself.
  il_scope* localScope_ = nullptr;
  std::unique_ptr<PaLibraryAnnotation> requirementOverride_;
};

class PaConstantSymbolTQF final : public PaVarSymbolTQF {
public:
  explicit PaConstantSymbolTQF(constant_entry* constant) : constant_(constant) {}
  constant_entry* Constant() const { return constant_; }
  uint8_t EntryKind() const override { return pa_entry_constant; }
  source_corresp* Entry() const override;
  // A constant has no front-end symbol until asked: then one is made under its unique name.
  symbol_entry* FrontEndSymbol() const override;
  uint32_t* ObjectAttributes() const override;
  // A segment operator's constant: its type is the segment's, and it is defined at link time.
  PaType* Type() const override;
  bool IsDefined() const override;
  // A literal is an object of this unit alone; a segment operator's constant is not.
  bool HasInternalLinkage() const override;
  // The operator's record when the constant is a segment operator's, else null.
  function_name_record* SegmentRecord() const;
  // Points the segment at `type`: the record's pointer type and, but for the size operator,
  // the constant's type become a pointer to it.
  void SetSegmentType(PaType* type);
  void Rebind(void* primary) override {
    constant_ = static_cast<constant_entry*>(primary);
    placed_ = nullptr;
  }

private:
  constant_entry* constant_;
  mutable PaType* placed_ = nullptr;  // the type of the object in memory, once asked
};

class PaFunctionSymbolTQF final : public virtual PaSymbolTQF, public virtual PaFunctionSymbolExpanded {
public:
  explicit PaFunctionSymbolTQF(routine_entry* routine) : routine_(routine) {}
  routine_entry* Routine() const { return routine_; }
  uint8_t EntryKind() const override { return pa_entry_routine; }
  // The weak mark, or the "__weak" attribute.
  bool IsWeak() const override;
  bool IsMultiplyDefined() const override;
  // A member of a class local to a routine that is not itself multiply defined belongs to
  // this unit alone, whatever its storage says.
  bool HasExternalLinkage() const override;
  bool HasInternalLinkage() const override;
  source_corresp* Entry() const override;
  uint32_t* ObjectAttributes() const override;
  PaType* Type() const override;
  void Rebind(void* primary) override { routine_ = static_cast<routine_entry*>(primary); }
  // The variant of a library routine the routine provides, or requires by default ("#pragma
  // library_provides" or "library_default_requirements").
  const PaLibraryAnnotation* LibraryAnnotation(int32_t kind) const override;
  // One of the GNU built-in functions the front end declares itself.
  bool IsBuiltin() const override;
  bool IsTemplateInstance() const override;
  void SetLibraryAnnotation(PaLibraryAnnotation annotation) {
    annotation_ = std::make_unique<PaLibraryAnnotation>(std::move(annotation));
  }
  const PaFunctionSymbol* AsFunctionSymbol() const override { return this; }
  PaFunctionSymbol* AsFunctionSymbol() override { return this; }
  PaFunctionSymbolExpanded* AsFunctionExpanded() override { return this; }
  std::array<uint8_t, 2> EffectBytes() const override;

  // Answered by the routine module of the adapter.
  bool IsDefined() const override;
  bool IsSpecialObject() const override;
  bool IsStatic() const override;
  bool IsExternal() const override;
  void SetType(PaType* type) override;
  bool IsMainRoutine() const override;
  bool HasRoutineMarkA() const override;
  bool HasTargetAttribute(uint32_t n) const override;
  void SetTargetAttribute(uint32_t n) override;
  void ClearTargetAttribute(uint32_t n) override;
  uint32_t MaxTargetAttribute() const override;
  bool HasAbsoluteAddress() const override;
  uint64_t AbsoluteAddress() const override;
  void SetAbsoluteAddress(bool present, uint64_t address) override;
  const char* SegmentName() const override;
  void SetSegmentName(const char* name) override;
  bool IsVectorized() const override;
  PaVectorList Vectors() const override;
  void SetVectors(const PaVectorList& vectors) override;
  bool IsIntrinsic() const override;
  void SetIntrinsic() override;
  void ClearIntrinsic() override;
  uint32_t IntrinsicQuery(uint32_t value) const override;
  bool HasAttributeRoot() const override;
  void SetAttributeRoot() override;
  void ClearAttributeRoot() override;
  bool IsNoReturn() const override;
  void SetNoReturn() override;
  void ClearNoReturn() override;
  bool IsAddressTaken() const override;
  uint8_t MemoryForTemps() const override;
  bool HasRoutineMarkC() const override;
  bool HasRoutineMarkD() const override;
  bool IsRemovable() const override;
  bool HasCLinkage() const override;
  uint8_t SpecialKind() const override;
  bool HasRoutineMarkE() const override;
  bool IsMemberFunction() const override;
  bool IsVirtualCandidate() const override;
  bool HasRoutineMarkF() const override;

  // Answered from the routine's marks in PaFunctionCallFacts.cpp.
  bool IsCompilerGenerated() const override;
  bool ReturnsFirstArgument() const override;
  bool IsBaseObjectVariant() const override;
  bool IsVirtual() const override;
  bool IsPureVirtual() const override;
  uint8_t MemberKind() const override;
  const std::vector<bool>& ChangedRegisters() const override { return changedRegisters_; }
  void SetChangedRegisters(std::vector<bool> registers) override { changedRegisters_ = std::move(registers); }

private:
  routine_entry* routine_;
  std::unique_ptr<PaLibraryAnnotation> annotation_;
  std::vector<bool> changedRegisters_;
};

class PaLabelSymbolTQF final : public virtual PaSymbolTQF, public virtual PaLabelSymbol {
public:
  explicit PaLabelSymbolTQF(label_entry* label) : label_(label) {}
  label_entry* Label() const { return label_; }
  uint8_t EntryKind() const override { return pa_entry_label; }
  source_corresp* Entry() const override;
  // The void type: a label has no value of its own.
  PaType* Type() const override;
  bool IsGlobal() const override { return false; }
  bool IsStatic() const override { return false; }
  bool IsExternal() const override { return false; }
  void Rebind(void* primary) override { label_ = static_cast<label_entry*>(primary); }
  const PaLabelSymbol* AsLabelSymbol() const override { return this; }
  PaLabelSymbol* AsLabelSymbol() override { return this; }

  // The label's number in its routine's computed-goto dispatch, given by the routine's
  // conversion; what a label address stands for in data.
  std::optional<uint32_t> DispatchNumber() const { return dispatchNumber_; }
  void SetDispatchNumber(uint32_t number) { dispatchNumber_ = number; }

private:
  label_entry* label_;
  std::optional<uint32_t> dispatchNumber_;
};

// A class, struct, union or typedef.
class PaTypedefSymbolTQF final : public virtual PaSymbolTQF, public virtual PaTypedefSymbol {
public:
  explicit PaTypedefSymbolTQF(type_entry* type) : type_(type) {}
  type_entry* TypeRecord() const { return type_; }
  uint8_t EntryKind() const override { return pa_entry_type; }
  source_corresp* Entry() const override;
  PaType* Type() const override;
  // A type has no linkage of its own for the back end.
  bool IsStatic() const override { return false; }
  bool IsExternal() const override { return false; }
  void Rebind(void* primary) override { type_ = static_cast<type_entry*>(primary); }
  const PaTypedefSymbol* AsTypedefSymbol() const override { return this; }
  PaTypedefSymbol* AsTypedefSymbol() override { return this; }
  bool HasOwnDebugType() const override;

private:
  type_entry* type_;
};

// Any other kind of front-end symbol.
class PaOtherSymbolTQF final : public PaSymbolTQF {
public:
  explicit PaOtherSymbolTQF(symbol_entry* symbol) : symbol_(symbol) {}
  uint8_t EntryKind() const override { return pa_entry_other; }
  symbol_entry* FrontEndSymbol() const override { return symbol_; }
  source_corresp* Entry() const override;
  // The name of the IL entry the symbol stands for, else the identifier's text.
  const char* EntryName() const override;
  // None: a namespace or a template has no type.
  PaType* Type() const override { return nullptr; }
  bool IsGlobal() const override { return false; }
  // Anything but internal linkage counts as external.
  bool IsExternal() const override;
  // A namespace or a template is nothing the back end defines.
  bool IsDefined() const override;
  void Rebind(void* primary) override { symbol_ = static_cast<symbol_entry*>(primary); }

private:
  symbol_entry* symbol_;
};

// Finding the one symbol of a front-end entity; each answers null for null.
PaSymbolTQF* SymbolForFrontEndSymbol(symbol_entry* symbol);
PaVariableSymbolTQF* VariableSymbolFor(variable_entry* variable);
PaConstantSymbolTQF* ConstantSymbolFor(constant_entry* constant);
PaFunctionSymbolTQF* FunctionSymbolFor(routine_entry* routine);
PaLabelSymbolTQF* LabelSymbolFor(label_entry* label);
// For type records of kinds class, struct, union and typedef only.
PaTypedefSymbolTQF* TypedefSymbolFor(type_entry* type);
// Frees every symbol object; the records they belong to must be gone (the end of a
// compilation, or a test).
void PaClearSymbolObjects();
// After the front end copied `source` over `primary` (records of IL entry kind `kind`).
void RebindSymbol(void* primary, void* source, uint8_t kind);

// Function object attribute 2 ("__noreturn") of a routine.
bool pa_routine_is_noreturn(routine_entry* routine);
// Whether the back end may go without the definition of the routine: always for the error
// type, else the routine symbol's removability.
bool pa_routine_definition_omittable(routine_entry* routine);
// Whether the variable is placed at an address or in a register without being initialized
// there (or the target has no located declarations), so that the unit need not define it.
bool pa_placed_without_initialization(const variable_entry* variable);
// Data object attribute 1 ("__root"): the definition stays whether or not anything uses it.
bool pa_variable_is_root(const variable_entry* variable);

// Checked down-casts; a symbol of another class answers null.
PaSymbolTQF* AsSymbolTQF(PaSymbol* symbol);
PaVariableSymbolTQF* AsVariableSymbolTQF(PaSymbol* symbol);
const PaVariableSymbolTQF* AsVariableSymbolTQF(const PaSymbol* symbol);
PaConstantSymbolTQF* AsConstantSymbolTQF(PaSymbol* symbol);
PaFunctionSymbolTQF* AsFunctionSymbolTQF(PaSymbol* symbol);
