/* Pragma binding: the kinds of pragma with their descriptions, the records of pragmas seen but
   not yet acted on, and the rules that move a pragma from the token it precedes to the
   construct or scope it binds to, run its handler, record it in the IL, or reject it. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/lexical/token_cache.h"

#include <cstdint>

enum pragma_binding : int32_t {
  pb_next_construct = 1,
  pb_at_token = 2,
  pb_at_directive = 3,
  pb_scope = 4,
  pb_preprocessor_immediate = 5,
};

enum pragma_flag : uint8_t {
  pf_for_declarations = 0x01,
  pf_for_statements = 0x02,
  pf_il_entry_at_file_scope = 0x04,
  pf_make_il_entry = 0x08,
  pf_keep_text = 0x10,
  pf_expand_macros = 0x20,
  pf_lexer_mode = 0x40,
  pf_fetch_pp_tokens = 0x80,
};

enum pragma_flag2 : uint8_t {
  pf2_il_flag = 0x01,
  pf2_unlisted = 0x02,
  pf2_registration_bit = 0x04,
  pf2_operator_allowed = 0x08,
  pf2_collect_flag = 0x10,
  pf2_restricted = 0x20,
};

struct pending_pragma;
struct statement_entry;

/* A handler of bindings 2, 3 and 5 gets the pragma; of binding 1 also the entity or
   statement it binds to. */
using pragma_handler = void (*)(pending_pragma* pragma, void* entity, statement_entry* statement);

struct pragma_kind_description {
  pragma_kind_description* next_kind; /* in the list of kinds recognised by name */
  uint8_t kind;
  int32_t binding;
  pragma_handler handler;
  uint8_t flags;
  uint8_t flags2;
  int32_t reject_severity; /* 2: a misplaced pragma is dropped silently */
  /* A target object pragma that takes a comma-separated list of expressions. */
  bool expression_list;
};

inline constexpr int pragma_kind_count = 84;
/* The kinds of the lint comments (and pragmas) "ARGSUSED", "VARARGS n" and "NOTREACHED". */
inline constexpr uint8_t pragma_argsused = 3;
inline constexpr uint8_t pragma_varargs = 4;
inline constexpr uint8_t pragma_notreached = 5;
inline constexpr uint8_t first_target_pragma_kind = 74;

enum pending_pragma_flag : uint8_t {
  ppf_owns_tokens = 0x01,
  ppf_from_operator = 0x02,
  ppf_done_at_directive = 0x04,
};

struct pending_pragma {
  pending_pragma* next;
  pragma_kind_description* description;
  token_cache tokens;
  source_position position;
  source_position end_position;
  uint8_t flags;
  const char* text;
  struct pragma_entry* il_entry;
  int32_t varargs_count;
};

/* The descriptions by kind, the names by kind, and the kinds recognised by name (newest
   registration first). */
extern pragma_kind_description* pragma_descriptions[pragma_kind_count];
extern const char* pragma_kind_names[pragma_kind_count + 1];
extern pragma_kind_description* named_pragma_kinds;

/* The handlers of other parts of the front end and of the target adapter, installed by them. */
struct pragma_handler_table {
  pragma_handler format_arguments, instantiation, pack, weak, once, header_stop, type_information, stdc, gcc,
      function_and_memory, diagnostic_control, include_handling, target_adapter, runtime_building, library,
      call_list;
  /* The target's own immediate pragmas. */
  pragma_handler target_immediate;
  /* Shows the text of a message pragma. */
  void (*print_message)(const char* text);
  /* The expression scanner, for the pragmas whose arguments are constant expressions. */
  void (*scan_integral_constant_expression)(struct constant_entry* constant);
  void (*scan_constant_expression)(struct constant_entry* constant);
  /* The target's answer whether the runtime model allows the pragma (noting that it was seen). */
  bool (*exception_neutral_allowed)();
  bool (*cplusplus_neutral_allowed)();
};
extern pragma_handler_table pragma_handlers;

/* The front-end settings the handlers of this module change, with their command-line values. */
struct pragma_settings_record {
  bool restrict_recognition;
  bool pack_pragma_enabled;
  bool bitfield_disjoint_types;
  bool bitfield_reversed_order;
  bool target_default_reversed_order;
  bool target_allows_joined_types;
  uint8_t target_default_bitfield_style;
  bool migration_preprocessor_extensions;
  bool command_line_migration_extensions;
  int32_t command_line_extension_mode;
  bool command_line_strict_mode;
  bool separate_init_routines;
  bool init_routines_only_for_needed_variables;
};
extern pragma_settings_record pragma_settings;

/* Registration, once per compilation before the first source line. */
void add_pragma_kind_description();
pragma_kind_description* register_pragma_kind(uint8_t kind, int32_t binding, pragma_handler handler, uint8_t flags,
                                              uint8_t flags2, int32_t reject_severity);
bool register_target_object_pragma(const char* name, bool restricted, bool takes_expressions, bool expression_list);
bool register_target_immediate_pragma(const char* name, bool restricted);

pending_pragma* alloc_pending_pragma(pragma_kind_description* description);
pending_pragma* copy_pending_pragma(const pending_pragma* pragma);
pending_pragma* copy_pragma_list(const pending_pragma* list);
void free_pending_pragma(pending_pragma* pragma);
void free_pragma_list(pending_pragma* list);

/* The pragmas seen since the last token was taken up, in source order. */
extern pending_pragma* curr_token_pragmas;
void queue_curr_token_pragma(pending_pragma* pragma);
void queue_comment_pragma(uint8_t kind, const source_position& position, int32_t varargs_count);

void process_curr_token_pragmas();
void process_directive_pragmas();
bool select_curr_construct_pragmas(bool append);
void process_bound_pragmas(void* entity, statement_entry* statement);
/* The pragmas bound to a routine's declaration; a definition counts for the default
   "#pragma optimize" first. */
void process_routine_pragmas(symbol_entry* routine, bool definition);
/* The same without message 609 for pragmas that have neither handler nor IL entry. */
void process_bound_pragmas_quietly(void* entity, statement_entry* statement);
void reject_pending_pragmas();
void discard_curr_construct_pragmas();
pending_pragma* take_curr_construct_pragmas();
/* Hands a taken list to the top scope entry, whose own list must be empty. */
void give_curr_construct_pragmas(pending_pragma* list);
void reactivate_curr_construct_pragmas(const pending_pragma* list);
pending_pragma* take_scope_pragmas_of_kind(uint8_t kind, void* entity, void* extra, bool this_scope_only,
                                           pragma_kind_description** description);
void create_il_entry_for_pragma(pending_pragma* pragma, void* entity, statement_entry* statement);
void diag_pragma_needs_definition(const source_position* position, uint8_t kind);

/* The rescan of a pragma's tokens by its handler, in a pragma scope. */
void begin_rescan_of_pragma_tokens(pending_pragma* pragma);
void end_rescan_of_pragma_tokens(bool quiet);

/* Bit-field layout styles: 0 disjoint types, 1 reversed, 2 joined types. */
void zrn_set_bitfield_layout_style(int32_t style);

/* The open "#pragma language=save", reported at the end of a file. */
void check_open_language_save();

/* Fresh pending lists and handlers; then, with the kinds registered, the whole setup of a
   compilation. */
void pragma_init_for_compilation();
void pragma_kinds_init_for_compilation();
void pragma_handlers_init_for_compilation();

/* The states of the standard C pragmas: 1 OFF, 2 ON, 3 DEFAULT. */
enum stdc_pragma_value : uint8_t { stdc_off = 1, stdc_on = 2, stdc_default = 3 };
struct stdc_pragma_state_record {
  uint8_t fp_contract;
  uint8_t fenv_access;
  uint8_t cx_limited_range;
};
extern stdc_pragma_state_record stdc_pragma_states;

/* Takes up one "#pragma STDC" from its cached tokens. */
void stdc_pragma(pending_pragma* pragma);
/* Takes up the STDC pragmas waiting at the current token (at a declaration or block start);
   the other pragmas stay queued in order. */
void process_pending_stdc_pragmas();
void stdc_pragmas_init_for_compilation();
