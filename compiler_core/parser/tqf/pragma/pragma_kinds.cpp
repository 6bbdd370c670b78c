/* The pragma kinds: their names, the descriptions registered for a compilation, and the
   registrars through which the target adds pragmas of its own. */
#include "compiler_core/parser/tqf/pragma/pragma.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"

#include <cstring>
#include <string>

pragma_kind_description* pragma_descriptions[pragma_kind_count];
// Head of a list linked through next_kind, with the latest registration first. Kinds flagged
// pf2_unlisted are absent from it.
pragma_kind_description* named_pragma_kinds;
pragma_handler_table pragma_handlers;

const char* pragma_kind_names[pragma_kind_count + 1] = {
    "none", "__printf_args", "__scanf_args", "ARGSUSED", "VARARGS", "NOTREACHED", "instantiate",
    "do_not_instantiate", "can_instantiate", "inline_template", "pack", "weak", "once", "hdrstop", "no_pch",
    "define_type_info", "STDC", "GCC", "diag_suppress", "diag_remark", "diag_warning", "diag_error", "diag_once",
    "diag_default", "function", "type_attribute", "object_attribute", "memory", "language", "warnings",
    "diag_suppress", "diag_remark", "diag_warning", "diag_error", "diag_default", "bitfields", "codeseg",
    "baseaddr", "alignment", "optimize", "location", "dataseg", "constseg", "segment", "section", "vector",
    "required", "message", "error", "inline", "data_alignment", "basic_template_matching", "system_include",
    "important_typedef", "preferred_typedef", "rtmodel", "qvue_support", "module_name", "public_equ",
    "include_alias", "keep_definition", "building_runtime", "early_dynamic_initialization", "exception_neutral",
    "cplusplus_neutral", "unroll", "separate_init_routines", "init_routines_only_for_needed_variables",
    "library_provides", "library_requirement_override", "library_default_requirements", "function_effects",
    "calls", "call_graph_root", "target0", "target1", "target2", "target3", "target4", "target5", "target6",
    "target7", "target8", "target9", "last",
};

/* Handlers of this module, defined with the handlers. */
void language_pragma(pending_pragma* pragma, void*, statement_entry*);
// Shared by kinds 29, 36, 37 and 38 (warnings, codeseg, baseaddr, alignment).
void obsolete_pragma(pending_pragma* pragma, void*, statement_entry*);
void bitfields_pragma(pending_pragma* pragma, void*, statement_entry*);
void message_pragma(pending_pragma* pragma, void*, statement_entry*);
void error_pragma(pending_pragma* pragma, void*, statement_entry*);
void inline_pragma(pending_pragma* pragma, void* entity, statement_entry*);
void typedef_preference_pragma(pending_pragma* pragma, void* entity, statement_entry*);
void runtime_neutral_pragma(pending_pragma* pragma, void*, statement_entry*);
void unroll_pragma(pending_pragma* pragma, void*, statement_entry* statement);
void init_routines_pragma(pending_pragma* pragma, void*, statement_entry*);
void target_expression_pragma(pending_pragma* pragma, void* entity, statement_entry*);

namespace {

/* Handlers owned elsewhere are reached through the table their owners fill. */
#define OWNED_HANDLER(field)                                                         \
  [](pending_pragma* pragma, void* entity, statement_entry* statement) {            \
    if (!pragma_handlers.field) not_built_yet("pragma handler " #field);           \
    pragma_handlers.field(pragma, entity, statement);                                \
  }

// Short names that keep a row on one line. D, S and the F names belong in a row's flags, the G
// names in its flags2; the two bytes are separate sets of bits, so a name in the wrong column
// would set an unrelated flag.
constexpr uint8_t D = pf_for_declarations;
constexpr uint8_t S = pf_for_statements;
constexpr uint8_t F2 = pf_il_entry_at_file_scope;
constexpr uint8_t F3 = pf_make_il_entry;
constexpr uint8_t F4 = pf_keep_text;
constexpr uint8_t F5 = pf_expand_macros;
constexpr uint8_t F6 = pf_lexer_mode;
constexpr uint8_t F7 = pf_fetch_pp_tokens;
constexpr uint8_t G0 = pf2_il_flag;
constexpr uint8_t G1 = pf2_unlisted;
constexpr uint8_t G2 = pf2_registration_bit;
constexpr uint8_t G3 = pf2_operator_allowed;
// This bit lives only in the rows and is removed by register_row, so no pf2 flag used in a row may
// have the value 0x80.
constexpr uint8_t NR = 0x80; /* in a row's flags2: not restricted */

// One row of the registration list. The rows are brace-initialised by position, so the order of
// the fields is part of their meaning. A null handler is allowed, as in the rows for kinds 3 to 5.
struct registration {
  uint8_t kind;
  int32_t binding;
  uint8_t flags;
  uint8_t flags2;
  int32_t severity;
  pragma_handler handler;
};

// Restriction is the default and NR opts out of it. Row 12 has G3 alone and is registered with G3
// and pf2_restricted; row 30 has G3 and NR and is registered with G3 alone.
void register_row(const registration& row) {
  uint8_t flags2 = row.flags2 & uint8_t(~NR);
  if (!(row.flags2 & NR)) flags2 |= pf2_restricted;
  register_pragma_kind(row.kind, row.binding, row.handler, row.flags, flags2, row.severity);
}

/* The first target kind without a description; 0 when all ten are taken. */
uint8_t free_target_kind() {
  // Kinds are handed out in ascending order and are not given back until the table is reset, so
  // the order of the target's registrations fixes their numbers.
  for (uint8_t kind = first_target_pragma_kind; kind < pragma_kind_count; ++kind)
    if (!pragma_descriptions[kind]) return kind;
  // Zero can mean failure because it is the kind named "none", which lies outside the target
  // range.
  return 0;
}

// The names table holds bare pointers, so the name is copied and the entry does not depend on how
// long the caller's string lives.
void name_target_kind(uint8_t kind, const char* name) {
  char* copy = new char[std::strlen(name) + 1];
  std::strcpy(copy, name);
  pragma_kind_names[kind] = copy;
}

}  // namespace

pragma_kind_description* register_pragma_kind(uint8_t kind, int32_t binding, pragma_handler handler, uint8_t flags,
                                              uint8_t flags2, int32_t reject_severity) {
  // The range test relies on pb_next_construct being the lowest binding and
  // pb_preprocessor_immediate the highest.
  if (binding < pb_next_construct || binding > pb_preprocessor_immediate)
    diag_internal_error("add_pragma_kind_description: bad binding kind");
  if (pragma_descriptions[kind]) diag_internal_error("add_pragma_kind_description: duplicate pragma kind");
  if (binding == pb_next_construct && !(flags & (pf_for_declarations | pf_for_statements)))
    assertion_failed("add_pragma_kind_description:", "bad next_construct binding");
  if ((flags & pf_fetch_pp_tokens) && (flags & pf_lexer_mode))
    assertion_failed("add_pragma_kind_description:", "flags not valid when fetching pp-tokens");
  if (binding == pb_preprocessor_immediate && !(flags & pf_fetch_pp_tokens))
    assertion_failed("add_pragma_kind_description:", "preproc_immediate pragmas must use fetch_pp_tokens");
  auto* description = new pragma_kind_description{nullptr, kind, binding, handler, flags, flags2, reject_severity, false};
  pragma_descriptions[kind] = description;
  if (!(flags2 & pf2_unlisted)) {
    description->next_kind = named_pragma_kinds;
    named_pragma_kinds = description;
  }
  return description;
}

void add_pragma_kind_description() {
  // The reset comes first because register_pragma_kind treats an occupied slot as a duplicate,
  // which would stop a second compilation at its first row.
  for (pragma_kind_description*& description : pragma_descriptions) description = nullptr;
  named_pragma_kinds = nullptr;
  const bool cplusplus = cplusplus_mode();
  // The columns are kind, binding, flags, flags2, severity and handler. Rows with binding 1 carry
  // D or S, and those with binding 5 carry F7 without F6, in keeping with the checks in
  // register_pragma_kind. The order of the rows matters only for named_pragma_kinds, which ends up
  // reversed.
  const registration rows[] = {
      {1, 1, D, G3, 4, OWNED_HANDLER(format_arguments)},
      {2, 1, D, G3, 4, OWNED_HANDLER(format_arguments)},
      {3, 1, D, G1 | G3, 2, nullptr},
      {4, 1, D, G1 | G3, 2, nullptr},
      {5, 1, S, G1 | G3, 2, nullptr},
      {11, 2, F3 | F4, G3, 6, OWNED_HANDLER(weak)},
      {12, 5, F4 | F7, G3, 2, OWNED_HANDLER(once)},
      {13, 5, F4 | F7, 0, 2, OWNED_HANDLER(header_stop)},
      {14, 5, F4 | F7, 0, 2, OWNED_HANDLER(header_stop)},
      {24, 3, F2 | F5 | F6, G0 | G3, 4, OWNED_HANDLER(function_and_memory)},
      {27, 3, F2 | F5 | F6, G0 | G3, 4, OWNED_HANDLER(function_and_memory)},
      {25, 1, D | F5 | F6, G0 | G3, 4, nullptr},
      {26, 1, D | F5 | F6, G0 | G3, 4, nullptr},
      {28, 5, F4 | F7, G3, 2, language_pragma},
      {29, 3, F2 | F5, G0 | G3, 4, obsolete_pragma},
      {36, 3, F2 | F5, G0 | G3, 4, obsolete_pragma},
      {37, 3, F2 | F5, G0 | G3, 4, obsolete_pragma},
      {38, 3, F2 | F5, G0 | G3, 4, obsolete_pragma},
      {30, 5, F4 | F7, G3 | NR, 2, OWNED_HANDLER(diagnostic_control)},
      {31, 5, F4 | F7, G3 | NR, 2, OWNED_HANDLER(diagnostic_control)},
      {32, 5, F4 | F7, G3 | NR, 2, OWNED_HANDLER(diagnostic_control)},
      {33, 5, F4 | F7, G3 | NR, 2, OWNED_HANDLER(diagnostic_control)},
      {34, 5, F4 | F7, G3 | NR, 2, OWNED_HANDLER(diagnostic_control)},
      {35, 3, F2 | F5 | F6, G0 | G3, 4, bitfields_pragma},
      {39, 1, D | F4, G0 | G3, 4, nullptr},
      {40, 1, D | F5 | F6, G0 | G3, 4, nullptr},
      {45, 1, D | F5 | F6, G0 | G3, 4, nullptr},
      {46, 1, D | F5 | F6, G0 | G3, 4, nullptr},
      {50, 1, D | F5 | F6, G0 | G3, 4, nullptr},
      {51, 1, D | F5 | F6, G0 | G3, 4, nullptr},
      {41, 3, F2 | F5 | F6, G0 | G3, 4, OWNED_HANDLER(target_adapter)},
      {42, 3, F2 | F5 | F6, G0 | G3, 4, OWNED_HANDLER(target_adapter)},
      {43, 3, F2 | F5 | F6, G0 | G3, 4, OWNED_HANDLER(target_adapter)},
      {44, 3, F2 | F5 | F6, G0 | G3, 4, OWNED_HANDLER(target_adapter)},
      {55, 3, F2 | F5 | F6, G0 | G3, 4, OWNED_HANDLER(target_adapter)},
      {56, 3, F2 | F5 | F6, G0 | G3, 4, OWNED_HANDLER(target_adapter)},
      {57, 3, F2 | F5 | F6, G0 | G3, 4, OWNED_HANDLER(target_adapter)},
      {58, 3, F2 | F5 | F6, G0 | G3, 4, OWNED_HANDLER(target_adapter)},
      {60, 3, F2 | F5 | F6, G0 | G3, 4, OWNED_HANDLER(target_adapter)},
      {62, 3, F2 | F5 | F6, G0 | G3, 4, OWNED_HANDLER(target_adapter)},
      {47, 3, F2 | F5 | F6, G0 | G3 | NR, 4, message_pragma},
      {48, 3, F2 | F5 | F6, G0 | G3 | NR, 4, error_pragma},
      {61, 3, F2 | F5 | F6, G0 | G3 | NR, 4, OWNED_HANDLER(runtime_building)},
      {49, 1, D | F5 | F6, G0 | G3, 4, inline_pragma},
      {52, 5, F4 | F7, G3 | NR, 2, OWNED_HANDLER(include_handling)},
      {59, 5, F4 | F7, G3 | NR, 2, OWNED_HANDLER(include_handling)},
      {53, 1, D | F5 | F6, G0 | G3, 4, typedef_preference_pragma},
      {54, 1, D | F5 | F6, G0 | G3, 4, typedef_preference_pragma},
      {63, 3, F2 | F5 | F6, G0 | G3, 4, runtime_neutral_pragma},
      {64, 3, F2 | F5 | F6, G0 | G3, 4, runtime_neutral_pragma},
      {66, 3, F2 | F5 | F6, G0 | G3, 4, init_routines_pragma},
      {67, 3, F2 | F5 | F6, G0 | G3, 4, init_routines_pragma},
      {65, 1, S | F5 | F6, G0 | G3, 4, unroll_pragma},
      {72, 1, S | F5 | F6, G0 | G3, 4, OWNED_HANDLER(call_list)},
      {68, 1, D | F5, G0 | G3, 4, OWNED_HANDLER(library)},
      {69, 1, D | S | F5 | F6, G0 | G3, 4, OWNED_HANDLER(library)},
      {70, 1, D | F5 | F6, G0 | G3, 4, OWNED_HANDLER(library)},
      {71, 1, D | F5 | F6, G0 | G3, 4, OWNED_HANDLER(library)},
      {73, 1, D | F5 | F6, G0 | G3, 4, OWNED_HANDLER(library)},
  };
  for (const registration& row : rows) register_row(row);
  if (cplusplus) {
    for (uint8_t kind : {6, 7, 8}) register_row({kind, 2, F5 | F6, G3, 6, OWNED_HANDLER(instantiation)});
    register_row({15, 1, D | F4, G0 | G3, 6, OWNED_HANDLER(type_information)});
  }
  // Without the setting, kind 10 has no description at all, which is different from having one
  // whose handler does nothing.
  if (pragma_settings.pack_pragma_enabled) register_row({10, 2, F5, G3, 6, OWNED_HANDLER(pack)});
  if (c99_mode) register_row({16, 2, 0, G2 | G3, 6, OWNED_HANDLER(stdc)});
  if ((type_language.gnu_c_mode || type_language.gnu_cplusplus_mode) && type_language.gnu_version >= 40200)
    register_row({17, 2, 0, G2 | G3, 6, OWNED_HANDLER(gcc)});
}

bool register_target_object_pragma(const char* name, bool restricted, bool takes_expressions, bool expression_list) {
  uint8_t kind = free_target_kind();
  if (!kind) return false;
  uint8_t flags = pf_for_declarations | (takes_expressions ? pf_expand_macros | pf_lexer_mode : pf_make_il_entry | pf_keep_text);
  uint8_t flags2 = uint8_t(pf2_il_flag | pf2_operator_allowed | (restricted ? pf2_restricted : 0));
  pragma_handler handler = takes_expressions ? target_expression_pragma : nullptr;
  pragma_kind_description* description = register_pragma_kind(kind, pb_next_construct, handler, flags, flags2, 4);
  // register_pragma_kind has no parameter for this, so it is set on the finished description.
  description->expression_list = expression_list;
  name_target_kind(kind, name);
  return true;
}

bool register_target_immediate_pragma(const char* name, bool restricted) {
  uint8_t kind = free_target_kind();
  if (!kind) return false;
  uint8_t flags2 = uint8_t(pf2_il_flag | pf2_operator_allowed | (restricted ? pf2_restricted : 0));
  register_pragma_kind(kind, pb_at_directive, OWNED_HANDLER(target_immediate), pf_il_entry_at_file_scope | pf_keep_text,
                       flags2, 4);
  name_target_kind(kind, name);
  return true;
}
