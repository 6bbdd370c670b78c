/* Operands: the value every expression scanner passes and returns while an expression is
   read (what the text designates so far, its type, value class, source range and flags),
   their kinds and lifecycle, the context copy every conversion ends with, and the operand
   lists that keep operands aside together with the temporaries lifetime they own. */
#pragma once

#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstdint>

struct object_lifetime;
struct operand_node;
struct pending_symbol_ref;
struct symbol_entry;

enum operand_kind : uint8_t {
  opk_error = 0,
  opk_expression = 1,
  opk_constant = 2,
  opk_overload_set = 3,
  opk_member = 4,
  opk_unresolved_name = 5,
};

enum value_class_kind : uint8_t {
  vc_none = 0,
  vc_lvalue = 1,
  vc_rvalue = 2,
  vc_function = 3, /* function designator, member function, overload set */
};

enum operand_state_flag : uint8_t {
  sf_bound_function = 0x01,
  sf_object_pointer = 0x02,
  sf_virtual_call = 0x04,
  sf_plain_name = 0x08,
  sf_qualified_name = 0x10,
  sf_skip_protected_check = 0x20,
  sf_address_pending = 0x40,
  sf_address_of_plain_name = 0x80,
};

enum operand_source_flag : uint8_t {
  src_template_args = 0x01,
  src_unaligned_member = 0x02,
  src_string_literal = 0x04,
  src_literal_flag = 0x08,
  src_called = 0x10,
  src_null_based = 0x20,
  src_parenthesized = 0x40,
  src_has_name_position = 0x80,
};

inline constexpr uint8_t scan_had_errors = 0x01;

enum operand_nonconstant_flag : uint8_t {
  nc_not_integral_constant = 0x01,
  nc_not_constant = 0x02, /* always with nc_not_integral_constant */
};

struct operand {
  type_entry* type;
  type_entry* first_designated_type;
  type_entry* underlying_type;
  /* The class naming the member: the qualifier of "&C::m", or the class whose using-declaration
     names a bound member function. */
  type_entry* selected_member_class;
  uint8_t kind;
  uint8_t value_class;
  uint8_t state_flags;
  uint8_t source_flags;
  uint8_t scan_flags;
  source_position name_position;
  uint8_t nonconstant_flags;
  source_position start_position;
  source_position end_position;
  pending_symbol_ref* pending_refs;
  pending_symbol_ref* pending_refs_tail;
  void* template_args;
  source_position designator_position;
  source_position address_position;
  void* pack_expansion;
  symbol_entry* designated_symbol;
  /* sf_bound_function: the object the member function was selected from (a pointer to it with
     sf_object_pointer), which a call passes as its first argument. */
  operand_node* bound_object;
  union {
    expr_node* expr;          /* opk_expression */
    constant_entry constant;  /* opk_constant, held inline */
  } value;
};

void init_operand(uint8_t kind, operand* result);
void set_operand_kind(operand* result, uint8_t kind);
void set_operand_range_to_curr_token(operand* result);
/* nc_not_constant brings nc_not_integral_constant with it. */
void set_operand_flags(uint8_t flags, operand* result);
/* An error operand at the current error position. */
void make_error_operand(operand* result);
/* Makes the operand an error, dropping its pending references; positions and the flags that
   describe how it was named stay. */
void operand_to_error(operand* result);
/* The same, doing nothing to an operand that is already an error. */
void operand_to_error_if_not_error(operand* result);

/* The expression node an operand reaches: its own, or its constant's expression. */
expr_node* expr_of_operand(const operand* value);

/* What every conversion does after rebuilding `destination` from an old copy of itself: the
   positions, the flags that describe how the operand was named, and the range of a new node.
   The second form also takes the pending references; the third takes them on request and
   drops the pack expansion when the node changed. */
void copy_operand_context(operand* destination, const operand* source);
void copy_operand_context_and_refs(operand* destination, const operand* source);
void copy_operand_context_full(operand* destination, const operand* source, bool take_refs);

/* The source range of the operand as the node's range; a node kept from elsewhere is left. */
void set_node_range_from_operand(expr_node* node, const operand* value);

/* Operand lists: operands kept aside in source order, each with the temporaries lifetime it
   took from the expression that made it. */
struct operand_node {
  operand_node* next;
  operand value;
  object_lifetime* lifetime;
};

struct operand_list {
  operand_node* head;
  operand_node* tail;
};

operand_node* alloc_operand_node();
void free_operand_node(operand_node* node);
void save_operand_in_list(const operand* value, bool prepend, bool take_lifetime, operand_list* list);
/* Takes the first operand off the list (0 when there is none), giving back the lifetime it
   carried. */
int take_first_operand(operand* result, operand_list* list);

/* The free list holds region-0 nodes: each translation unit starts with it empty. */
void reset_operand_free_list();
void register_operand_list_variables();
