/* Types and entity names written back as C or C++ source text, for message fill-ins and the
   names that the adapter needs. Every user fills an output control record: where the text
   goes, which standard forms its callbacks replace, and the mode flags. */
#pragma once

#include "compiler_core/parser/tqf/types/types.h"

#include <cstdint>

struct output_control_block;

using put_text_routine = void (*)(const char* text, output_control_block* control);
using entity_name_callback = void (*)(const void* entity, uint8_t entity_kind, output_control_block* control);
using class_qualifier_routine = void (*)(const type_entry* class_type, output_control_block* control);
using param_list_routine = void (*)(const type_entry* routine_type, output_control_block* control);
using typedef_predicate_routine = bool (*)(const type_entry* typedef_type);
using expression_routine = void (*)(const expr_node* expr, output_control_block* control);

struct output_control_block {
  put_text_routine put_text;
  /* For the characters of numbers and literals; put_text when absent. */
  put_text_routine put_literal_text;
  /* The output routine's own (such as the buffer it appends to); never read here. */
  void* user_data;
  entity_name_callback name_callback;
  class_qualifier_routine class_qualifier_callback;
  param_list_routine param_list_callback;
  typedef_predicate_routine expand_typedef_predicate;
  /* Writes expressions in place of the standard placeholders. */
  expression_routine expression_callback;
  /* The text must compile again: placeholders are internal errors. */
  bool compilable;
  bool traditional_c;
  bool expand_typedefs;
  /* Typedefs marked with flags_a 0x80 are expanded. */
  bool expand_marked_typedefs;
  bool c_mode;
  /* C-level text of C++ constructs. */
  bool lowered;
  bool vla_bound_as_star;
  bool show_default_memory_attributes;
  bool in_template_arg;
  bool typedef_names_as_written;
  bool expand_class_member_typedefs;
  bool no_class_template_args;
  /* Integer constants get neither a cast prefix nor the U suffix. */
  bool plain_integer_constants;
  /* Constants of types narrower than int get no cast prefix. */
  bool no_small_int_casts;
  /* A tab in a character literal is written as is. */
  bool raw_tab;
  /* Long string literals stay in one piece even in compilable text. */
  bool no_string_split;
  /* Entities by the names they were declared with, not the external names the lowering put
     in their place. */
  bool declared_names;
};


/* The integer kind of narrow string literal characters; it prints as "char". */
extern uint8_t string_char_int_kind;
/* The default of every record's expand_typedefs flag (a front-end option). */
extern bool expand_typedefs_by_default;

void init_output_control_block(output_control_block* control);

void form_type(const type_entry* type, output_control_block* control);
void form_type_first_part(const type_entry* type, output_control_block* control);
void form_type_second_part(const type_entry* type, output_control_block* control);
void form_type_specifier(const type_entry* type, output_control_block* control);
void form_qualifiers(qualifier_set qualifiers, bool trailing_space, output_control_block* control);
void form_int_type_name(uint8_t int_kind, output_control_block* control);
void form_float_kind_name(uint8_t float_kind, output_control_block* control);
void form_tag_kind(const type_entry* type, output_control_block* control);
void form_param_list(const type_entry* routine_type, output_control_block* control);

void form_constant(const constant_entry* constant, bool in_expression, output_control_block* control);
void form_expression(const expr_node* expr, output_control_block* control);
void form_dynamic_init(const dynamic_init* init, output_control_block* control);

/* Entities are named with their IL entry kind (iek_type, iek_variable, ...). */
void form_name(const void* entity, uint8_t entity_kind, output_control_block* control);
void form_unqualified_name(const void* entity, uint8_t entity_kind, output_control_block* control);
void form_class_qualifier(const type_entry* class_type, output_control_block* control);
void form_template_args(const template_arg_entry* args, output_control_block* control);

/* "**BAD-INT-KIND**" and "**BAD-FLOAT-KIND**" for kinds that have no name. */
const char* int_kind_name(uint8_t int_kind);
const char* float_kind_name(uint8_t float_kind);
const char* zrn_segment_operator_string(uint8_t kind);
