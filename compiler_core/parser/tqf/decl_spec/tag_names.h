/* Tag names in `struct`, `union` and `enum` heads: whether the head refers to a tag, declares
   one or defines one, and which tag symbol applies. */
#pragma once

#include "compiler_core/parser/tqf/decl_spec/specifier_scan.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

/* What a tag head says about its name. */
struct tag_head {
  id_locator locator;
  /* A body (or a base clause) follows the name. */
  bool definition;
  /* The head is followed by ";" alone: it declares the tag and nothing else. */
  bool bare_declaration;
  /* In: a definition is allowed here; cleared when the name cannot be defined. */
  bool definition_allowed;
  /* Where a tag not found would be declared. */
  int32_t depth;
};

/* Reads the tag name at the current token (an identifier) and answers the tag symbol of kind
   `tag_kind` (4 class or struct, 5 union, 6 enum) that applies, or null when a new tag is to
   be made. The current token is the one after the name on return. */
symbol_entry* scan_tag_name(uint8_t tag_kind, const specifier_scan& scan, tag_head* head);

/* Message 469 when `*symbol` is a tag of another kind than `tag_kind`; as an error the symbol
   is dropped. Answers whether the kinds agree. */
bool check_tag_kind(uint8_t tag_kind, symbol_entry** symbol, const source_position& position);
