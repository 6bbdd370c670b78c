/* Predicates on symbols and the writing of a symbol's name. Projections stand for the symbol
   they project wherever a question is about the declared entity. */
#include "compiler_core/parser/tqf/symbol_tbl/symbol_predicates.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_to_str/il_to_str.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

// Answers questions about what a symbol declares and writes its name for messages or generated
// text. Questions about routines look through projections first, while those about classes read
// the class symbol as given. One switch leads from a symbol to its declared type, and null there
// means that the symbol has none. Names come from the IL entry when it agrees with the symbol,
// otherwise from the identifier and the symbol's own parent.
type_entry* declared_type(const symbol_entry* symbol) {
  switch (symbol->kind) {
    case sk_type:
    case sk_class_or_struct:
    case sk_union:
    case sk_enum: return symbol->value.type;
    case sk_variable:
    case sk_static_data_member: return symbol->value.variable ? symbol->value.variable->type : nullptr;
    case sk_field: return symbol->value.field ? static_cast<field_entry*>(symbol->value.field)->type : nullptr;
    case sk_member_function:
    case sk_routine: return symbol->value.routine ? symbol->value.routine->type : nullptr;
    case sk_function_template: not_built_yet("routine_type_of_symbol: the prototype routine of a function template");
    default: return nullptr;
  }
}

/* What the symbol's parent is, as an IL scope sees it: the class type, or the namespace entry
   of a namespace scope; null for the file scope. */
void* parent_of_entry(const source_corresp* header) {
  // Any other kind of scope gives null, which is also the `parent` of a file-scope symbol, so the
  // two can be compared directly.
  il_scope* scope = header->parent_scope;
  if (!scope || (scope->kind != sk_class && scope->kind != sk_namespace)) return nullptr;
  return scope->assoc;
}

// Guards against a wrong qualifier: if the entry belongs to class A while the symbol's parent is
// B, the entry's name would be written as a member of A.
bool entry_agrees_with_symbol(const source_corresp* header, const symbol_entry* symbol) {
  bool entry_member = header->flags_b & header_class_member;
  bool symbol_member = symbol->flags_a & sfa_class_member;
  return entry_member == symbol_member && parent_of_entry(header) == symbol->parent;
}

bool is_function_name_constant(const symbol_entry* symbol) {
  const constant_entry* constant = symbol->kind == sk_constant ? symbol->value.constant : nullptr;
  return constant && constant->kind == ck_address && constant->address.address_kind == ak_function_name;
}

// `parent` is an untyped pointer, and the class member flag alone tells whether it is a class type
// or a namespace. Null, at file scope, writes nothing.
void write_parent_qualifier(const symbol_entry* symbol, output_control_block* control) {
  if (!symbol->parent) return;
  if (symbol->flags_a & sfa_class_member) {
    form_class_qualifier(static_cast<const type_entry*>(symbol->parent), control);
    return;
  }
  form_name(symbol->parent, iek_namespace, control);
  control->put_text("::", control);
}

}  // namespace

uint8_t routine_special_kind_of_symbol(symbol_entry* symbol) {
  symbol = unwrapped_symbol(symbol);
  switch (symbol->kind) {
    case sk_member_function:
    case sk_routine: return symbol->value.routine ? symbol->value.routine->special_kind : 0;
    case sk_overloaded_function:
      // The first member speaks for the whole set; the recursion unwraps it if it is a projection.
      // An empty set gives 0.
      return symbol->value.first_overload ? routine_special_kind_of_symbol(symbol->value.first_overload) : 0;
    case sk_function_template:
      not_built_yet("routine_special_kind_of_symbol: the prototype routine of a function template");
    default: return 0;
  }
}

type_entry* routine_type_of_symbol(symbol_entry* symbol) {
  type_entry* type = declared_type(unwrapped_symbol(symbol));
  // Peels one layer per round until a routine type appears. For `int (*table[4])(char)` it goes
  // from array to pointer to routine; a pointer to an `int` member ends at `int` and gives null.
  while (type) {
    type = f_skip_typerefs(type);
    switch (type->kind) {
      case tk_routine: return type;
      case tk_pointer: type = type->pointer.pointed_to_type; break;
      case tk_array: type = type->array.element_type; break;
      case tk_ptr_to_member: type = type->ptr_to_member.member_type; break;
      default: return nullptr;
    }
  }
  return nullptr;
}

bool is_nonstatic_member_function(symbol_entry* symbol) {
  symbol_entry* function = unwrapped_symbol(symbol);
  if (function->kind != sk_member_function || !function->value.routine) return false;
  const routine_supplement* supplement = f_skip_typerefs(function->value.routine->type)->routine.supplement;
  // The routine type of a static member function has no class recorded for `this`, which is what
  // tells the two apart.
  return supplement && supplement->member_class_type;
}

bool overload_set_has_template(symbol_entry* set) {
  // The set itself is not unwrapped, so callers have to pass the overload set and not a projection
  // of it.
  if (set->kind != sk_overloaded_function) diag_internal_error("overload_set_has_template: not an overload set");
  for (symbol_entry* member = set->value.first_overload; member; member = member->next)
    if (unwrapped_symbol(member)->kind == sk_function_template) return true;
  return false;
}

namespace_entry* enclosing_namespace_of_symbol(const symbol_entry* symbol) {
  // Climbs out of nested classes: for a member of `N::A::B` it passes `B` and `A` and returns `N`.
  // Null stands for the file scope, or for a class without a symbol.
  while (symbol && (symbol->flags_a & sfa_class_member)) {
    auto* class_type = static_cast<const type_entry*>(symbol->parent);
    symbol = class_type ? class_type->header.symbol : nullptr;
  }
  return symbol ? static_cast<namespace_entry*>(symbol->parent) : nullptr;
}

symbol_entry* template_or_prototype_of_class_symbol(const symbol_entry* symbol) {
  const class_symbol_supplement* info = symbol->word2.class_info;
  if (!info) return nullptr;
  // The template takes precedence over the prototype; null when the class has neither.
  return info->template_class ? info->template_class : info->prototype;
}

bool class_symbol_is_closure(const symbol_entry* symbol) {
  if (symbol->kind != sk_class_or_struct && symbol->kind != sk_union)
    assertion_failed("class_symbol_is_closure:", "not a class symbol");
  return is_closure_class(symbol->value.type);
}

void output_symbol_name(symbol_entry* symbol, output_control_block* control, bool compilable) {
  const source_corresp* header = source_entry_for_symbol(symbol);
  bool unusable_name = !header || !header->name;
  // A nameless entry is still written through `form_name`, except for a constant holding a
  // function's address, which falls back to the identifier below.
  if (header && entry_agrees_with_symbol(header, symbol) && !(unusable_name && is_function_name_constant(symbol))) {
    uint8_t entry_kind = 0;
    void* entry = il_entry_and_kind_for_symbol(symbol, &entry_kind);
    // The control block belongs to the caller, so its mode is changed for this one name and then
    // put back.
    bool saved = control->compilable;
    control->compilable = compilable;
    form_name(entry, entry_kind, control);
    control->compilable = saved;
    return;
  }
  // Compilable output gets the bare identifier on this path; the parent is added only for text
  // meant to be read.
  if (!compilable) write_parent_qualifier(symbol, control);
  control->put_text(symbol->identifier->spelling, control);
}

void output_symbol_name_simple(symbol_entry* symbol, output_control_block* control) {
  output_symbol_name(symbol, control, false);
}
