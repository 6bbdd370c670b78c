/* Expression nodes: the IL record of every expression, its kinds, the operator codes of
   operation nodes, the extra record of an operation, and the allocation that initialises a
   node's kind-specific part. Builders (expr_builders.h) and the IL copier make nodes only
   through these routines. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

#include <cstdint>

enum expr_node_kind : uint8_t {
  enk_error = 0,
  enk_operation = 1,
  enk_constant = 2,
  enk_variable = 3,
  enk_field = 4,
  enk_dynamic_init = 5,
  enk_new_delete = 6,
  enk_entity_init = 7,
  enk_throw = 8,
  enk_condition = 9,
  enk_object_lifetime = 10,
  enk_typeid = 11,
  enk_run_time_sizeof = 12,
  enk_unevaluated_sizeof = 13,
  enk_leaf = 14,
  enk_statement = 15,
  enk_copy_mapped_entity = 16,
  enk_lowered_eh_construct = 17,
  enk_leaf_b = 18,
  enk_routine = 19,
  enk_entity = 20,
  enk_entity_construct = 21,
  enk_builtin_query = 22,
  enk_param_ref = 23,
};
inline constexpr uint8_t last_expr_node_kind = enk_param_ref;

/* Operator codes of operation nodes. */
enum expr_operator : uint8_t {
  eok_address_of = 0,
  eok_reference_value = 1,
  eok_parser_pointer_op = 2,
  eok_indirect = 3,
  eok_reference_indirect = 4,
  eok_cast = 5,
  eok_source_lvalue_cast = 6,
  eok_reference_cast = 7,
  eok_lvalue_cast = 8,
  eok_class_rvalue_retype = 9,
  eok_parser_pointer_conversion = 10,
  eok_parser_pointer_op_2 = 11,
  eok_parser_pointer_conversion_2 = 12,
  eok_base_pointer_step = 13,
  eok_derived_to_base = 14,
  eok_virtual_base_step = 15,
  eok_base_to_derived = 16,
  eok_dynamic_cast = 17,
  eok_dynamic_cast_reference = 18,
  eok_bool_cast = 19,
  eok_array_to_pointer = 20,
  eok_pseudo_destructor_dot = 21,
  eok_pseudo_destructor_arrow = 22,
  eok_value_wrapper = 23,
  eok_negate = 24,
  eok_unary_plus = 25,
  eok_complement = 26,
  eok_not = 27,
  eok_post_increment = 28,
  eok_post_decrement = 29,
  eok_pre_increment = 30,
  eok_pre_decrement = 31,
  eok_add = 32,
  eok_subtract = 33,
  eok_multiply = 34,
  eok_divide = 35,
  eok_remainder = 36,
  eok_imaginary_multiply = 37,
  eok_real_by_imaginary_divide = 38,
  eok_real_plus_imaginary = 39,
  eok_imaginary_plus_real = 40,
  eok_real_minus_imaginary = 41,
  eok_imaginary_minus_real = 42,
  eok_pointer_add = 43,
  eok_pointer_subtract = 44,
  eok_pointer_difference = 45,
  eok_shift_left = 46,
  eok_shift_right = 47,
  eok_and = 48,
  eok_or = 49,
  eok_xor = 50,
  eok_eq = 51,
  eok_ne = 52,
  eok_gt = 53,
  eok_lt = 54,
  eok_ge = 55,
  eok_le = 56,
  eok_min = 57,
  eok_max = 58,
  eok_assign = 59,
  eok_add_assign = 60,
  eok_subtract_assign = 61,
  eok_multiply_assign = 62,
  eok_divide_assign = 63,
  eok_remainder_assign = 64,
  eok_shift_left_assign = 65,
  eok_shift_right_assign = 66,
  eok_and_assign = 67,
  eok_or_assign = 68,
  eok_xor_assign = 69,
  eok_pointer_add_assign = 70,
  eok_pointer_subtract_assign = 71,
  eok_array_assign = 72,
  eok_land = 73,
  eok_lor = 74,
  eok_comma = 75,
  eok_subscript = 76,
  eok_dot_field = 77,
  eok_arrow_field = 78,
  eok_dot_member_pointer = 79,
  eok_arrow_member_pointer = 80,
  eok_dot_routine = 81,
  eok_arrow_routine = 82,
  eok_bound_routine_to_pointer = 83,
  eok_question = 84,
  eok_call = 85,
  eok_dot_call = 86,
  eok_arrow_call = 87,
  eok_dot_member_pointer_call = 88,
  eok_arrow_member_pointer_call = 89,
  eok_subscript_2 = 90,
  eok_va_start = 91,
  eok_va_arg = 92,
  eok_va_end = 93,
  eok_va_copy = 94,
  eok_va_start_2 = 95,
  eok_lvalue_constant = 96,
  eok_error = 97,
  eok_none = 98,
};

/* Node flags. */
enum expr_node_flag : uint8_t {
  enf_lvalue = 0x01,
  enf_result_not_used = 0x02,
  enf_default_arg_copy = 0x08,
  enf_pack_expansion = 0x80,
};

/* Operation flags A. */
enum operation_flag_a : uint8_t {
  /* A comma, assignment or conditional operation that yields an lvalue. */
  eofa_lvalue_result = 0x01,
  /* Inserted by the compiler, not written by the user. */
  eofa_compiler_generated = 0x02,
  /* A cast whose result is a reference. */
  eofa_reference_result = 0x10,
  /* With eofa_reference_result: an rvalue reference that keeps the operand's qualifiers. */
  eofa_rvalue_reference = 0x20,
  /* An intermediate step of a multi-step base-class conversion. */
  eofa_intermediate_base_step = 0x80,
};

/* The operation's flag word: operands written index first (a subscript then stores them so;
   pointer arithmetic is stored pointer first all the same, the bit tells only how it was
   written); a call of a virtual function that dispatches through the object's virtual table. */
inline constexpr uint32_t eow_index_first = 0x01;
inline constexpr uint32_t eow_virtual_call = 0x02;

/* What the lowering and the conversion routines keep with an operation. */
struct operation_aux_record {
  uint32_t words[4];
};

/* A new-expression (the allocation function in `word`, its size and placement arguments, the
   initialization in inits[0]) or a delete-expression (the deallocation function, the pointer). */
struct new_delete_record {
  uint8_t flags; /* the ndf_ bits */
  expr_node* arguments;
  dynamic_init* inits[2];
  type_entry* type;
  void* word;
  source_position position;
};
inline constexpr uint8_t ndf_new = 0x01;
inline constexpr uint8_t ndf_placement = 0x02;
inline constexpr uint8_t ndf_array = 0x04;
inline constexpr uint8_t ndf_global = 0x08;

/* What a throw with an operand throws (a rethrow has no record): the thrown type, the
   exception object's initialization, the call the lowering makes of it, the destructor that
   ends a class object, and the thrown type's type information the call passes on. */
struct throw_record {
  type_entry* type;
  dynamic_init* init;
  expr_node* expression;
  routine_entry* destructor;
  variable_entry* typeinfo_variable;
};

struct condition_record {
  uint32_t flags;
  dynamic_init* init;
  expr_node* expression;
};

struct expr_node {
  type_entry* type;
  expr_node* next;
  uint8_t kind;
  uint8_t flags;
  uint8_t bytes[2];
  union {
    struct {
      uint8_t op;
      uint8_t type_kind;
      uint8_t flags_a;
      uint8_t flags_b;
      uint32_t flag_word;
      expr_node* operands;
      operation_aux_record* aux;
    } operation;
    constant_entry* constant;
    variable_entry* variable;
    field_entry* field;
    dynamic_init* init;
    new_delete_record* new_delete;
    struct {
      void* entity;
      dynamic_init* init;
    } entity_init;
    throw_record* throw_part;
    condition_record* condition;
    struct {
      expr_node* expression;
      object_lifetime* lifetime;
    } lifetime;
    struct {
      type_entry* type;
      expr_node* operand;
    } typeid_part;
    /* Kinds 12 and 13. The first byte set: the operand is a type (its value is known). */
    struct {
      uint8_t form;
      uint8_t second_form; /* kind 13: the operand is never walked */
      type_entry* type;
      expr_node* operand;
    } size_of;
    statement_entry* statement;
    void* entity;
    struct {
      uint8_t construct_kind;
      union {
        uint32_t* counter;        /* lek_region_start */
        void* word;               /* the other kinds with a payload */
        expr_node* operands[2];   /* lek_expression_with_cleanup */
      };
    } lowered_eh;
    routine_entry* routine;
    struct {
      void* entity;
      uint32_t flags;
    } entity_construct;
    struct {
      uint8_t code;
      expr_node* operands;
    } builtin;
    struct {
      int32_t number;
      int32_t levels;
    } param_ref;
  };
  source_range range;
  source_position position;
  uint32_t trailing_words[2];
};

/* Builtin-query codes that the front end names. */
enum builtin_query_code : uint8_t {
  bqc_offsetof = 0,
  bqc_has_assign = 1,
  bqc_has_copy = 2,
  bqc_has_nothrow_assign = 3,
  bqc_has_nothrow_constructor = 4,
  bqc_has_nothrow_copy = 5,
  bqc_has_trivial_assign = 6,
  bqc_has_trivial_constructor = 7,
  bqc_has_trivial_copy = 8,
  bqc_has_trivial_destructor = 9,
  bqc_has_user_destructor = 10,
  bqc_has_virtual_destructor = 11,
  bqc_is_abstract = 12,
  bqc_is_base_of = 13,
  bqc_is_class = 14,
  bqc_is_convertible_to = 15,
  bqc_is_empty = 16,
  bqc_is_enum = 17,
  bqc_is_pod = 18,
  bqc_is_polymorphic = 19,
  bqc_is_union = 20,
  bqc_intaddr = 22,
  bqc_is_trivial = 23,
  bqc_is_standard_layout = 24,
  bqc_unset = 25,
};

/* What a lowered exception-handling construct marks (its construct kind); the payload each
   kind carries is in the `lowered_eh` part of the node. */
enum lowered_eh_construct_kind : uint8_t {
  lek_handler_exception = 0,        /* the exception object of the innermost handler */
  lek_exception_value = 1,          /* the exception object being thrown */
  lek_cleanup_state = 2,            /* from here an exception destroys what the entry says */
  lek_cleanup_state_restored = 3,   /* the same, once more after a statement */
  lek_region_start = 4,             /* the routine's exception region starts */
  lek_region_end = 5,               /* the region ends: a return follows */
  lek_never_made = 6,
  lek_try_region_exit = 7,          /* control leaves a try block */
  lek_handler_entered = 8,          /* the caught object is built, the exception caught */
  lek_rethrow_landing_calls = 9,    /* from here calls land on the rethrow landing */
  lek_cleanup_tracked = 10,         /* the object's destruction is tracked from here */
  lek_expression_with_cleanup = 11, /* an expression and the cleanup an exception in it runs */
};
inline constexpr uint8_t last_lowered_eh_construct_kind = lek_expression_with_cleanup;

expr_node* alloc_expr_node(uint8_t kind);
void init_expr_node(expr_node* node, uint8_t kind);
void set_expr_node_kind(expr_node* node, uint8_t kind);
operation_aux_record* get_operation_aux_record(expr_node* node);
void set_lowered_eh_construct_node_kind(expr_node* node, uint8_t construct_kind);
expr_node* alloc_lowered_eh_construct_node(uint8_t construct_kind);

/* The first and second operands of an operation. */
inline expr_node* first_operand(const expr_node* node) { return node->operation.operands; }
inline expr_node* second_operand(const expr_node* node) { return node->operation.operands->next; }
/* The pointer and the index of a subscript or of pointer arithmetic. */
inline bool stored_index_first(const expr_node* node) {
  return node->operation.op == eok_subscript && (node->operation.flag_word & eow_index_first);
}
inline expr_node* pointer_operand(const expr_node* node) {
  return stored_index_first(node) ? second_operand(node) : first_operand(node);
}
inline expr_node* index_operand(const expr_node* node) {
  return stored_index_first(node) ? first_operand(node) : second_operand(node);
}
inline bool is_operation(const expr_node* node, uint8_t op) {
  return node->kind == enk_operation && node->operation.op == op;
}
inline bool is_call_operation(const expr_node* node) {
  return node->kind == enk_operation && node->operation.op >= eok_call && node->operation.op <= eok_arrow_member_pointer_call;
}
inline bool is_lvalue(const expr_node* node) { return node->flags & enf_lvalue; }
