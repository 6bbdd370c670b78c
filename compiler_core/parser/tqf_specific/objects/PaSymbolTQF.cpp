// Making and finding the one symbol of a front-end entity, following it when the front end
// replaces a record, the answers read from a record's source-correspondence header, the casts
// and the forwarders of PaSymbol.
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaFailures.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolWords.h"

#include <new>

namespace {

constexpr uint8_t kAccessMask = 0x03;
constexpr uint8_t kHasPragmas = 0x40;
constexpr uint8_t kDeclaredInBlock = 0x80;
// Tested against flags_b, unlike the other masks here; in flags_a the same bit belongs to the
// access value.
constexpr uint8_t kClassMember = 0x02;
constexpr unsigned kLinkageShift = 4;
constexpr uint8_t kInternalLinkage = 1;

// Not reset when the symbols are freed, so a number is not handed out twice; tables keyed by it,
// such as the one for unnamed symbols, would otherwise give a new symbol an old one's entry.
uint32_t next_creation_number = 0;

// Every symbol object made, owned here for the run (records hold only a word pointing to theirs).
std::vector<std::unique_ptr<PaSymbolTQF>>& made_symbols() {
  static std::vector<std::unique_ptr<PaSymbolTQF>> symbols;
  return symbols;
}

// The record's symbol, made over it on first request; null when the object cannot be made.
template <class Symbol, class Record>
Symbol* symbol_for(Record* record) {
  if (!record) return nullptr;
  // A reference into the record, so the assignment further down caches the symbol in the record
  // itself.
  void*& word = pa_symbol_word(record);
  // The word is read back as the PaSymbolTQF pointer it was stored as. Going down from there takes
  // a dynamic_cast, because the base is virtual; it answers null if the cached symbol is of
  // another class.
  if (word) return dynamic_cast<Symbol*>(static_cast<PaSymbolTQF*>(word));
  Symbol* symbol = new (std::nothrow) Symbol(record);
  // Converted to PaSymbolTQF before it loses its type: with virtual bases the address of that part
  // can differ from the object's own. After a failed allocation the word stays null, so the next
  // request tries again.
  word = symbol ? static_cast<PaSymbolTQF*>(symbol) : nullptr;
  if (symbol) made_symbols().emplace_back(symbol);
  return symbol;
}

// Moves the symbol of `source` to `primary`: the object is pointed at the new record first, then
// that record's word at the object. Without a symbol on `source` nothing changes, and `primary`
// keeps the word it has. The word in `source` is left set, so both records then lead to the same
// symbol.
template <class Record>
void rebind(void* primary, void* source) {
  void*& word = pa_symbol_word(static_cast<Record*>(source));
  if (!word) return;
  static_cast<PaSymbolTQF*>(word)->Rebind(primary);
  pa_symbol_word(static_cast<Record*>(primary)) = word;
}

// The kind test guards the callers' casts of the scope's `assoc`, which is a type for a class
// scope and a namespace for a namespace scope. Null without a header, without a parent scope, or
// for a scope of another kind.
il_scope* parent_scope_of_kind(const PaSymbolTQF& symbol, uint8_t kind) {
  source_corresp* header = symbol.Entry();
  il_scope* scope = header ? header->parent_scope : nullptr;
  return scope && scope->kind == kind ? scope : nullptr;
}

}  // namespace

// As a virtual base this is constructed once per object, by the most derived class, so each symbol
// uses up exactly one number, starting at 0.
PaSymbolTQF::PaSymbolTQF() : number_(next_creation_number++) {}

// A missing front-end symbol is an internal error here and not a null answer, so this cannot serve
// to test whether there is one.
symbol_entry* PaSymbolTQF::FrontEndSymbol() const {
  source_corresp* header = Entry();
  if (!header || !header->symbol) PaInternalError("PaSymbolTQF", "Failed to find corresponding a_symbol_ptr");
  return header->symbol;
}

// Once the lowering gives an entity its external name, the name it was declared with is kept
// beside it; an entity declared without one goes by the name the lowering made up.
const char* PaSymbolTQF::EntryName() const {
  source_corresp* header = Entry();
  if (!header) return nullptr;
  const char* declared = declared_name(*header);
  return declared ? declared : header->name;
}

// An empty name counts as none, the same as a null one.
bool PaSymbolTQF::IsUnnamed() const {
  const char* name = EntryName();
  return !name || !*name;
}

bool PaSymbolTQF::IsLocal() const {
  source_corresp* header = Entry();
  return header && (header->flags_a & kDeclaredInBlock);
}

// Not the opposite of IsLocal: a class member declared outside any block answers false to both,
// and a symbol without a header counts as global.
bool PaSymbolTQF::IsGlobal() const {
  source_corresp* header = Entry();
  return !header || !((header->flags_a & kDeclaredInBlock) || (header->flags_b & kClassMember));
}

// Linkage 1 alone is static. With flags_a 0x10 the shifted value is 1, so this is true; with 0x20
// it is 2, which IsExternal accepts; with 0 neither holds.
bool PaSymbolTQF::IsStatic() const {
  source_corresp* header = Entry();
  return header && ((header->flags_a >> kLinkageShift) & 3) == kInternalLinkage;
}

bool PaSymbolTQF::IsExternal() const {
  source_corresp* header = Entry();
  return header && ((header->flags_a >> kLinkageShift) & 3) > kInternalLinkage;
}

const char* PaSymbolTQF::DataAttributeName(uint32_t n) const { return pa_data_object_attribute_name(n); }

const char* PaSymbolTQF::FunctionAttributeName(uint32_t n) const { return pa_function_object_attribute_name(n); }

bool PaSymbolTQF::HasPragmas() const {
  source_corresp* header = Entry();
  return header && (header->flags_a & kHasPragmas);
}

// Two bits can hold 3, but only 0 to 2 are accepted; a symbol without a header answers 0.
uint8_t PaSymbolTQF::Access() const {
  source_corresp* header = Entry();
  uint8_t access = header ? header->flags_a & kAccessMask : 0;
  if (access == 3) FatalGeneralError("Illegal access specifier");
  return access;
}

// Needs both the member flag and a class as parent scope; if either is missing the answer is null.
PaType* PaSymbolTQF::ClassType() const {
  source_corresp* header = Entry();
  if (!header || !(header->flags_b & kClassMember)) return nullptr;
  il_scope* scope = parent_scope_of_kind(*this, sk_class);
  return scope ? pa_type_for(static_cast<type_entry*>(scope->assoc)) : nullptr;
}

bool PaSymbolTQF::IsNamespaceMember() const { return parent_scope_of_kind(*this, sk_namespace) != nullptr; }

// Wraps a null entry when the parent scope is no namespace, so IsNamespaceMember is the way to
// tell the cases apart.
PaNamespace PaSymbolTQF::Namespace() const {
  il_scope* scope = parent_scope_of_kind(*this, sk_namespace);
  return PaNamespace{scope ? static_cast<namespace_entry*>(scope->assoc) : nullptr};
}

// Labels and types are defined where they are declared; variables, constants, routines and
// other symbols answer for themselves.
bool PaSymbolTQF::IsDefined() const { return true; }
bool PaOtherSymbolTQF::IsDefined() const { return false; }
bool PaSymbolTQF::IsSpecialObject() const { return false; }

// Only variables and routines can be weak or multiply defined.
bool PaSymbol::IsWeak() const { return false; }
bool PaSymbol::IsMultiplyDefined() const { return false; }

void PaSymbolExpanded::BlockScope() const { FatalGeneralError("not available: PaSymbolExpanded::BlockScope()"); }

// This and the accessors below read the record pointer at each call, so after a Rebind they answer
// from the new record.
source_corresp* PaVariableSymbolTQF::Entry() const { return &variable_->header; }
uint32_t* PaVariableSymbolTQF::ObjectAttributes() const { return variable_->object_attributes; }
source_corresp* PaConstantSymbolTQF::Entry() const { return &constant_->header; }
source_corresp* PaFunctionSymbolTQF::Entry() const { return &routine_->header; }
PaType* PaFunctionSymbolTQF::Type() const { return pa_type_for(routine_->type); }
uint32_t* PaFunctionSymbolTQF::ObjectAttributes() const { return routine_->object_attributes; }
source_corresp* PaLabelSymbolTQF::Entry() const { return &label_->header; }
source_corresp* PaTypedefSymbolTQF::Entry() const { return &type_->header; }
PaType* PaTypedefSymbolTQF::Type() const { return pa_type_for(type_); }

// The records' words are not cleared here. A record still in use afterwards would hold a dangling
// pointer, which symbol_for would take for a live symbol.
void PaClearSymbolObjects() { made_symbols().clear(); }

PaVariableSymbolTQF* VariableSymbolFor(variable_entry* variable) {
  return symbol_for<PaVariableSymbolTQF>(variable);
}

PaConstantSymbolTQF* ConstantSymbolFor(constant_entry* constant) {
  return symbol_for<PaConstantSymbolTQF>(constant);
}

PaFunctionSymbolTQF* FunctionSymbolFor(routine_entry* routine) { return symbol_for<PaFunctionSymbolTQF>(routine); }

PaLabelSymbolTQF* LabelSymbolFor(label_entry* label) { return symbol_for<PaLabelSymbolTQF>(label); }

PaTypedefSymbolTQF* TypedefSymbolFor(type_entry* type) { return symbol_for<PaTypedefSymbolTQF>(type); }

// Picks the record behind the symbol and caches on that, so different front-end symbols of one
// entity share one object. Only what reaches the end is wrapped as the symbol entry itself.
PaSymbolTQF* SymbolForFrontEndSymbol(symbol_entry* symbol) {
  if (!symbol) return nullptr;
  switch (symbol->kind) {
    case sk_constant: return ConstantSymbolFor(symbol->value.constant);
    case sk_type:
      // A template parameter gets no typedef symbol; it leaves the switch and is wrapped as an
      // other symbol.
      if (type_is_template_param(symbol->value.type)) break;
      return TypedefSymbolFor(symbol->value.type);
    case sk_variable:
    case sk_static_data_member: return VariableSymbolFor(symbol->value.variable);
    case sk_member_function:
    case sk_routine: return FunctionSymbolFor(symbol->value.routine);
    case sk_label: return LabelSymbolFor(symbol->value.label);
    // Extern declarations lead through their extern info to the entity, and so to the same symbol
    // as the entity's own declaration.
    case sk_extern_variable:
      return VariableSymbolFor(static_cast<variable_entry*>(symbol->value.extern_info->entity));
    case sk_extern_routine: return FunctionSymbolFor(static_cast<routine_entry*>(symbol->value.extern_info->entity));
    default: break;
  }
  return symbol_for<PaOtherSymbolTQF>(symbol);
}

// The kind must match both records, since it selects the type the untyped pointers are cast to.
void RebindSymbol(void* primary, void* source, uint8_t kind) {
  if (primary == source) return;
  switch (kind) {
    case pa_entry_constant: return rebind<constant_entry>(primary, source);
    case pa_entry_variable: return rebind<variable_entry>(primary, source);
    case pa_entry_routine: return rebind<routine_entry>(primary, source);
    case pa_entry_label: return rebind<label_entry>(primary, source);
    case pa_entry_type:
      // Only class kinds and typerefs carry typedef symbols, so other type records have nothing to
      // move.
      if (is_class_kind(static_cast<type_entry*>(source)->kind) || static_cast<type_entry*>(source)->kind == tk_typeref)
        rebind<type_entry>(primary, source);
      return;
    default: return;
  }
}

// These casts go down from virtual bases, which static_cast cannot do; a null pointer also gives
// null.
PaSymbolTQF* AsSymbolTQF(PaSymbol* symbol) { return dynamic_cast<PaSymbolTQF*>(symbol); }
PaVariableSymbolTQF* AsVariableSymbolTQF(PaSymbol* symbol) { return dynamic_cast<PaVariableSymbolTQF*>(symbol); }
const PaVariableSymbolTQF* AsVariableSymbolTQF(const PaSymbol* symbol) {
  return dynamic_cast<const PaVariableSymbolTQF*>(symbol);
}
PaConstantSymbolTQF* AsConstantSymbolTQF(PaSymbol* symbol) { return dynamic_cast<PaConstantSymbolTQF*>(symbol); }
PaFunctionSymbolTQF* AsFunctionSymbolTQF(PaSymbol* symbol) { return dynamic_cast<PaFunctionSymbolTQF*>(symbol); }

// Null for a class type too, although class records can have typedef symbols: only a named typeref
// answers here.
PaTypedefSymbol* PaType::TypedefSymbol() const {
  if (record_->kind != tk_typeref || !record_->header.name) return nullptr;
  return TypedefSymbolFor(record_);
}

// The const_cast is there because the expanded view is reached through non-const members. The
// forwarders below rely on null for a symbol that is no routine.
PaFunctionSymbolExpanded* PaSymbol::FunctionExpanded() const {
  PaFunctionSymbol* function = const_cast<PaSymbol*>(this)->AsFunctionSymbol();
  return function ? function->AsFunctionExpanded() : nullptr;
}

PaVariableSymbolExpanded* PaSymbol::VariableExpanded() const {
  PaVariableSymbol* variable = const_cast<PaSymbol*>(this)->AsVariableSymbol();
  return variable ? variable->AsVariableExpanded() : nullptr;
}

// The forwarders from here on turn a missing expanded view into a neutral answer: false, 0, null
// or an empty namespace.
bool PaSymbol::IsLocal() const {
  PaSymbolExpanded* expanded = Expanded();
  return expanded && expanded->IsLocal();
}

void PaSymbol::BlockScope() const { FatalGeneralError("not available: PaSymbolExpanded::BlockScope()"); }

uint8_t PaSymbol::Access() const {
  PaSymbolExpanded* expanded = Expanded();
  return expanded ? expanded->Access() : 0;
}

PaType* PaSymbol::ScopeClassType() const {
  PaSymbolExpanded* expanded = Expanded();
  return expanded ? expanded->ClassType() : nullptr;
}

bool PaSymbol::IsNamespaceMember() const {
  PaSymbolExpanded* expanded = Expanded();
  return expanded && expanded->IsNamespaceMember();
}

PaNamespace PaSymbol::Namespace() const {
  PaSymbolExpanded* expanded = Expanded();
  return expanded ? expanded->Namespace() : PaNamespace{};
}

bool PaSymbol::HasCLinkage() const {
  PaFunctionSymbolExpanded* function = FunctionExpanded();
  return function && function->HasCLinkage();
}

uint8_t PaSymbol::SpecialKind() const {
  PaFunctionSymbolExpanded* function = FunctionExpanded();
  return function ? function->SpecialKind() : 0;
}

bool PaSymbol::HasRoutineMarkE() const {
  PaFunctionSymbolExpanded* function = FunctionExpanded();
  return function && function->HasRoutineMarkE();
}

bool PaSymbol::IsMemberFunction() const {
  PaFunctionSymbolExpanded* function = FunctionExpanded();
  return function && function->IsMemberFunction();
}

bool PaSymbol::IsVirtualCandidate() const {
  PaFunctionSymbolExpanded* function = FunctionExpanded();
  return function && function->IsVirtualCandidate();
}

bool PaSymbol::HasRoutineMarkF() const {
  PaFunctionSymbolExpanded* function = FunctionExpanded();
  return function && function->HasRoutineMarkF();
}

bool PaSymbol::IsArtificial() const {
  PaVariableSymbolExpanded* variable = VariableExpanded();
  return variable && variable->IsArtificial();
}

bool PaSymbol::IsThisParameter() const {
  PaVariableSymbolExpanded* variable = VariableExpanded();
  return variable && variable->IsThisParameter();
}

// Casts to the class itself, since IsTemporary is declared there and not reached through the
// expanded interface.
bool PaSymbol::IsDebugExcluded() const {
  const PaVarSymbolTQF* variable = dynamic_cast<const PaVarSymbolTQF*>(this);
  return variable && variable->IsTemporary();
}

// An unnamed variable numbered 12 reads "<Var 12>", the text UniqueName gives it. This comes
// before Name(), which would answer with the special name, possibly empty. Unnamed constants are
// not caught here and go to Name().
std::string PaSymbol::PublicNameText() const {
  const PaVariableSymbolTQF* variable = dynamic_cast<const PaVariableSymbolTQF*>(this);
  if (variable && IsUnnamed()) return "<Var " + std::to_string(variable->Variable()->number) + ">";
  return Name();
}

// Null means only that the symbol is null or of another class; for one of these symbols the call
// itself decides, and may end in an internal error or, for a constant, make the entry.
symbol_entry* FrontEndSymbolOf(const PaSymbol* symbol) {
  const PaSymbolTQF* tqf = dynamic_cast<const PaSymbolTQF*>(symbol);
  return tqf ? tqf->FrontEndSymbol() : nullptr;
}

// Ordering by creation number and not by address keeps the order of sorted containers independent
// of where objects were allocated. Rebind leaves the number alone, so a symbol keeps its place. A
// null symbol is fatal here.
bool PaSymbolLess::operator()(const PaSymbol* a, const PaSymbol* b) const {
  const PaSymbolTQF* first = dynamic_cast<const PaSymbolTQF*>(a);
  const PaSymbolTQF* second = dynamic_cast<const PaSymbolTQF*>(b);
  if (!first || !second) FatalGeneralError("PaSymbolLess: a symbol without a creation number");
  return first->CreationNumber() < second->CreationNumber();
}
