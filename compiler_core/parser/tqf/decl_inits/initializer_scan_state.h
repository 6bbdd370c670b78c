/* The records of one initializer being read: the state shared by every level of the
   initializer, and the cursor of one aggregate level. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/exprutil/operands.h"
#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

#include <cstdint>

/* What a designator list has read so far. */
enum designator_state : uint8_t {
  dst_none = 0,
  dst_incomplete = 1, /* another designator follows */
  dst_complete = 2,   /* the element follows */
};

struct initializer_scan_state {
  decl_parse_state* state;
  bool static_storage;
  /* A level ended with elements left over: the rest of the object is zero-filled. */
  bool more_elements;
  bool compound_literal;
  /* A "," read by an unbraced inner level that belongs to the enclosing level. */
  bool comma_pending;
  bool flexible_array;
  bool designator_seen;
  /* C++: a reference or const member the list left out, which nothing else initializes. */
  bool uninitialized_member;
  source_position end_position;
  uint8_t designator_state;
  /* A field designator naming a member of an anonymous struct or union: the named field, which
     the levels of the unnamed members that hold it reach one by one. */
  field_entry* pending_field;
  source_position pending_position;
  bool pending_gnu_form;
  /* Values read ahead for the scalar that brace elision reaches; the declaration state points
     at this queue while the initializer is read. */
  operand_list values;
};

void init_initializer_scan_state(initializer_scan_state* scan_state, decl_parse_state* state, bool static_storage);

/* One level of an aggregate initializer. */
struct initializer_cursor {
  initializer_cursor* enclosing;
  type_entry* type;
  /* Arrays: the index of the next element, the largest index reached, the bound (0 unknown). */
  uint64_t index;
  uint64_t range_last;
  uint64_t largest_index;
  bool unknown_bound;
  /* Classes: the field the next element initializes. */
  field_entry* field;
  /* Elements still pooled, and the final list once an element is not. */
  constant_entry* pending_first;
  constant_entry* pending_last;
  constant_entry* first;
  constant_entry* last;
  bool more;
  bool designated;
  /* The level's list is enclosed in its own braces. */
  bool braced;
  /* A range designator's repeat, waiting for its value. */
  constant_entry* repeat;
  bool dynamic_element;
};
