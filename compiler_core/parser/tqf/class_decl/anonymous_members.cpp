/* Anonymous members. An unnamed type's members move out of it into the enclosing scope; the
   members of a named type used without declarator (a nonstandard form) stay where they are
   and copies of their symbols are entered instead. */
#include "compiler_core/parser/tqf/class_decl/anonymous_members.h"

#include "compiler_core/parser/tqf/class_decl/data_members.h"

#include "compiler_core/parser/tqf/class_decl/copy_constructor_selection.h"
#include "compiler_core/parser/tqf/class_decl/class_def_state.h"
#include "compiler_core/parser/tqf/class_decl/class_summary.h"
#include "compiler_core/parser/tqf/class_decl/implicit_members.h"
#include "compiler_core/parser/tqf/decl_inits/declaration_initializers.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/layout/class_layout.h"
#include "compiler_core/parser/tqf/decl_specifiers/decl_specifiers.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/decls/variable_decl.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/symbol_tbl/membership.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <string>
#include <vector>

anonymous_member_settings_record anonymous_member_settings;

namespace {

/* The class an unnamed member declares: GNU modes look only through unnamed typedefs. */
type_entry* unnamed_member_class(type_entry* type) {
  if (!any_gnu_mode()) return f_skip_typerefs(type);
  while (type->kind == tk_typeref && !type->header.name) type = type->typeref.referenced_type;
  return type;
}

/* A member's class through which it is reached (the unnamed field), appended to `symbol`'s
   chain unless the chain already leads there. */
void append_to_access_path(symbol_entry* symbol, symbol_entry* object) {
  symbol_entry* last = symbol;
  for (symbol_entry* link = symbol->word2.access_path; link; link = link->word2.access_path) {
    if (link == object) return;
    last = link;
  }
  last->word2.access_path = object;
}

/* The copies made while the members of one named type are entered, so that the fields of one
   nested unnamed member share their path copies. */
struct path_copy {
  symbol_entry* original;
  symbol_entry* copy;
};

symbol_entry* copy_anonymous_member_path(symbol_entry* symbol, std::vector<path_copy>& copies, symbol_entry* object) {
  for (const path_copy& made : copies)
    if (made.original == symbol) return made.copy;
  symbol_entry* copy = make_symbol(sk_field, fresh_unnamed_identifier(), symbol->position);
  copy->value.field = symbol->value.field;
  copy->flags_a |= symbol->flags_a & sfa_class_member;
  copy->parent = symbol->parent;
  copy->scope_number = symbol->scope_number;
  symbol_entry* next = symbol->word2.access_path;
  copy->word2.access_path = next ? copy_anonymous_member_path(next, copies, object) : object;
  copies.push_back({symbol, copy});
  return copy;
}

void make_member_of(symbol_entry* symbol, type_entry* owner) {
  if (owner) {
    symbol->flags_a |= sfa_class_member;
    symbol->parent = owner;
  } else {
    symbol->flags_a &= uint8_t(~sfa_class_member);
    // A C++ namespace finds its members by their namespace.
    bool namespace_member = cplusplus_mode() && !inside_function_body() && scope_depth == namespace_scope_depth;
    symbol->parent = namespace_member ? scope_stack[namespace_scope_depth].assoc_namespace : nullptr;
  }
}

/* Whether the current scope declares the symbol's name already. */
bool name_declared_in_scope(const symbol_entry* symbol) {
  if (!symbol->identifier) return false;
  for (const symbol_entry* existing = symbol->identifier->active; existing; existing = existing->next)
    if (existing->scope_number == scope_stack[scope_depth].number) return true;
  return false;
}

void promote_anonymous_member_field(symbol_entry* field_symbol, type_entry* owner, std::vector<path_copy>& copies,
                                    symbol_entry* object, bool promoting) {
  symbol_entry* entered = field_symbol;
  if (promoting) {
    unlink_symbol_from_symbol_table(field_symbol);
  } else {
    entered = make_symbol(sk_field, field_symbol->identifier, field_symbol->position);
    entered->value.field = field_symbol->value.field;
  }
  make_member_of(entered, owner);
  symbol_entry* path = field_symbol->word2.access_path;
  if (!path)
    entered->word2.access_path = object;
  else if (!promoting)
    entered->word2.access_path = copy_anonymous_member_path(path, copies, object);
  else
    append_to_access_path(entered, object);
  // A member whose declaration failed was reported there: where its name is taken already (maybe
  // by a name the front end declares itself, as the global operator delete) it is left out, not
  // reported again.
  if (type_is_error(static_cast<field_entry*>(entered->value.field)->type) && name_declared_in_scope(entered)) {
    entered->flags_a |= sfa_not_entered;
    return;
  }
  enter_and_link_symbol(entered, scope_depth, false);
}

bool is_implicit_member_function(symbol_entry* symbol) {
  if (symbol->kind == sk_member_function)
    return symbol->value.routine->flags[3] & routine_compiler_declared;
  if (symbol->kind != sk_overloaded_function) return false;
  for (symbol_entry* member = symbol->value.first_overload; member; member = member->next)
    if (!is_implicit_member_function(member)) return false;
  return true;
}

/* An aggregate (in GNU C++ any class without bases) whose members are data members, types and
   the member functions the compiler declares. */
bool can_be_unnamed_cplusplus_member(type_entry* type) {
  class_symbol_supplement* info = class_info_of(type);
  if (!info) return false;
  bool aggregate = class_summary(info, 1) & css1_aggregate;
  if (!aggregate && !(type_language.gnu_cplusplus_mode && !type->class_type.supplement->base_classes)) return false;
  for (symbol_entry* member = info->pointers.first_symbol; member; member = member->scope_next) {
    bool type_name = member->kind == sk_type || member->kind == sk_class_or_struct || member->kind == sk_union ||
                     member->kind == sk_enum;
    bool own_name = type_name && member->value.type && f_skip_typerefs(member->value.type) == type;
    if (member->kind == sk_field || is_implicit_member_function(member) ||
        (type_name && (own_name || !is_injected_class_name(member))))
      continue;
    return false;
  }
  return true;
}

/* A type or constant (an enumerator, a member constant) of an anonymous union is the
   owner's; a named type declared there is nonstandard (1055). */
void promote_anonymous_union_name(symbol_entry* member, type_entry* owner) {
  bool constant = member->kind == sk_constant;
  source_corresp* header = constant ? &member->value.constant->header : &member->value.type->header;
  // An unnamed type only changes its class (or namespace); its name is no name to enter.
  if (owner) set_class_membership(member, header, owner);
  else if (!inside_function_body()) set_namespace_membership(member, header, nullptr);
  if (!constant && !header->name) return;
  if (!constant) diag_at(warning_or_strict_severity(), ec_type_decl_in_anon_union, &member->position);
  unlink_symbol_from_symbol_table(member);
  enter_and_link_symbol(member, scope_depth, false);
}

/* The members of a C++ anonymous union member of `owner` become members of the owner, with
   the access of the unnamed field; the union keeps only trivial copies. A union has no
   private members or member functions of its own (363, 364, once each). */
void promote_cplusplus_anonymous_union_members(symbol_entry* object, type_entry* owner, bool nonstandard) {
  // The object is the unnamed field of a class, or the unnamed variable of a namespace or block,
  // whose members are public.
  bool field_object = object->kind == sk_field;
  auto* field = field_object ? static_cast<field_entry*>(object->value.field) : nullptr;
  type_entry* type = f_skip_typerefs(field_object ? field->type : object->value.variable->type);
  if (!is_class_kind(type->kind)) assertion_failed("check_anonymous_union_symbols:", "object not of class type");
  symbol_entry* class_symbol = type->header.symbol;
  if (!class_symbol) return;
  class_symbol_supplement* info = class_symbol->word2.class_info;
  class_summary(info, 0) = css0_trivial_copy_constructor | css0_trivial_copy_assignment;
  info->constructor = info->destructor = info->assignment_operator = nullptr;
  uint8_t object_access = field_object ? member_access_of(field->header) : uint8_t(ma_public);
  bool access_reported = false;
  bool function_reported = false;
  std::vector<path_copy> copies;
  scope_pointers_block* members = &info->pointers;
  for (symbol_entry* member = members->first_symbol; member;) {
    symbol_entry* next = member->scope_next;
    remove_symbol_from_scope_block(members, sk_class, member);
    if (!access_reported && access_for_symbol(member) != ac_public) {
      diag_at(ds_error, ec_anon_union_member_access, &type->header.position);
      access_reported = true;
    }
    switch (member->kind) {
      case sk_field: {
        auto* member_field = static_cast<field_entry*>(member->value.field);
        // A union's own fields were checked as it was defined; an unnamed struct's in GNU C++ are
        // checked here.
        if (nonstandard && type_language.gnu_cplusplus_mode)
          check_union_member_class(member_field->type, true, member->position);
        set_member_access(member_field->header, object_access);
        promote_anonymous_member_field(member, owner, copies, object, true);
        break;
      }
      case sk_member_function:
      case sk_overloaded_function:
        unlink_symbol_from_symbol_table(member);
        if (!function_reported && !is_implicit_member_function(member)) {
          diag_at(ds_error, ec_anon_union_member_function, &member->position);
          function_reported = true;
        }
        break;
      case sk_type:
      case sk_class_or_struct:
      case sk_union:
      case sk_enum:
      case sk_constant: promote_anonymous_union_name(member, owner); break;
      case sk_static_data_member:
      case sk_undefined: break;
      default: assertion_failed("check_anonymous_union_symbols:", "unexpected sym kind");
    }
    member = next;
  }
}

/* "_A_" names the object after its first member, found through unnamed members that are no
   bit fields. */
const char* first_member_name(type_entry* type) {
  type = f_skip_typerefs(type);
  if (!is_class_kind(type->kind)) return nullptr;
  for (field_entry* field = type->class_type.fields; field; field = field->next) {
    if (field->header.name) return field->header.name;
    if (field->flags & ff_bit_field) continue;
    if (const char* inner = first_member_name(field->type)) return inner;
  }
  return nullptr;
}

/* At file scope only static is standard; in a block the object is automatic unless written
   otherwise. */
uint8_t anonymous_union_storage_class(const decl_parse_state* state, uint8_t storage, bool in_block) {
  const source_position* position = &state->storage_position;
  if (!has_position(position)) position = &state->start_position;
  if (!in_block) {
    if (storage != dsc_static && storage != dsc_none && storage != dsc_extern) {
      diag_at(ds_error, ec_bad_file_scope_storage_class, position);
      return dsc_static;
    }
    if (storage != dsc_static && extension_mode == 0) {
      diag_at(ds_error, ec_anon_union_storage_class, position);
      return dsc_static;
    }
    return storage;
  }
  if (storage == dsc_typedef || storage > dsc_register) diag_internal_error("make_anonymous_union_variable: bad storage class");
  if (storage == dsc_extern) {
    if (extension_mode != 0) return dsc_extern;
    diag_at(ds_error, ec_anon_union_storage_class, position);
    return dsc_auto;
  }
  return storage == dsc_none ? uint8_t(dsc_auto) : storage;
}

/* An external object written without an initializer or an address only declares the object,
   which may then be declared again; any other defines it. */
uint32_t anonymous_union_declaration_flags(uint8_t storage, bool initialized, const location_record& placement) {
  bool placed = placement.kind == lk_absolute || placement.kind == lk_register;
  if (storage == dsc_extern && !initialized && !placed) return srk_declaration;
  return srk_declaration | srk_definition;
}

}  // namespace

void make_anonymous_union_variable(decl_parse_state* state, type_entry* union_type, uint8_t storage_class) {
  bool in_block = inside_function_body();
  uint8_t storage = anonymous_union_storage_class(state, storage_class, in_block);
  state->declarator_start_position = state->start_position;
  state->declarator_end_position = curr_token.start;
  bool automatic = storage == dsc_auto || storage == dsc_register;
  check_placement(union_type, &state->attribute_record, &state->start_position, automatic ? 1 : 0);
  const char* member = first_member_name(union_type);
  std::string name = member ? std::string("_A_") + member : std::string("<unnamed!>");
  id_locator locator = locator_template;
  locator.position = state->start_position;
  find_or_enter_identifier(name.c_str(), name.size(), &locator.identifier);
  // Only an external object is found by its name; any other is hidden.
  if (in_block || storage == dsc_static) locator.identifier = unlisted_identifier_like(locator.identifier);
  bool initialized = curr_token.code == tok_assign;
  state->declared_type = union_type;
  state->effective_storage_class = storage;
  int32_t linkage = 0;
  symbol_entry* external = nullptr;
  uint32_t flags = anonymous_union_declaration_flags(storage, initialized, state->attribute_record.location);
  decl_variable(&locator, state, flags, &linkage, &external, nullptr, initialized);
  if (initialized && state->entity) {
    get_token();
    bool incomplete = false;
    scan_declaration_initializer(state, locator.position, linkage, external, false, &incomplete, nullptr);
  }
  if (!type_is_error(union_type) && state->entity) check_anonymous_union_symbols(state->entity, nullptr, false);
}

void class_decl_one_time_init() {
  layout_hooks.class_is_pod = class_is_pod;
  special_member_hooks.select_copy_constructor = select_copy_constructor;
  special_member_hooks.is_copy_assignment_operator = copy_assignment_form;
}

bool check_unnamed_member(decl_parse_state* state, uint8_t* declarator_flags) {
  if (cplusplus_mode()) {
    // A nested named class declares no member; an unnamed union defined here is an anonymous
    // union; an unnamed struct or class defined here is an unnamed member when its members
    // could be the enclosing class's own.
    type_entry* type = f_skip_typerefs(state->specifier_type);
    if (!is_class_kind(type->kind) || type->header.name) return false;
    if (state->specifier_flags & (dsf_virtual | dsf_friend)) return false;
    if (!(state->specifier_flags & dsf_type_defined)) return false;
    if (type->kind == tk_union) {
      *declarator_flags |= mdf_anonymous_member;
      return true;
    }
    if (!anonymous_member_settings.unnamed_class_members || !can_be_unnamed_cplusplus_member(type)) return false;
    *declarator_flags |= mdf_anonymous_member | mdf_nonstandard_anonymous_member;
    if (strict_mode)
      diag_at(strict_severity_or(ds_warning), ec_nonstd_unnamed_member, &curr_token.diagnostic);
    else if (type_language.gnu_cplusplus_mode && front_end_settings.report_gnu_extensions)
      diag_at(ds_warning, ec_nonstd_unnamed_member, &curr_token.diagnostic);
    return true;
  }
  if (!anonymous_member_settings.unnamed_class_members) return false;
  if (!is_class_kind(unnamed_member_class(state->specifier_type)->kind)) return false;
  *declarator_flags |= mdf_anonymous_member | mdf_nonstandard_anonymous_member;
  if (strict_mode)
    diag_at(strict_severity_or(ds_warning), ec_nonstd_unnamed_field, &curr_token.diagnostic);
  else if (any_gnu_mode() && front_end_settings.report_gnu_extensions)
    diag_at(ds_warning, ec_nonstd_unnamed_field, &curr_token.diagnostic);
  return true;
}

void check_anonymous_union_symbols(symbol_entry* object, type_entry* owner, bool nonstandard) {
  if (cplusplus_mode()) return promote_cplusplus_anonymous_union_members(object, owner, nonstandard);
  type_entry* declared = object->kind == sk_field ? static_cast<field_entry*>(object->value.field)->type
                                                  : object->value.variable->type;
  type_entry* type = f_skip_typerefs(declared);
  if (!is_class_kind(type->kind)) assertion_failed("check_anonymous_union_symbols:", "object not of class type");
  type_entry* written = declared;
  while (written->kind == tk_typeref && !written->header.name) written = written->typeref.referenced_type;
  bool promoting = written->kind != tk_typeref && !type->header.name;
  symbol_entry* class_symbol = type->header.symbol;
  if (!class_symbol) return;
  scope_pointers_block* members = &class_symbol->word2.class_info->pointers;
  std::vector<path_copy> copies;
  for (symbol_entry* member = members->first_symbol; member;) {
    symbol_entry* next = member->scope_next;
    if (member->kind != sk_field)
      assertion_failed("check_anonymous_union_symbols:", "unexpected sym kind");
    if (promoting) remove_symbol_from_scope_block(members, sk_class, member);
    promote_anonymous_member_field(member, owner, copies, object, promoting);
    member = next;
  }
}

void link_anonymous_member_object(field_entry* field) {
  type_entry* type = f_skip_typerefs(field->type);
  if (!is_class_kind(type->kind)) return;
  class_supplement* supplement = type->class_type.supplement;
  if (supplement->anonymous_member_kind == amk_field) supplement->anonymous_member_object = field;
}
