/* Tag names in `struct`, `union` and `enum` heads: whether the head refers to a tag, declares
   one or defines one, and which tag symbol applies. */
#pragma once

#include "compiler_core/parser/tqf/decl_specifiers/specifier_scan.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

/* What a tag head says about its name. */
struct tag_head {
  id_locator locator;
  bool named;
  /* A body (or a base clause) follows the name. */
  bool definition;
  /* The head is followed by ";" alone: it declares the tag and nothing else. */
  bool bare_declaration;
  /* In: a definition is allowed here; cleared when the name cannot be defined. */
  bool definition_allowed;
  /* Where a tag not found would be declared. */
  int32_t depth;
  /* C++: the name is qualified (`class Outer::Inner { ... }`): it names a tag declared in the
     class or namespace the qualifier names. */
  bool qualified;
};

/* A ":" after an enum head starts an enum base (C++0x). */
bool enum_bases_enabled();

/* Reads the tag name at the current token (an identifier) and answers the tag symbol of kind
   `tag_kind` (4 class or struct, 5 union, 6 enum) that applies, or null when a new tag is to
   be made. The current token is the one after the name on return. */
symbol_entry* scan_tag_name(uint8_t tag_kind, const specifier_scan& scan, tag_head* head);

/* Declares the tag symbol of kind `tag_kind` for a new tag type where the head says (an unnamed
   one at `position` when `named` is false) and ties it to the type. */
symbol_entry* declare_new_tag(type_entry* type, tag_head* head, uint8_t tag_kind, bool named,
                              const source_position& position);

/* The head after the tag keyword: a name read with `scan_tag_name` (its tag symbol, or null,
   in `*symbol`), or a "{" that opens the definition of an unnamed tag. False after an unnamed
   head without "{" (reported with recovery). */
bool read_tag_head(uint8_t tag_kind, const specifier_scan& scan, tag_head* head, symbol_entry** symbol);

/* A tag specifier among the specifiers: `routine` reads it (as `enum_specifier` does), and
   the scan records the type it gives as the basic kind. */
using tag_specifier_routine = type_entry* (*)(specifier_scan& scan, bool* declared_tag, bool* defined);
void scan_tag_specifier(specifier_scan& scan, tag_specifier_routine routine, uint8_t basic_kind);

/* Message 469 when `*symbol` is a tag of another kind than `tag_kind`; as an error the symbol
   is dropped. Answers whether the kinds agree. */
bool check_tag_kind(uint8_t tag_kind, symbol_entry** symbol, const source_position& position);

/* Attributes after the key of a tag that is only declared have nothing to apply to: the first
   one that is not empty draws the warning `message`, and all are disabled. */
void drop_tag_declaration_attributes(attribute_entry* list, int32_t message);
