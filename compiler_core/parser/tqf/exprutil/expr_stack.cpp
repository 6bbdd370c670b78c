/* The expression stack: pushing and popping entries, what nested entries inherit, the
   deferred-record list they share, and error reporting that only notes errors while the top
   entry suppresses them. */
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/fe_message_delivery.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"

#include <exception>

expr_stack_entry* expr_stack;
expr_stack_settings_record expr_stack_settings;
source_position last_expr_end_position;

namespace {

scope_stack_entry* current_scope_entry() {
  return curr_scope_depth >= 0 && scope_stack ? &scope_stack[curr_scope_depth] : nullptr;
}

}  // namespace

// The caller owns entry, usually as a local or member, and it must stay alive until
// pop_expr_stack_entry unlinks it. Whatever it held before is wiped, so fields the caller wants to
// set have to be set after this call.
void push_expr_stack_entry(uint8_t kind, expr_stack_entry* entry, bool force_lifetime, bool no_lifetime) {
  expr_stack_entry* enclosing = expr_stack;
  *entry = {};
  entry->enclosing = enclosing;
  entry->kind = kind;
  // The outer expression's pending references are set aside and the list starts empty, so that the
  // flush in pop_expr_stack_entry touches just what this expression left before the outer list is
  // put back.
  entry->saved_pending_refs = pending_symbol_refs;
  pending_symbol_refs = nullptr;
  entry->evaluated = 1;
  entry->marks_use = 1;
  scope_stack_entry* scope = current_scope_entry();
  // Computed before the inheritance step, which merges into this flag with an or and so cannot
  // clear it.
  entry->keep_rescan_info = expr_stack_settings.rescan_recording_enabled && kind != ectx_preprocessor && scope &&
                            (scope->flags[2] & sf2_template_body_context);
  entry->scope_number = scope ? scope->number : -1;
  entry->implicit_object_position = null_source_position;
  // Inheritance has to come before the tests on kind below, because they override what it copies.
  // A template argument nested in an unevaluated operand first inherits evaluated 0 and is then
  // set back to 1, while a nested ectx_evaluated entry keeps the inherited 0.
  if (enclosing) inherit_expr_context(true, enclosing, entry);
  expr_stack = entry;
  if (is_constant_context_kind(kind)) {
    entry->constant_context = 1;
    entry->evaluated = 1;
    entry->marks_use = 1;
  } else if (kind == ectx_unevaluated) {
    entry->evaluated = 0;
    entry->marks_use = 0;
    entry->unevaluated_operand = 1;
  }
  // Just the outermost entry deals with lifetimes. With sharing off, or with force_lifetime, kinds
  // above ectx_constant get a lifetime of their own, which the pop ends; otherwise the current
  // lifetime's destructions are remembered as a mark. A constant kind takes the mark even when
  // force_lifetime is set.
  if (cplusplus_mode() && !no_lifetime && !enclosing) {
    if ((!expr_stack_settings.share_expression_lifetimes || force_lifetime) && kind > ectx_constant)
      entry->temporaries_lifetime = push_object_lifetime(0, nullptr, olk_expr_temporary);
    else
      entry->lifetime_init_mark = curr_object_lifetime ? curr_object_lifetime->destructions : nullptr;
  }
}

void inherit_expr_context(bool full, const expr_stack_entry* from, expr_stack_entry* to) {
  if (!from) assertion_failed("inherit_expr_context:", "no source entry");
  // These three pass even in a partial inheritance. The list tail has to travel along, since an
  // entry without one drops the records appended under it.
  to->use_marking_deferred = from->use_marking_deferred;
  to->enclosing_lambda = from->enclosing_lambda;
  to->deferred_list_tail = from->deferred_list_tail;
  if (!full) return;
  to->evaluated = from->evaluated;
  to->marks_use = from->marks_use;
  to->type_query = from->type_query;
  to->in_skipped_operand = from->in_skipped_operand;
  // From here on the flags are merged, not assigned: a flag already set in the target survives an
  // outer entry where it is clear.
  to->in_substitution |= from->in_substitution;
  to->suppress_errors |= from->suppress_errors;
  to->keep_rescan_info |= from->keep_rescan_info;
  to->in_initializer |= from->in_initializer;
}

void inherit_from_outer_expr_context(const expr_stack_entry* outer, expr_stack_entry* entry) {
  if (!outer) return;
  if (outer->full_inheritance) inherit_expr_context(true, outer, entry);
  else if (outer->scope_number == entry->scope_number) inherit_expr_context(false, outer, entry);
}

own_full_expression::own_full_expression(bool force_lifetime, bool inherit_outer)
    : enclosing_(expr_stack), exceptions_at_start_(std::uncaught_exceptions()) {
  // With the stack cleared, the push sees no enclosing entry and treats this one as outermost,
  // which is what lets it set up a lifetime or a mark. For the same reason nothing is inherited
  // unless the step below asks for it.
  expr_stack = nullptr;
  push_expr_stack_entry(ectx_evaluated, &entry_, force_lifetime, false);
  if (inherit_outer) inherit_from_outer_expr_context(enclosing_, &entry_);
}

own_full_expression::~own_full_expression() {
  // A compilation that stops inside the expression unwinds through here: what is being scanned
  // goes with it, and a nested scan may have left the stack cleared, where a pop would only
  // stop the run a second time.
  if (std::uncaught_exceptions() > exceptions_at_start_) {
    expr_stack = enclosing_;
    return;
  }
  end();
}

void own_full_expression::end() {
  // An explicit end followed by the destructor must pop once; a second pop would take an entry
  // that is not this object's.
  if (ended_) return;
  ended_ = true;
  pop_expr_stack_entry();
  expr_stack = enclosing_;
}

void pop_expr_stack_entry() {
  expr_stack_entry* entry = expr_stack;
  if (!entry) assertion_failed("pop_expr_stack_entry:", "empty expression stack");
  if (entry->temporaries_lifetime) pop_object_lifetime();
  flush_pending_symbol_refs();
  pending_symbol_refs = entry->saved_pending_refs;
  entry->keep_scope_additions = 0;
  if (expr_stack_entry* enclosing = entry->enclosing) {
    // Records appended by the nested entry moved its copy of the tail. Without handing it back,
    // the enclosing entry's next append would overwrite the link to those records and lose them.
    enclosing->deferred_list_tail = entry->deferred_list_tail;
    // A noted error spreads outward one level at a time, and stops at an enclosing entry that is
    // not in a substitution.
    if (entry->error_suppressed && enclosing->in_substitution) enclosing->error_suppressed = 1;
  }
  expr_stack = entry->enclosing;
}

bool deferred_list_kept() { return expr_stack && expr_stack->deferred_list_tail; }

// The tail is the address of the link to fill next, either the list's head or the last record's
// next field, so the first and later records are appended alike. Without a list the record is
// silently dropped.
void append_deferred_record(uint8_t code, void* entity, bool in_file_scope) {
  if (!deferred_list_kept()) return;
  auto* record = static_cast<deferred_expr_record*>(in_file_scope ? alloc_file_scope_il(sizeof(deferred_expr_record))
                                                                  : alloc_il(sizeof(deferred_expr_record)));
  record->next = nullptr;
  record->code = code;
  record->entity = entity;
  *expr_stack->deferred_list_tail = record;
  expr_stack->deferred_list_tail = &record->next;
}

bool expr_errors_suppressed() { return expr_stack && expr_stack->suppress_errors; }

int expr_errors_not_suppressed(diag_severity severity, int32_t msg, const source_position* position) {
  if (!expr_errors_suppressed()) return 1;
  if (forward_fe_message(uint32_t(msg), severity, position)) expr_stack->error_suppressed = 1;
  return 0;
}

int note_expr_error() {
  if (!expr_errors_suppressed()) return 1;
  expr_stack->error_suppressed = 1;
  return 0;
}

void report_expr_error(int32_t msg, const source_position* position) {
  if (note_expr_error()) diag_at(ds_error, msg, position);
}

void report_expr_diag_with_severity(diag_severity severity, int32_t msg, const source_position* position) {
  if (expr_errors_not_suppressed(severity, msg, position)) diag_at(severity, msg, position);
}

void report_expr_diag(int32_t msg, const source_position* position) {
  report_expr_diag_with_severity(ds_warning, msg, position);
}

// Calling this while errors are reported is an internal failure. The folding helpers meet the
// condition because they receive a noted message just when the top entry suppresses errors.
void mark_expr_error_suppressed() {
  if (!expr_errors_suppressed()) assertion_failed("mark_expr_error_suppressed:", "errors are not suppressed");
  expr_stack->error_suppressed = 1;
}

void report_expr_error_and_recover(int32_t msg) {
  report_expr_error(msg, &curr_token.diagnostic);
  skip_to_stop_tokens_after_error();
}

// The operand becomes an error operand whether the message was issued or merely noted, so callers
// continue in the same way in both modes.
void report_operand_error(int32_t msg, operand* value) {
  report_expr_error(msg, &value->start_position);
  operand_to_error(value);
}

void report_operand_error_with_symbol(int32_t msg, const symbol_entry* symbol, operand* value) {
  if (note_expr_error()) diag_with_symbol_at(ds_error, msg, &value->start_position, symbol);
  operand_to_error(value);
}

void report_operand_error_with_types(int32_t msg, const type_entry* type1, const type_entry* type2, operand* value) {
  if (note_expr_error()) diag_with_types_at(ds_error, msg, &value->start_position, type1, type2);
  operand_to_error(value);
}

bool access_checks_wanted() {
  scope_stack_entry* scope = current_scope_entry();
  /* Template definitions are checked when they are instantiated. */
  if (scope && (scope->flags[2] & sf2_template_definition_context)) return false;
  return !(expr_stack && expr_stack->in_substitution && expr_stack_settings.defer_access_checks_in_substitution);
}

void register_expr_stack_variables() { f_register_trans_unit_variable(&expr_stack, sizeof expr_stack, 0); }
