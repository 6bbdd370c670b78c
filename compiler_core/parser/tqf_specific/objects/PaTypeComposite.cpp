// Questions that look inside composite types: what a pointer points to and which integer
// indexes it, array elements, the class facts of structures, and the return and parameter
// types of functions. Every question skips typedefs first unless it reads the record itself.
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaFailures.h"
#include "compiler_core/parser/tqf_specific/objects/PaStructFields.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypedefs.h"

#include <cstring>
#include <map>

namespace {

constexpr uint8_t kParameterFlag = 0x04;
constexpr uint8_t kPassedByAddress = 0x02;
constexpr uint8_t kCompilerGenerated = 0x40;

// One table for the whole process, from memory attribute to index type. It is filled by
// InsertIndexType, read by PointerIndexType and emptied by ClearIndexTypes.
std::map<uint8_t, PaIntegerType*>& index_types() {
  static std::map<uint8_t, PaIntegerType*> types;
  return types;
}

// Walking the parameters in order costs one step each: the walk goes on from where it last
// stopped when asked again for the same list at the same or a later index.
struct ParameterWalk {
  param_type_entry* list = nullptr;
  uint32_t index = 0;
  param_type_entry* at = nullptr;
};

// Returns the parameter at a zero-based index; an index at or past the end of the list is an
// internal error. The single remembered position belongs to the last list asked about, so
// alternating between two lists starts from the front each time.
param_type_entry* find_param(uint32_t n, param_type_entry* first) {
  static ParameterWalk walk;
  uint32_t index = 0;
  param_type_entry* at = first;
  // A singly linked list cannot go back, so an earlier index restarts at the head. After index 2,
  // asking for 5 takes three steps, while asking for 1 begins again at 0.
  if (first == walk.list && walk.at && n >= walk.index) {
    index = walk.index;
    at = walk.at;
  }
  for (; at && index < n; ++index) at = at->next;
  // Checked before the position is stored, so the walk never remembers a null entry.
  if (!at) PaInternalError("PaType - FindParam", "pp zero");
  walk = {first, index, at};
  return at;
}

routine_supplement* routine_of(const PaType& type) { return type.Skipped()->routine.supplement; }

// A typedef with a name or an attached type is opened by exactly one step. Nameless ones without
// an attached type are skipped until a named or attached one, or a real type, appears, and that
// record is the answer, not its target.
type_entry* typedef_target(type_entry* type) {
  if (type->kind == tk_typeref) {
    if (type->header.name || pa_typedef_attached_type(type)) return type->typeref.referenced_type;
    while (type->kind == tk_typeref && !type->header.name && !pa_typedef_attached_type(type))
      type = type->typeref.referenced_type;
    return type;
  }
  // Each dimension is rebuilt over its own element, so an array of arrays keeps them all.
  if (type->kind == tk_array && !(type->array.array_flags & af_variable_length))
    return rebuild_array_type_chain(type, typedef_target(array_element_type(type)));
  return type;
}

}  // namespace

// Reads the pointer member of the record after typedefs are skipped, without checking the kind, so
// the caller must already know that this is a pointer.
PaType* PaType::PointedToType() const { return pa_type_for(Skipped()->pointer.pointed_to_type); }

PaPointerType* PaType::PointerTo() const {
  PaType* pointer = pa_type_for(make_pointer_type(record_, true, false));
  return pointer ? pointer->AsPointer() : nullptr;
}

PaPointerType* PaType::PointerToAsIs() const {
  PaType* pointer = pa_type_for(make_pointer_type(record_, false, false));
  return pointer ? pointer->AsPointer() : nullptr;
}

// Looks at the record itself, so a typedef of a reference type answers false.
bool PaType::IsReference() const {
  return record_->kind == tk_pointer && (record_->pointer.pointer_flags & pf_reference);
}

// Null has two causes: the target has no memory attribute, or no index type was inserted for the
// one it has.
PaIntegerType* PaType::PointerIndexType() const {
  PaType* target = PointedToType();
  if (!target->HasMemoryAttribute()) return nullptr;
  auto found = index_types().find(target->MemoryAttribute());
  return found == index_types().end() ? nullptr : found->second;
}

// Accepts one signed integer type other than bool for each memory attribute. A second insertion
// for the same attribute is an internal error, even with the same type.
void PaPointerType::InsertIndexType(uint8_t memory, PaType* type) {
  if (index_types().count(memory))
    PaInternalError("PaPointerType - InsertIndexType", "Already inserted type for this Mattr");
  // AsInteger is tested first because the later questions make sense only for an integer type.
  if (!type->AsInteger() || type->BasicTypeKind() == pa_bool || !type->IsSigned()) FatalGeneralError("Not signed");
  index_types()[memory] = type->AsInteger();
}

// InsertIndexType refuses an attribute that is already present, so the table has to be emptied
// before the same attributes can be inserted again.
void PaPointerType::ClearIndexTypes() { index_types().clear(); }

// Makes a pointer to a fresh routine type and reads back the memory attribute found on its target.
// The answer is kept for the life of the process; -1 marks it as not yet known, a value no uint8_t
// can have.
uint8_t PaType::DefaultCodeMemoryAttribute() {
  static int remembered = -1;
  if (remembered < 0) {
    type_entry* pointer = make_pointer_type(alloc_type(tk_routine), true, false);
    remembered = pa_type_for(pointer)->PointedToType()->MemoryAttribute();
  }
  return uint8_t(remembered);
}

PaType* PaType::ElementType() const { return pa_type_for(Skipped()->array.element_type); }

uint64_t PaType::ElementCount() const { return Skipped()->array.element_count; }

bool PaType::IsVariableLength() const { return Skipped()->array.array_flags & af_variable_length; }

PaType* PaType::TypedefTarget() const { return pa_type_for(typedef_target(record_)); }

// For `typedef U T` where U is itself a named typedef, T answers U. Only one step is taken, so a
// nameless typeref between the two gives null.
PaType* PaType::RepeatedTypedef() const {
  if (record_->kind != tk_typeref || !record_->header.name) return nullptr;
  type_entry* named = record_->typeref.referenced_type;
  return named->kind == tk_typeref && named->header.name ? pa_type_for(named) : nullptr;
}

// Answers only for compiler-generated fields whose name begins with `__p_`, and gives the type
// pointed to without its qualifiers. The name is checked for null before strncmp reads it.
PaType* PaType::PointerMemberTarget(field_entry* field) const {
  if (!(field->flags & kCompilerGenerated) || !field->header.name || std::strncmp(field->header.name, "__p_", 4) != 0)
    return nullptr;
  return pa_type_for(unqualified_type(type_pointed_to(field->type)));
}

// The supplement can be missing, so it is tested before its base class list is read.
bool PaType::HasBaseClasses() const {
  type_entry* skipped = Skipped();
  return is_class_kind(skipped->kind) && skipped->class_type.supplement && skipped->class_type.supplement->base_classes;
}

// True only for tk_class on the record itself: structs, unions and typedefs of a class all answer
// false.
bool PaType::IsClass() const { return record_->kind == tk_class; }

PaStructureType* PaType::EnclosingClass() const {
  il_scope* scope = Skipped()->header.parent_scope;
  if (!scope || scope->kind != sk_class || !scope->assoc) return nullptr;
  return pa_type_for(static_cast<type_entry*>(scope->assoc))->AsStructure();
}

PaNamespace PaType::Namespace() const {
  // A typedef with a symbol is looked up where the typedef was declared, any other type where the
  // underlying type was. The two can lie in different namespaces.
  const type_entry* declared = TypedefSymbol() ? record_ : Skipped();
  il_scope* scope = declared->header.parent_scope;
  return PaNamespace{scope && scope->kind == sk_namespace ? static_cast<namespace_entry*>(scope->assoc) : nullptr};
}

// A leading double underscore becomes `_Z`, so `__pair` is written `_Zpair`; a nameless type gives
// an empty string.
std::string PaType::OutputName() const {
  const char* name = Skipped()->header.name;
  std::string text = name ? name : "";
  // rfind with position 0 can match only at the start, so this is a prefix test, and a match means
  // that text[1] exists.
  if (text.rfind("__", 0) == 0) text[1] = 'Z';
  return text;
}

PaType* PaType::ReturnType() const { return pa_type_for(Skipped()->routine.return_type); }

// Walks the whole list at each call, so a loop over the parameters should keep the count.
uint32_t PaType::ParameterCount() const {
  uint32_t count = 0;
  for (param_type_entry* parameter = routine_of(*this)->param_types; parameter; parameter = parameter->next) ++count;
  return count;
}

PaType* PaType::ParameterType(uint32_t index) const {
  return pa_type_for(find_param(index, routine_of(*this)->param_types)->type);
}

bool PaType::ParameterFlag(uint32_t index) const {
  return find_param(index, routine_of(*this)->param_types)->flags_a & kParameterFlag;
}

// The lowering gives the routine type its hidden parameters in the list itself, and passes a
// class parameter by the address of a copy.
uint32_t PaType::LoweredParameterCount() const { return ParameterCount(); }

// When the flag is set, the listed type is a pointer, and the answer is the type behind it with
// its outer typedef opened by typedef_target. Without the flag the listed type is returned
// unchanged.
PaType* PaType::LoweredParameterType(uint32_t index) const {
  param_type_entry* parameter = find_param(index, routine_of(*this)->param_types);
  if (!(parameter->flags_a & kPassedByAddress)) return pa_type_for(parameter->type);
  return pa_type_for(typedef_target(f_skip_typerefs(parameter->type)->pointer.pointed_to_type));
}

bool PaType::IsVariadic() const { return routine_of(*this)->routine_flags & rf_ellipsis; }

bool PaType::HasFlagA2() const { return routine_of(*this)->routine_flags & rf_prototyped; }

// this_qualifiers is consulted only for routines with a member class; a free function answers
// false.
bool PaType::IsConstMember() const {
  routine_supplement* routine = routine_of(*this);
  return routine->member_class_type && (routine->this_qualifiers.qualifiers & pa_const);
}

bool PaType::IsVolatileMember() const {
  routine_supplement* routine = routine_of(*this);
  return routine->member_class_type && (routine->this_qualifiers.qualifiers & pa_volatile);
}

PaType* PaPtrToMemberType::MemberType() const { return pa_type_for(Skipped()->ptr_to_member.member_type); }

PaType* PaPtrToMemberType::ClassType() const { return pa_type_for(Skipped()->ptr_to_member.member_class_type); }
