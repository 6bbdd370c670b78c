/* Declaration specifiers: `decl_specifiers` reads the storage classes, function specifiers,
   qualifiers, type keywords, type names, tags and the target's extended keywords that open a
   declaration into a `decl_parse_state`, and builds the specifier type when they end. The
   caller options say which specifiers the context accepts. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

/* Caller options of `decl_specifiers`. */
enum decl_spec_option : uint32_t {
  dso_storage_allowed = 0x1,
  dso_types_allowed = 0x2,
  dso_member = 0x4,
  dso_parameter = 0x8,
  dso_may_be_empty = 0x10,
  dso_inline_allowed = 0x20,
  dso_type_required = 0x40,
  dso_definition_allowed = 0x80,
  dso_template = 0x200,
  dso_qualifiers_only = 0x400,
  dso_stop_after_definition = 0x800,
  dso_parameter_typedef = 0x1000,
  dso_typedef_only = 0x4000,
  dso_storage_tolerated = 0x8000,
  dso_explicit_instantiation = 0x10000,
  dso_explicit_specialization = 0x20000,
  dso_after_extension = 0x40000,
  dso_type_name = 0x80000,
  dso_secondary = 0x100000,
  dso_gnu_attributes = 0x400000,
  dso_no_definition = 0x1000000,
  dso_cpp0x_attributes = 0x8000000,
  dso_attributes_only = 0x10000000,
};

/* The specifiers read the record's own context bits: dc1_cpp0x_features or
   dc3_auto_is_type_specifier make a repeated `auto` a combination error, dc3_auto_type_used
   marks an `auto` not yet resolved, and under dc3_linkage_spec_single the positions already
   belong to the linkage specification, so the specifiers leave them alone. They write one bit
   of their own into byte 4 beside dc4_specifier_error: */
inline constexpr uint8_t dps4_no_type_no_attributes = dc4_no_type_no_attributes;

/* Reads the specifiers at the current token into `state` (reset by the caller); `positions`
   may be null. The current token is the first one after the specifiers on return. */
void decl_specifiers(uint32_t options, decl_parse_state* state, decl_positions* positions);

/* Applies memory attribute `memory` to `set`, reporting a repeated (747) or conflicting (744)
   one at `position`; the last one wins. */
void set_memory_attribute(uint32_t memory, qualifier_set* set, const source_position* position);

/* The number that an extended type-attribute, memory-attribute or object-attribute keyword
   stands for, stored on its keyword symbol by the target set-up. */
void set_extended_keyword_number(symbol_entry* keyword, uint32_t number);
uint32_t extended_keyword_number(const identifier_entry* spelling);

/* The severity of messages that are discretionary errors in strict mode: 5, 4 with strict
   warnings, and the given severity outside strict mode. */
diag_severity discretionary_strict_severity_or(diag_severity otherwise);
/* Warning when anachronisms are allowed, else error. */
diag_severity anachronism_severity();
