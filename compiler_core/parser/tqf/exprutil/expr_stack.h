/* The expression stack: one entry per expression being scanned (a full expression, a
   constant expression, an unevaluated operand, a template argument, a #if expression) saying
   what context it is in, whether errors are reported or only noted, where its temporaries are
   destroyed and what nested expressions inherit; and the error reporting that honours the
   noting-only mode. */
#pragma once

#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/exprutil/operands.h"

#include <cstdint>

enum expr_context_kind : uint8_t {
  ectx_preprocessor = 0,
  ectx_integral_constant = 1,
  ectx_template_argument = 2,
  ectx_constant = 3,
  ectx_evaluated = 4,
  ectx_unevaluated = 5,
};

inline bool is_constant_context_kind(uint8_t kind) { return kind <= ectx_constant; }

struct deferred_destructor_lookup;
struct deferred_expr_record;

struct expr_stack_entry {
  expr_stack_entry* enclosing;
  uint8_t kind;
  pending_symbol_ref* saved_pending_refs;
  uint8_t evaluated;
  uint8_t marks_use;
  uint8_t unevaluated_operand;
  uint8_t implicit_object_made;
  uint8_t type_query;
  uint8_t use_marking_deferred;
  uint8_t in_template_args;
  uint8_t no_call_lookup;
  uint8_t defer_destructor_lookup;
  uint8_t constant_context;
  uint8_t in_skipped_operand;
  uint8_t keep_scope_additions;
  uint8_t in_substitution;
  uint8_t suppress_errors;
  uint8_t error_suppressed;
  uint8_t keep_rescan_info;
  uint8_t in_initializer;
  uint8_t full_inheritance;
  /* An offsetof designator: its arrays are places of the placeholder object, never read. */
  uint8_t offsetof_designator;
  deferred_destructor_lookup* deferred_destructor_lookups;
  int32_t paren_depth;
  object_lifetime* temporaries_lifetime;
  int32_t scope_number;
  dynamic_init* lifetime_init_mark;
  void* saved_scope_list_tail;
  source_position implicit_object_position;
  void* enclosing_lambda;
  deferred_expr_record** deferred_list_tail;
  void* default_rescan_info;
  operand_list* prescanned_operands;
  /* Where the expression collects the closures it numbers itself (a default argument, a
     static data member's initializer); null when its closures are numbered by their scope. */
  void* closure_numbering;
};

/* The entry of the expression being scanned, or null. */
extern expr_stack_entry* expr_stack;

/* The innermost expression is scanned in one of the constant contexts (folding wanted). */
inline bool in_constant_context() { return expr_stack && is_constant_context_kind(expr_stack->kind); }
/* The innermost expression numbers its closures itself. */
inline bool expression_has_closure_numbering() { return expr_stack && expr_stack->closure_numbering; }

/* Settings the expression stack reads. */
struct expr_stack_settings_record {
  /* Rescan information is recorded for template-dependent expressions. */
  bool rescan_recording_enabled;
  /* Full expressions share the enclosing temporaries lifetime instead of pushing their own. */
  bool share_expression_lifetimes;
  /* Access checks are deferred while template arguments are substituted. */
  bool defer_access_checks_in_substitution;
};
extern expr_stack_settings_record expr_stack_settings;

void push_expr_stack_entry(uint8_t kind, expr_stack_entry* entry, bool force_lifetime, bool no_lifetime);
void pop_expr_stack_entry();

/* While it lives, an evaluated full expression of its own on a cleared stack (a statement's
   expression, a declaration's initializer, a condition variable's value, a caught object's
   copy); the enclosing stack is back when it ends (`end`, or at the latest its destructor).
   `force_lifetime`: it gets a temporaries lifetime even where full expressions share the
   enclosing one; `inherit_outer`: it takes over what the outer entry passes on
   (`inherit_from_outer_expr_context`). */
class own_full_expression {
public:
  explicit own_full_expression(bool force_lifetime = false, bool inherit_outer = false);
  ~own_full_expression();
  own_full_expression(const own_full_expression&) = delete;
  own_full_expression& operator=(const own_full_expression&) = delete;
  void end();

private:
  expr_stack_entry* enclosing_;
  expr_stack_entry entry_{};
  bool ended_ = false;
  int exceptions_at_start_;
};
void inherit_expr_context(bool full, const expr_stack_entry* from, expr_stack_entry* to);
/* What a scanner that starts a nested expression on a cleared stack takes over from the outer
   entry: everything when it asked for full inheritance, else the scope-related part when both
   are in the same scope. */
void inherit_from_outer_expr_context(const expr_stack_entry* outer, expr_stack_entry* entry);

/* Records appended to a list that nested entries share. */
struct deferred_expr_record {
  deferred_expr_record* next;
  uint8_t code;
  void* entity;
};
bool deferred_list_kept();
void append_deferred_record(uint8_t code, void* entity, bool in_file_scope);

/* Whether messages are being noted only (the top entry suppresses errors). */
bool expr_errors_suppressed();
/* 1 when not suppressing. Otherwise marks the entry when the message at this severity would
   be an error, and answers 0; callers issue the message themselves on 1. */
int expr_errors_not_suppressed(diag_severity severity, int32_t msg, const source_position* position);
int note_expr_error();
void report_expr_error(int32_t msg, const source_position* position);
void report_expr_diag(int32_t msg, const source_position* position);
void report_expr_diag_with_severity(diag_severity severity, int32_t msg, const source_position* position);
void mark_expr_error_suppressed();
/* Reports at the error position (or notes), then skips to the current stop tokens. */
void report_expr_error_and_recover(int32_t msg);

void report_operand_error(int32_t msg, operand* value);
void report_operand_error_with_symbol(int32_t msg, const symbol_entry* symbol, operand* value);
void report_operand_error_with_types(int32_t msg, const type_entry* type1, const type_entry* type2, operand* value);

bool access_checks_wanted();

/* Where the most recently completed full expression ended. */
extern source_position last_expr_end_position;

/* The module's per-translation-unit variables are registered once, before the first unit. */
void register_expr_stack_variables();
