/* The text buffer, use marks, the inline flag with its two refusals, constructor tests,
   routine types made from parameter types, and template argument lists. */
#include "compiler_core/parser/tqf/il/routine_utilities.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/constant_sharing.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_tbl/pending_work.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <algorithm>
#include <cstring>

// Holds the shared growing text buffer and a set of helpers that read or adjust IL records in
// place. The buffer's three variables change together: the appenders first secure room through
// ensure_string_buffer_size, then advance the length. Use marks go on the entity first, and then
// whichever hooks are installed are called. The abstract-class checks run once per parameter or
// routine type, guarded by a flag, and either report at once or queue a fixup while the class is
// incomplete. The remaining functions are queries and list walks that look through typerefs before
// they compare types.
char* string_buffer = nullptr;
size_t string_buffer_size = 0;
size_t string_buffer_length = 0;
routine_settings_record routine_settings = {};

namespace {

constexpr size_t string_buffer_increment = 2000;

// Typerefs are skipped first, so a routine type reached through a typedef works too; the type
// below them must be a routine type.
routine_supplement* supplement_of(type_entry* routine_type) { return f_skip_typerefs(routine_type)->routine.supplement; }

bool is_regular_param(const param_type_entry* param) { return !(param->flags_a & ptf_ellipsis_entry); }

/* Later parameters may be left out of a call: each has a default argument or is exempt. */
bool later_params_omittable(const param_type_entry* param) {
  // An empty rest of the list answers true, which is what a single-parameter constructor needs.
  for (; param; param = param->next)
    if (!param->default_arg && !(param->flags_a & ptf_no_default_needed)) return false;
  return true;
}

bool is_class_struct_or_union(type_entry* type) { return is_class_kind(f_skip_typerefs(type)->kind); }

}  // namespace

void ensure_string_buffer_size(size_t size) {
  if (size <= string_buffer_size) return;
  // Grows by at least the increment so that short appends do not reallocate each time: with 2000
  // bytes allocated, a request for 2010 gives 4000, and a request for 9000 gives 9000. The block
  // may move, so pointers into the buffer must not be kept across an append.
  size_t new_size = std::max(size, string_buffer_size + string_buffer_increment);
  // One buffer for the whole process: it outlives every region and tracked block.
  string_buffer = static_cast<char*>(general_realloc(string_buffer, new_size));
  string_buffer_size = new_size;
}

// The text must not lie in the buffer itself, since growing may move the storage before the copy
// is made.
void add_string_to_buffer(const char* text) {
  size_t length = std::strlen(text);
  ensure_string_buffer_size(string_buffer_length + length + 1);
  std::memcpy(string_buffer + string_buffer_length, text, length + 1);
  // The length leaves out the terminating zero, though room for it was reserved above.
  string_buffer_length += length;
}

// Writes no terminating zero; the contents are a C string again only after a string append or an
// added zero character.
void add_char_to_buffer(char character) {
  ensure_string_buffer_size(string_buffer_length + 1);
  string_buffer[string_buffer_length++] = character;
}

void add_string_to_buffer_callback(const char* text, void*) { add_string_to_buffer(text); }

// Answers whether the routine is inline as a result of this call, so clearing the flag answers
// false just as a refusal does. A refusal leaves the flags as they were.
bool set_routine_inline_flag(routine_entry* routine, bool is_inline) {
  uint8_t& flags = routine->flags[0];
  // The companion mark goes with the inline flag, because it has no meaning for a routine that is
  // not inline.
  if (!is_inline) {
    flags &= uint8_t(~(rf0_inline | rf0_needs_companion));
    return false;
  }
  bool defined = (routine->flags[2] & rf2_has_body) && !(routine->flags[2] & rf2_second_definition);
  // A routine that is already inline passes, so repeating the keyword after the definition is no
  // error.
  if (routine_settings.inline_after_definition_is_error && !(flags & rf0_inline) && defined) {
    diag_with_symbol_and_position_at(ds_error, ec_first_inline_after_definition, diag_token_position(),
                                     routine->header.symbol, &routine->header.position);
    return false;
  }
  // Noinline wins over inline with only a warning. The companion mark together with noinline is a
  // broken invariant, hence the internal error.
  if (flags & rf0_noinline) {
    if (flags & rf0_needs_companion) diag_internal_error("set_routine_inline_flag: noinline routine marked inline");
    diag_warning_at(ec_inline_gnu_noinline_conflict, diag_token_position());
    return false;
  }
  flags |= rf0_inline;
  return true;
}

routine_use_hook_table routine_use_hooks{};

// The implicit-member hook runs whatever `instantiate` says; the two instance hooks run only when
// it is true. Each hook may be null until its owner installs it.
void mark_routine_used(routine_entry* routine, bool instantiate) {
  routine_use_marks(routine) |= rum_referenced;
  if (routine_use_hooks.define_implicit_member) routine_use_hooks.define_implicit_member(routine);
  // Instances of templates are made on first use by the templates code.
  if (instantiate && routine_use_hooks.member_instance_used) routine_use_hooks.member_instance_used(routine);
  // Only a routine with template arguments of its own can be an instance of a function template.
  if (instantiate && routine->template_args && routine_use_hooks.function_instance_used)
    routine_use_hooks.function_instance_used(routine);
}

void mark_variable_used(variable_entry* variable) {
  variable_use_marks(variable) |= vum_referenced;
  if (routine_use_hooks.static_member_instance_used) routine_use_hooks.static_member_instance_used(variable);
}

// Tells whether the constructor can be called without arguments. C(int = 0, char = 'a') qualifies;
// C(int, char = 'a') does so only with `ignore_defaults`, which accepts any ordinary first
// parameter.
bool constructor_is_default(routine_entry* constructor, bool ignore_defaults) {
  if (constructor->special_kind != rsk_constructor) diag_internal_error("constructor_is_default: not a constructor");
  param_type_entry* first = supplement_of(constructor->type)->param_types;
  if (!first) return true;
  // A lone ellipsis, as in C(...), also accepts a call without arguments.
  if (!is_regular_param(first)) return !first->next;
  return ignore_defaults || later_params_omittable(first);
}

// `qualifiers` is emptied first and filled only on success, so it stays empty after a false
// answer. For C(const C&) it receives const.
bool is_copy_constructor_type(type_entry* routine_type, type_entry* class_type, qualifier_set* qualifiers,
                              bool accept_rvalue_reference, bool ignore_later_params) {
  *qualifiers = empty_qualifier_set;
  param_type_entry* first = supplement_of(routine_type)->param_types;
  if (!first || !is_regular_param(first)) return false;
  bool reference = accept_rvalue_reference ? type_is_reference(first->type) : type_is_lvalue_reference(first->type);
  if (!reference) return false;
  type_entry* referred = type_pointed_to(first->type);
  // Identity is tested on the types below their typerefs, so typedef names for the class match.
  if (f_skip_typerefs(referred) != f_skip_typerefs(class_type)) return false;
  // C(const C&, int = 0) still copies; C(const C&, int) does so only when the caller ignores later
  // parameters.
  if (!ignore_later_params && !later_params_omittable(first->next)) return false;
  *qualifiers = cumulative_type_qualifiers(referred, false);
  return true;
}

bool is_copy_constructor(routine_entry* constructor, type_entry* class_type, qualifier_set* qualifiers,
                         bool accept_rvalue_reference, bool ignore_later_params) {
  if (constructor->special_kind != rsk_constructor) diag_internal_error("is_copy_constructor: not a constructor");
  // A null class means the constructor's own class, taken from its routine type.
  if (!class_type) class_type = supplement_of(constructor->type)->member_class_type;
  return is_copy_constructor_type(constructor->type, class_type, qualifiers, accept_rvalue_reference,
                                  ignore_later_params);
}

// The caller must know that a parameter exists; an empty list is an internal error and not a false
// answer.
bool first_param_is_rvalue_reference(routine_entry* routine) {
  param_type_entry* first = supplement_of(routine->type)->param_types;
  if (!first) diag_internal_error("first_param_is_rvalue_reference: no parameters");
  return type_is_rvalue_reference(first->type);
}

// A null type ends the list even if later arguments are given, so the parameters must be passed
// without gaps.
type_entry* make_routine_type_with_params(type_entry* return_type, type_entry* p1, type_entry* p2, type_entry* p3,
                                          type_entry* p4) {
  type_entry* routine_type = alloc_type(tk_routine);
  routine_type->routine.return_type = return_type;
  for (type_entry* param_type : {p1, p2, p3, p4}) {
    if (!param_type) break;
    append_routine_type_param(routine_type, param_type);
  }
  routine_type->routine.supplement->routine_flags |= rf_prototyped;
  // Marks the return type as checked in C++ mode, so a later check of this type returns early even
  // when it has a position to report.
  check_abstract_return_type(routine_type, nullptr);
  return routine_type;
}

void append_routine_type_param(type_entry* routine_type, type_entry* param_type) {
  // Follows the address of the link and not the entry, so an empty list and a filled one are
  // extended by the same assignment.
  param_type_entry** link = &routine_type->routine.supplement->param_types;
  while (*link) link = &(*link)->next;
  *link = alloc_param_type(param_type);
  check_param_abstract_class(*link, nullptr);
}

void check_param_abstract_class(param_type_entry* param, const source_position* position) {
  if (!cplusplus_mode() || (param->flags_a & ptf_abstract_checked)) return;
  // Set before the class tests, so neither a non-class parameter nor a deferred one is examined or
  // queued a second time.
  param->flags_a |= ptf_abstract_checked;
  if (!is_class_struct_or_union(param->type)) return;
  // An incomplete class may still turn out abstract: the test waits for its completion.
  if (type_is_incomplete(param->type)) {
    // Queues the parameter entry itself, which is what the report needs once the class is
    // complete.
    add_to_dependent_type_fixup_list(param->type, dfk_param_abstract_class, param, iek_param_type, position);
    return;
  }
  report_abstract_class_param(param, position);
}

void report_abstract_class_param(param_type_entry* param, const source_position* position) {
  if (!type_is_abstract_class(param->type) || !has_position(position)) return;
  diag_with_type_at(ds_error, ec_abstract_class_param_type, position, param->type);
}

void check_abstract_return_type(type_entry* routine_type, const source_position* position) {
  routine_supplement* supplement = supplement_of(routine_type);
  if (!cplusplus_mode() || (supplement->flags & rsf_abstract_return_checked)) return;
  supplement->flags |= rsf_abstract_return_checked;
  type_entry* result = f_skip_typerefs(routine_type)->routine.return_type;
  if (!result || !is_class_struct_or_union(result)) return;
  if (type_is_incomplete(result)) {
    // The fixup hangs on the returned class but carries the routine type, from which the report
    // finds the result type again.
    add_to_dependent_type_fixup_list(result, dfk_abstract_return, routine_type, iek_type, position);
    return;
  }
  report_abstract_return_type(routine_type, position);
}

void report_abstract_return_type(type_entry* routine_type, const source_position* position) {
  type_entry* result = f_skip_typerefs(routine_type)->routine.return_type;
  // The GNU C++ mode suppresses this error only; the parameter report has no such exception.
  bool compatibility = type_language.gnu_cplusplus_mode;
  if (type_is_abstract_class(result) && has_position(position) && !compatibility)
    diag_with_type_at(ds_error, ec_function_returning_abstract_class, position, result);
}

// For struct { int : 3; int a; } the answer is a. An unnamed field that is no bit-field, such as
// an anonymous union, is still returned.
field_entry* first_initializable_field(field_entry* fields) {
  for (field_entry* field = fields; field; field = field->next) {
    bool unnamed_bit_field = !field->header.name && (field->flags & ff_unnamed_bit_field) &&
                             !(field->flags & ff_takes_initializer);
    if (!unnamed_bit_field) return field;
  }
  return nullptr;
}

attribute_entry* find_attribute_of_kind(uint8_t kind, attribute_entry* list) {
  for (attribute_entry* attribute = list; attribute; attribute = attribute->next)
    if (attribute->kind == kind) return attribute;
  return nullptr;
}

// The answer does not tell a routine from a variable, so the caller must know which to expect.
// Left operands of commas are passed over, and their side effects are left to the caller.
void* entity_of_address_expr(expr_node* expr) {
  while (is_operation(expr, eok_comma)) expr = second_operand(expr);
  switch (expr->kind) {
    case enk_constant: {
      constant_entry* constant = expr->constant;
      // An offset or an implicit conversion means that the constant is no longer simply the
      // routine's address.
      bool plain_routine_address = constant->kind == ck_address && constant->address.address_kind == ak_routine &&
                                   constant->address.offset == 0 && !(constant->flags_a & cfa_implicit_conversion);
      return plain_routine_address ? constant->address.entity : nullptr;
    }
    case enk_routine: return expr->routine;
    case enk_operation: {
      if (expr->operation.op != eok_address_of) return nullptr;
      expr_node* operand = first_operand(expr);
      if (operand->kind == enk_variable) return operand->variable;
      if (operand->kind == enk_routine) return operand->routine;
      return nullptr;
    }
    default: return nullptr;
  }
}

// Pack-start entries only mark where a pack begins and carry no argument, so runs of them are
// skipped. The cursor is left on the entry returned, or null at the end.
template_arg_entry* first_template_arg(template_arg_entry* list, template_arg_entry** cursor) {
  *cursor = list;
  while (*cursor && (*cursor)->kind == tak_pack_start) *cursor = (*cursor)->next;
  return *cursor;
}

template_arg_entry* next_template_arg(template_arg_entry** cursor) {
  // Iteration must stop at the first null answer; advancing once more is an internal error.
  if (!cursor || !*cursor) diag_internal_error("next_template_arg: NULL cursor");
  return first_template_arg((*cursor)->next, cursor);
}

// Only the list entries are new; the values they point to are shared with the source. Pack-start
// entries are copied too, so both lists iterate alike.
template_arg_entry* copy_template_arg_list(template_arg_entry* list) {
  template_arg_entry* head = nullptr;
  template_arg_entry** link = &head;
  for (template_arg_entry* argument = list; argument; argument = argument->next) {
    template_arg_entry* copy = alloc_template_arg(argument->kind);
    *copy = *argument;
    // Cleared because the assignment copied the source's link, which would tie the copy into the
    // original list.
    copy->next = nullptr;
    *link = copy;
    link = &copy->next;
  }
  return head;
}

bool template_arg_contains_param_constant(template_arg_entry* argument, constant_entry* constant) {
  if (argument->kind != tak_nontype) return false;
  auto value = static_cast<constant_entry*>(argument->value[0]);
  if (!value || value->kind != ck_template_param) return false;
  // Without a constant to compare, any template parameter constant is a match.
  if (!constant) return true;
  if (constant->kind != ck_template_param || constant->template_param.kind != tpc_parameter)
    diag_internal_error("template_arg_contains_param_constant: not a template parameter constant");
  return equal_constants(value, constant);
}

bool is_member_of_dependent_class(source_corresp* entity) {
  il_scope* parent = entity->parent_scope;
  if (!parent || parent->kind != 6 || !parent->assoc) return false;
  auto class_type = static_cast<type_entry*>(parent->assoc);
  type_entry* skipped = f_skip_typerefs(class_type);
  return skipped->kind == tk_template_param ||
         (is_class_kind(skipped->kind) && (skipped->class_type.class_flags[1] & cf2_dependent));
}

// Climbs outwards one owner at a time until a namespace or the file scope decides.
bool entity_in_unnamed_namespace(const source_corresp* entity) {
  while (entity) {
    il_scope* parent = entity->parent_scope;
    if (!parent || parent->kind == sk_file) return false;
    if (parent->kind == sk_namespace) {
      // Each enclosing namespace is looked at, so in namespace { namespace N { int x; } } the
      // entity x is found although N has a name.
      for (il_scope* scope = parent; scope && scope->kind == sk_namespace; scope = scope->parent) {
        auto space = static_cast<const namespace_entry*>(scope->assoc);
        if (space && !space->header.name) return true;
      }
      return false;
    }
    // A class member continues from its class, which may itself be local to a routine; an entity
    // with no enclosing routine ends the climb with false.
    if (parent->kind == sk_class)
      entity = &static_cast<const type_entry*>(parent->assoc)->header;
    else
      entity = entity->enclosing_routine ? &entity->enclosing_routine->header : nullptr;
  }
  return false;
}
