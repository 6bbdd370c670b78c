/* What one call of `decl_specifiers` accumulates while it reads the specifiers, shared by the
   files that handle the keyword families: the specifiers seen so far, the basic type words
   that are combined only when the specifiers end, and the local qualifier set. Internal to the
   declaration-specifier module. */
#pragma once

#include "compiler_core/parser/tqf/decl_specifiers/decl_specifiers.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"

#include <cstdint>

/* Kinds of specifier the call has seen. */
enum specifier_seen_bit : uint32_t {
  ssb_storage_class = 0x1,
  ssb_qualifier = 0x2,
  ssb_type = 0x4,
  ssb_friend = 0x8,
  ssb_virtual = 0x10,
  ssb_explicit = 0x20,
  ssb_inline = 0x40,
  ssb_mutable = 0x80,
  ssb_overload = 0x400,
  /* `void` as the very first specifier; it replaces the whole set. */
  ssb_leading_void = 0x800,
};
/* Specifiers that leave a declaration without a type of its own (a constructor and the like). */
inline constexpr uint32_t ssb_function_specifiers_only = 0x348;

/* The basic type word accumulated; combined into a type at the end. */
enum basic_type_kind : uint8_t {
  btk_none = 0,
  btk_void = 1,
  btk_char = 2,
  btk_wchar_t = 3,
  btk_bool = 4,
  btk_int = 5,
  btk_float = 6,
  btk_double = 7,
  btk_type_name = 8,
  btk_class = 9,
  btk_enum = 10,
  btk_typename = 11,
  btk_auto = 12,
  btk_no_type = 13,
  btk_error = 14,
};

enum type_sign : uint8_t { sign_none = 0, sign_signed = 1, sign_unsigned = 2 };

/* 0 none, 1 `short`, 2-7 the target's six extended integer keywords, 8 `long`, 9 `long long`. */
enum type_size : uint8_t {
  size_none = 0,
  size_short = 1,
  size_first_extended = 2,
  size_long = 8,
  size_long_long = 9,
};

enum complex_state : uint8_t { complex_none = 0, complex_complex = 1, complex_imaginary = 2 };

struct specifier_scan {
  uint32_t options;
  decl_parse_state* state;
  decl_positions* positions;
  uint32_t seen;
  uint8_t basic_kind;
  uint8_t sign;
  uint8_t size;
  uint8_t complex;
  qualifier_set qualifiers;
  /* The type a type name, tag or auto specifier gave, before the combination. */
  type_entry* type;
  bool error;
  bool combination_error;
  bool processed;
  /* A tag definition is still allowed here: only a non-strict `typedef` or attributes came. */
  bool definition_allowed;
  /* The current action leaves the definition-allowed flag alone. */
  bool keeps_definition_allowed;
  bool defined_with_body;
  bool tag_specifier_processed;
  bool tag_declared;
  /* Only `friend` and `inline` came before a deferred `auto`. */
  bool auto_first;
  /* A second `auto` is a bad combination rather than a second storage class. */
  bool repeated_auto_is_combination;
  /* The loop stops: at the declarator, or at a type keyword after a definition. */
  bool ended;
  bool stopped_at_type_keyword;
  /* A combination message deferred to the end of the specifiers (GNU C before 4.0). */
  int32_t deferred_message;
  source_position deferred_position;
};

/* Storage classes and function specifiers. */
void scan_storage_class_specifier(specifier_scan& scan, uint16_t keyword, bool first);
void scan_auto_keyword(specifier_scan& scan);
void scan_auto_specifier(specifier_scan& scan, bool first);
void scan_function_specifier(specifier_scan& scan, uint16_t keyword);
void make_auto_placeholder_type(decl_parse_state* state);
/* Whether only `friend` and `inline` came before: a storage class is then "first". */
bool storage_class_would_be_first(const specifier_scan& scan);

/* Basic type words and their combination. */
/* The words that combine into a basic type: type, sign and size words, `_Complex`. */
bool is_basic_type_word(uint16_t code);
void scan_basic_type_keyword(specifier_scan& scan, uint16_t keyword);
void repair_complex_specifier(specifier_scan& scan);
bool combine_type_specifiers(specifier_scan& scan);
void basic_type_from_typedef(specifier_scan& scan);
bool apply_specifier_qualifiers(specifier_scan& scan);
/* Notes the position of the first type specifier when none was seen yet. */
void record_first_type_position(specifier_scan& scan);

/* Qualifiers and the target's extended keywords. */
void scan_cv_qualifier(specifier_scan& scan, uint32_t bit);
void scan_extended_attribute_keyword(specifier_scan& scan, uint16_t keyword);
void scan_constrange(specifier_scan& scan);
void scan_specifier_attribute_list(specifier_scan& scan);
void sort_decl_spec_attributes(specifier_scan& scan);

/* Type names: an identifier among the specifiers, and `typename` with the qualified name after it. */
void scan_identifier_specifier(specifier_scan& scan);
void scan_typename_keyword(specifier_scan& scan);

/* Tags. */
void scan_enum_specifier(specifier_scan& scan);
void scan_class_specifier(specifier_scan& scan);

/* The type a tag or typename specifier gave: its basic kind, or after an error the error kind. */
void take_specifier_type(specifier_scan& scan, type_entry* type, uint8_t basic_kind);
/* Marks an error in the specifiers and gives the specifier type the error type. */
void mark_specifier_error(specifier_scan& scan);
