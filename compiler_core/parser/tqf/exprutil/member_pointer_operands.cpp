/* The address of a member named without an object ("&C::m", "&C::f"): a pointer-to-member
   constant of the member's own class. */
#include "compiler_core/parser/tqf/exprutil/member_pointer_operands.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* Only "&C::m" is the standard form; "&m", "&(C::m)" and a member function named without "&"
   are 504, which the cfront modes accept silently. */
void check_member_address_form(bool qualified, bool plain_name, const source_position& position) {
  if (qualified && plain_name) return;
  // Silence needs cfront mode with both strict mode and GNU C++ off; any other combination goes on
  // to pick a severity.
  if (!strict_mode && scope_language.cfront_mode && !type_language.gnu_cplusplus_mode) return;
  diag_severity severity = strict_mode ? strict_severity_or(ds_discretionary_error) : ds_discretionary_error;
  // A severity of remark or lower reports nothing, so the form can also pass quietly in strict
  // mode if that is what strict_severity_or yields.
  if (severity > ds_remark) diag_at(severity, ec_nonstd_member_function_address, &position);
}

}  // namespace

// The problems are reported in the order form, access, member kind, and only a reference member
// ends the work early. `result` may be the operand the arguments came from, so `start` and `end`
// must not refer into it: it is overwritten before they are read for the last time.
void make_ptr_to_member_constant_operand(symbol_entry* symbol, type_entry* naming_class, const source_position& start,
                                         const source_position& end, bool qualified, bool plain_name,
                                         operand* result) {
  // The kind and the entity come from the unwrapped symbol, while the access check below is given
  // the symbol as it was named.
  symbol_entry* member = unwrapped_symbol(symbol);
  check_member_address_form(qualified, plain_name, start);
  // A protected member's pointer is taken through the class of the code taking it (or one derived
  // from it), as an object of that class would have to be.
  if (naming_class && !scope_language.cfront_mode)
    check_protected_member_access(symbol, naming_class, &start, naming_class, nullptr);
  constant_entry constant{};
  if (member->kind == sk_field) {
    auto* field = static_cast<field_entry*>(member->value.field);
    if (type_is_reference(field->type)) {
      diag_with_type_at(ds_error, ec_bad_member_type_in_ptr_to_member, &start, field->type);
      make_error_operand(result);
      return;
    }
    if (field->flags & ff_bit_field) diag_at(ds_error, ec_address_of_bit_field, &start);
    make_ptr_to_member_constant(&constant, field);
  } else if (member->kind == sk_member_function) {
    routine_entry* routine = member->value.routine;
    // A virtual function is not marked, because a call through the pointer picks the function from
    // the object's dynamic type. With no expression stack, or one that does not mark uses, nothing
    // is marked either.
    if (expr_stack && expr_stack->marks_use && !(routine->member_flags & rmf_virtual)) mark_routine_used(routine);
    make_ptr_to_member_constant(&constant, routine);
  } else {
    diag_internal_error("make_ptr_to_member_constant_operand: bad kind");
  }
  make_constant_operand(&constant, result);
  result->start_position = start;
  result->end_position = end;
}

// Works in place: the operand is saved, the constant is built over it, and then the context and
// the pending references are put back from the saved copy.
void make_member_pointer_operand(operand* value, const source_position* address_position) {
  if (value->kind != opk_member) assertion_failed("make_member_pointer_operand:", "not a member");
  operand copy = *value;
  // Without a written "&" this is false even for a qualified name, so a bare "C::f" reaches the
  // form check as qualified but not plain and counts as nonstandard.
  bool plain_name = address_position && (value->state_flags & sf_plain_name);
  // Bound to the copy rather than to `value`, which is rewritten while `start` is still in use.
  const source_position& start = address_position ? *address_position : copy.start_position;
  type_entry* naming_class = (copy.state_flags & sf_skip_protected_check) ? nullptr : copy.selected_member_class;
  make_ptr_to_member_constant_operand(copy.designated_symbol, naming_class, start, copy.end_position,
                                      copy.state_flags & sf_qualified_name, plain_name, value);
  copy_operand_context(value, &copy);
  // Cleared after the context is copied, so the bit ends up off whatever the copy brought over;
  // the operand is now a constant and no longer a name.
  value->state_flags &= uint8_t(~sf_plain_name);
  // Head and tail move together, as the list is appended to through its tail; the kind is changed
  // only once the list hangs on the new operand.
  value->pending_refs = copy.pending_refs;
  value->pending_refs_tail = copy.pending_refs_tail;
  set_pending_refs_kind(value->pending_refs, prk_address_taken);
}
