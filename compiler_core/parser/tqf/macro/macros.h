/* Macros: the record behind a macro symbol with its parameters and encoded replacement, the
   #define directive, definitions made from ready-made text, the rules for redefinitions, and
   the expansion of an invocation found by the scanner. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstddef>
#include <cstdint>
#include <string>

enum macro_flag : uint8_t {
  mf_object_like = 0x01,
  mf_predefined = 0x02, /* may not be redefined or undefined */
  mf_unlisted = 0x04,
  mf_variadic = 0x08,
  mf_from_text = 0x10,
};

/* The macros whose expansion is computed rather than stored. */
enum special_macro_kind : uint8_t {
  smk_none = 0,
  smk_line,
  smk_file,
  smk_base_file,
  smk_extensions,
  smk_defined,
  smk_stdc,
  smk_counter,
  smk_timestamp,
  smk_pragma_operator,
};

struct macro_parameter {
  macro_parameter* next;
  std::string name;
  /* The replacement uses the parameter with its argument macro-expanded first. */
  bool needs_expansion;
};

/* Sections of an encoded replacement: a kind byte and a 24-bit little-endian value, then for
   text that many bytes; a 0 byte ends the replacement. */
enum macro_section_kind : uint8_t {
  msk_end = 0,
  msk_text = 1,
  msk_paste = 2,
  msk_raw_parameter = 3,
  msk_stringize = 4,
  msk_expanded_parameter = 6,
};

struct macro_record : macro_symbol_value {
  uint8_t flags;
  special_macro_kind special;
  macro_parameter* parameters;
  uint32_t parameter_count;
  std::string replacement; /* encoded sections; empty for a special macro */
  source_position position;
};

inline macro_record* macro_of(const symbol_entry* symbol) { return static_cast<macro_record*>(symbol->value.macro); }

/* Reads the pragma that a _Pragma operator has put in place of itself, up to the operator's
   closing ")"; installed by the directive code, which owns the pragma machinery. */
extern void (*read_pragma_operator)(const source_position& operator_position);

/* The macro symbol of a name, or null; the special macros "defined" and "_Pragma" answer null,
   so that #ifdef and the defined operator treat them as undefined. */
symbol_entry* is_macro_name(const char* name, size_t length);
/* The same for a text that must first be a valid identifier (null when it is not). */
symbol_entry* lookup_macro_text(const char* text, size_t length);

/* Where a definition comes from. The target's own macros are definitions like -D options,
   but the rule checks of a user's definitions do not apply to them. */
enum definition_origin : uint8_t { do_directive, do_command_line, do_target };

/* #define with the current token being the directive's name; a definition of another origin
   is read from the option line. */
void define_directive(definition_origin origin);
/* An object-like macro whose replacement is `text` verbatim; a special macro with no text when
   `special` is given. A different existing definition is a catastrophe. */
symbol_entry* define_macro_from_text(const char* name, const char* text, bool predefined, bool unlisted,
                                     special_macro_kind special = smk_none);
/* Removes a macro (#undef or -U). */
void remove_macro(symbol_entry* symbol);

/* The scanner's hook: expands the invocation whose name is the current token. */
uint16_t macro_invocation(symbol_entry* symbol);

/* Per translation unit: no macros expanded yet, the counter at 0. */
void macro_init_for_translation_unit();
