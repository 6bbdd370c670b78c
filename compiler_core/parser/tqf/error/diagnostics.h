/* The front end's diagnostics: one issuer behind every message, the fill-in slots that the
   issuing routines set, message groups with their notes, repeat suppression, messages gated by
   MISRA C rules, and the context notes (instantiations, macro expansions, include chains)
   that follow a message. Messages reach the console through the message delivery. */
#pragma once

#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstdint>
#include <string>
#include <vector>

struct symbol_entry;
struct type_entry;

/* Severity codes. A distinct type, so that a severity and a message number cannot trade places
   in a call unnoticed. */
enum diag_severity : int32_t {
  ds_note = 2,
  ds_remark = 3,
  ds_warning = 4,
  ds_discretionary_error = 5, /* an error the user may lower */
  ds_error = 6,
  ds_catastrophe = 7,  /* the compilation stops */
  ds_command_line = 8, /* no source position; the compilation stops */
  ds_internal_error = 9,
};

/* What a call of the issuer is: a message, a group's head, note or close, a context list's
   head or close, or a note without indentation of its own. */
enum diag_kind : int32_t {
  dk_plain = 0,
  dk_group_head = 1,
  dk_group_note = 2,
  dk_group_close = 3,
  dk_context_head = 4,
  dk_context_close = 5,
  dk_unindented_note = 6,
};

/* The fill-ins of the next message; slot n holds fill-in n of its kind. */
struct diag_fill_in_slots {
  const char* strings[3];
  const type_entry* types[3];
  const symbol_entry* symbols[3];
  const source_position* positions[3];
  intptr_t context_entry; /* the scope stack entry a context note names */
};

extern diag_fill_in_slots diag_fill_ins;

/* Settings of the diagnostics, reset by diag_pre_init and changed by the adapter. */
struct diag_settings_record {
  int32_t instantiation_context_limit; /* 10 */
  int32_t repeat_limit;                /* 100 */
  bool context_after_catastrophe;      /* on */
  bool include_chain_notes;            /* off */
  bool use_original_position;          /* off: see issue_diagnostic */
  bool show_may_alias_attribute;       /* for type fill-ins */
  bool typedefs_as_written;            /* for type fill-ins */
};

extern diag_settings_record diag_settings;

/* One instantiation context of the scope stack, innermost first. */
enum diag_context_kind : uint8_t {
  dck_instantiation,
  dck_implicit_generation,
  dck_implicit_definition,
  dck_template_argument_instantiation,
  dck_template_argument_processing,
};

struct diag_context {
  diag_context_kind kind;
  const symbol_entry* symbol;
  source_position position;
  intptr_t entry; /* the scope stack entry */
};

/* One macro expansion a position lies in, outermost first. */
struct diag_macro_expansion {
  const char* macro_name;
  source_position position;
};

/* What the issuer reads of the lexer, the scope stack, template instantiation, the translation
   units and the macro expander, which are built later; each installs its answers when it
   starts. Before the lexer's there is no current token, so messages about it carry no
   position. Without the scope stack's answers there is no scope stack: no repeat suppression
   and no instantiation contexts. Without the others there is no secondary unit and no
   position lies in a macro expansion. */
struct diag_context_hook_table {
  /* Where diagnostics about the current token go; and the line of a sequence number as it was
     written, when the lexer still holds it (false otherwise). */
  const source_position* (*current_token_position)();
  bool (*lexer_source_line)(uint32_t seq, std::string& line);
  /* The number of the innermost scope; whether template instantiation is in progress or the
     innermost scope is an instantiation scope; the instantiation contexts of the stack. */
  int32_t (*innermost_scope_number)();
  bool (*in_instantiation)();
  void (*instantiation_contexts)(std::vector<diag_context>& contexts);
  /* The secondary translation unit being compiled, or null in the primary one. */
  const char* (*secondary_unit_name)();
  /* The expansions the original position of `position` lies in. */
  void (*macro_expansions)(const source_position& position, std::vector<diag_macro_expansion>& expansions);
};

extern diag_context_hook_table diag_context_hooks;

void diag_pre_init();
void diag_one_time_init();
void diag_init_for_compilation();

void clear_diag_fill_ins();

/* Where messages about the current token go (null before the lexer reads one). */
const source_position* diag_token_position();

/* A trial: while a template's declaration is read again with arguments deduced for a call,
   its messages are not issued, and an error means the template is no candidate. A class
   instance made meanwhile is the program's, not the trial's: its messages are issued. */
struct diag_trial_state {
  bool suppressing;
  bool error_seen;
};
diag_trial_state begin_diag_trial();
/* Whether an error came since the trial began; the outer state comes back. */
bool end_diag_trial(diag_trial_state outer);
/* Messages are issued again until `resume_diag_trial`. */
diag_trial_state suspend_diag_trial();
void resume_diag_trial(diag_trial_state outer);

/* The issuer. `rule_index` -1: not gated. Answers non-zero when a console message was pending
   or created. */
int issue_diagnostic(int32_t number, const source_position* position, diag_severity severity, diag_kind kind,
                     int32_t rule_index);

/* Issuing routines: the fill-ins they name, at the position given (`_at`) or at the current
   token; `_if_enabled` ones only while the MISRA C rule of `rule_index` is active. */
int diag_with_string_at(diag_severity severity, int32_t number, const source_position* position, const char* string);
int diag_with_strings_at(diag_severity severity, int32_t number, const source_position* position, const char* string1,
                         const char* string2);
int diag_at(diag_severity severity, int32_t number, const source_position* position);
int diag(diag_severity severity, int32_t number);
int diag_with_type_at(diag_severity severity, int32_t number, const source_position* position, const type_entry* type);
int diag_with_types_at(diag_severity severity, int32_t number, const source_position* position, const type_entry* type1,
                       const type_entry* type2);
int diag_with_type(diag_severity severity, int32_t number, const type_entry* type);
int diag_with_symbol_at(diag_severity severity, int32_t number, const source_position* position,
                        const symbol_entry* symbol);
int diag_with_position_at(diag_severity severity, int32_t number, const source_position* position,
                          const source_position* position2);
int diag_with_symbol_and_position_at(diag_severity severity, int32_t number, const source_position* position,
                                     const symbol_entry* symbol, const source_position* position2);
int diag_with_symbols_at(diag_severity severity, int32_t number, const source_position* position,
                         const symbol_entry* symbol1, const symbol_entry* symbol2);
int diag_with_symbol(diag_severity severity, int32_t number, const symbol_entry* symbol);
int diag_with_symbol_and_type_at(diag_severity severity, int32_t number, const source_position* position,
                                 const symbol_entry* symbol, const type_entry* type);
int diag_with_type_and_string_at(diag_severity severity, int32_t number, const source_position* position,
                                 const type_entry* type, const char* string);
int diag_with_string_and_symbol_at(diag_severity severity, int32_t number, const source_position* position,
                                   const char* string, const symbol_entry* symbol);
int diag_remark_with_string_at(int32_t number, const source_position* position, const char* string);
int diag_remark_at(int32_t number, const source_position* position);
int diag_remark(int32_t number);
int diag_remark_with_type_at(int32_t number, const source_position* position, const type_entry* type);
int diag_remark_with_symbol_at(int32_t number, const source_position* position, const symbol_entry* symbol);
int diag_remark_with_symbol(int32_t number, const symbol_entry* symbol);
int diag_remark_with_string_and_symbol_at(int32_t number, const source_position* position, const char* string,
                                          const symbol_entry* symbol);
int diag_warning_with_string_at(int32_t number, const source_position* position, const char* string);
int diag_warning_with_strings_at(int32_t number, const source_position* position, const char* string1,
                                 const char* string2);
int diag_warning_with_string_and_position_at(int32_t number, const source_position* position, const char* string,
                                             const source_position* position2);
int diag_with_string_and_position_at(diag_severity severity, int32_t number, const source_position* position,
                                     const char* string, const source_position* position2);
int diag_error_with_position_at(int32_t number, const source_position* position, const source_position* position2);
int diag_with_position_and_types_at(diag_severity severity, int32_t number, const source_position* position,
                                    const source_position* position2, const type_entry* type1, const type_entry* type2);
int diag_warning_with_symbol_and_position_at(int32_t number, const source_position* position,
                                             const source_position* position2, const symbol_entry* symbol);
int diag_error_with_symbol_and_position_at(int32_t number, const source_position* position,
                                           const source_position* position2, const symbol_entry* symbol);
int diag_with_symbol_and_position_at_2(diag_severity severity, int32_t number, const source_position* position,
                                       const source_position* position2, const symbol_entry* symbol);
int diag_with_type_at_if_enabled(diag_severity severity, int32_t number, int32_t rule_index,
                                 const source_position* position, const type_entry* type);
int diag_with_types_at_if_enabled(diag_severity severity, int32_t number, int32_t rule_index,
                                  const source_position* position, const type_entry* type1, const type_entry* type2);
int diag_with_string_at_if_enabled(diag_severity severity, int32_t number, int32_t rule_index,
                                   const source_position* position, const char* string);
int diag_with_position_at_if_enabled(diag_severity severity, int32_t number, int32_t rule_index,
                                     const source_position* position, const source_position* position2);
int diag_with_symbol_at_if_enabled(diag_severity severity, int32_t number, int32_t rule_index,
                                   const source_position* position, const symbol_entry* symbol);
int diag_with_position_and_types_at_if_enabled(diag_severity severity, int32_t number, int32_t rule_index,
                                               const source_position* position, const source_position* position2,
                                               const type_entry* type1, const type_entry* type2);
/* As the above, with typedef names shown as written in the type fill-ins. */
int diag_with_position_and_types_at_if_enabled_forced(diag_severity severity, int32_t number, int32_t rule_index,
                                                      const source_position* position, const source_position* position2,
                                                      const type_entry* type1, const type_entry* type2);
int diag_with_types_by_tag_at_if_enabled(diag_severity severity, int32_t number, int32_t rule_index,
                                         const source_position* position, const type_entry* type1,
                                         const type_entry* type2);
int diag_warning_at(int32_t number, const source_position* position);
int diag_warning_with_string(int32_t number, const char* string);
int diag_warning(int32_t number);
int diag_warning_with_type_at(int32_t number, const source_position* position, const type_entry* type);
int diag_warning_with_types_at(int32_t number, const source_position* position, const type_entry* type1,
                               const type_entry* type2);
/* The `_if_taken` routines set the type fill-ins only when the message text has a marker. */
int diag_warning_with_types_if_taken_at(int32_t number, const source_position* position, const type_entry* type1,
                                        const type_entry* type2);
int diag_warning_with_type(int32_t number, const type_entry* type);
int diag_warning_with_symbol_and_type_at(int32_t number, const source_position* position, const symbol_entry* symbol,
                                         const type_entry* type);
int diag_warning_with_symbol_at(int32_t number, const source_position* position, const symbol_entry* symbol);
int diag_warning_with_symbol(int32_t number, const symbol_entry* symbol);
int diag_warning_with_string_and_symbol_at(int32_t number, const source_position* position, const char* string,
                                           const symbol_entry* symbol);
int diag_warning_with_string_and_type_at(int32_t number, const source_position* position, const char* string,
                                         const type_entry* type);
int diag_error_with_string_at(int32_t number, const source_position* position, const char* string);
int diag_error_with_strings_at(int32_t number, const source_position* position, const char* string1,
                               const char* string2);
int diag_error_with_string_and_type_at(int32_t number, const source_position* position, const char* string,
                                       const type_entry* type);
int diag_error_at(int32_t number, const source_position* position);
int diag_error_with_string(int32_t number, const char* string);
int diag_error(int32_t number);
int diag_error_with_type_at(int32_t number, const source_position* position, const type_entry* type);
int diag_error_with_types_at(int32_t number, const source_position* position, const type_entry* type1,
                             const type_entry* type2);
int diag_error_with_types_if_taken_at(int32_t number, const source_position* position, const type_entry* type1,
                                      const type_entry* type2);
int diag_error_with_type(int32_t number, const type_entry* type);
int diag_error_with_string_and_type(int32_t number, const char* string, const type_entry* type);
int diag_with_types_if_taken_at(diag_severity severity, int32_t number, const source_position* position,
                                const type_entry* type1, const type_entry* type2);
int diag_error_with_string_and_symbol_at(int32_t number, const source_position* position, const char* string,
                                         const symbol_entry* symbol);
int diag_error_with_symbol_at(int32_t number, const source_position* position, const symbol_entry* symbol);
int diag_error_with_symbols_at(int32_t number, const source_position* position, const symbol_entry* symbol1,
                               const symbol_entry* symbol2);
int diag_error_with_symbol_and_type_at(int32_t number, const source_position* position, const type_entry* type,
                                       const symbol_entry* symbol);
int diag_error_with_symbol(int32_t number, const symbol_entry* symbol);
/* Skips tokens to the current stop-token set afterwards and answers what the skip answers. */
int diag_error_then_recover(int32_t number);
int diag_discretionary_at(int32_t number, const source_position* position);
/* Issues only when `flag` is clear and strict mode is on. */
int diag_discretionary_at_if_strict(bool flag, const source_position* position, int32_t number);
int diag_if_enabled(diag_severity severity, int32_t number, int32_t rule_index);
int diag_at_if_enabled(diag_severity severity, int32_t number, int32_t rule_index, const source_position* position);

/* Message groups: a head, its notes, and the close that delivers them together. */
int open_diag_group_at(diag_severity severity, int32_t number, const source_position* position);
int open_diag_group_with_type_at(diag_severity severity, int32_t number, const source_position* position,
                                 const type_entry* type);
int open_diag_group_with_strings_at(diag_severity severity, int32_t number, const source_position* position,
                                    const char* string1, const char* string2);
int open_diag_group_error_at(int32_t number, const source_position* position);
int open_diag_group_error_with_string_at(int32_t number, const source_position* position, const char* string);
int open_diag_group_error_with_type_at(int32_t number, const source_position* position, const type_entry* type);
int open_diag_group_error_with_types_at(int32_t number, const source_position* position, const type_entry* type1,
                                        const type_entry* type2);
int open_diag_group_with_symbol_at(diag_severity severity, int32_t number, const source_position* position,
                                   const symbol_entry* symbol);
int open_diag_group_error_with_symbol_at(int32_t number, const source_position* position, const symbol_entry* symbol);
int open_diag_group_error_with_string_and_symbol_at(int32_t number, const source_position* position, const char* string,
                                                    const symbol_entry* symbol);
int open_diag_group_warning_with_symbol_at(int32_t number, const source_position* position, const symbol_entry* symbol);
int diag_warning_with_symbols_at(int32_t number, const source_position* position, const symbol_entry* symbol1,
                                 const symbol_entry* symbol2);
int add_diag_group_note_with_type(int32_t number, const type_entry* type);
int add_diag_group_note_with_string(int32_t number, const char* string);
int add_diag_group_note(int32_t number);
int add_diag_group_note_with_position(int32_t number, const source_position* position);
int add_diag_group_note_with_symbol(int32_t number, const symbol_entry* symbol);
int close_diag_group();
/* A group of severity 8 at the command-line position. */
int command_line_diag_group_with_string(int32_t number, const char* string);
int close_command_line_diag_group();
