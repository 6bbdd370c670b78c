/* Small operations on routine, variable, field and template-argument records used by the
   declaration, expression, template and lowering code: use marks, the inline flag, default
   and copy constructors, routine types built from parameter types with their abstract-class
   checks, template argument iteration, and the growing text buffer that scanners and printers
   share. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <cstddef>
#include <cstdint>

/* The process's text buffer: its storage, allocated size and used length. */
extern char* string_buffer;
extern size_t string_buffer_size;
extern size_t string_buffer_length;
void ensure_string_buffer_size(size_t size);
/* Appends the text and a terminating zero that the next append overwrites. */
void add_string_to_buffer(const char* text);
void add_char_to_buffer(char character);
/* The same, in the form of an output callback (its second argument is unused). */
void add_string_to_buffer_callback(const char* text, void* unused);

/* The front-end settings that the inline check reads. */
struct routine_settings_record {
  /* A routine defined without "inline" cannot become inline afterwards. */
  bool inline_after_definition_is_error;
};
extern routine_settings_record routine_settings;

/* Parameter entry flags (flags_a) read here. */
inline constexpr uint8_t ptf_ellipsis_entry = 0x80;
inline constexpr uint8_t ptf_no_default_needed = 0x40;
inline constexpr uint8_t ptf_abstract_checked = 0x20;
/* Routine supplement flags read here. */
inline constexpr uint8_t rsf_abstract_return_checked = 0x01;

/* What marking a routine used asks of the definition code, installed by it: the definition of
   a special member the compiler declared, when it needs one. */
struct routine_use_hook_table {
  routine_entry* (*define_implicit_member)(routine_entry* routine);
  /* A use that asks for the definition of a member of a class template instance. */
  void (*member_instance_used)(routine_entry* routine);
  void (*static_member_instance_used)(variable_entry* variable);
  /* A use that asks for the definition of a function template instance, and the prototype
     routine of its template (its external name is written from it). */
  void (*function_instance_used)(routine_entry* routine);
  routine_entry* (*function_instance_prototype)(const routine_entry* routine);
};
extern routine_use_hook_table routine_use_hooks;

bool set_routine_inline_flag(routine_entry* routine, bool is_inline);
void mark_routine_used(routine_entry* routine, bool instantiate = true);
void mark_variable_used(variable_entry* variable);

bool constructor_is_default(routine_entry* constructor, bool ignore_defaults);
bool is_copy_constructor_type(type_entry* routine_type, type_entry* class_type, qualifier_set* qualifiers,
                              bool accept_rvalue_reference, bool ignore_later_params);
bool is_copy_constructor(routine_entry* constructor, type_entry* class_type, qualifier_set* qualifiers,
                         bool accept_rvalue_reference, bool ignore_later_params);
bool first_param_is_rvalue_reference(routine_entry* routine);

/* A prototyped routine type; parameters stop at the first null type. */
type_entry* make_routine_type_with_params(type_entry* return_type, type_entry* p1 = nullptr, type_entry* p2 = nullptr,
                                          type_entry* p3 = nullptr, type_entry* p4 = nullptr);
void append_routine_type_param(type_entry* routine_type, type_entry* param_type);
void check_param_abstract_class(param_type_entry* param, const source_position* position);
void check_abstract_return_type(type_entry* routine_type, const source_position* position);
/* The reports of the two checks for a complete class, run again when a deferred check runs. */
void report_abstract_class_param(param_type_entry* param, const source_position* position);
void report_abstract_return_type(type_entry* routine_type, const source_position* position);

field_entry* first_initializable_field(field_entry* fields);
attribute_entry* find_attribute_of_kind(uint8_t kind, attribute_entry* list);
/* The routine or variable whose address an expression is, or null. */
void* entity_of_address_expr(expr_node* expr);

template_arg_entry* first_template_arg(template_arg_entry* list, template_arg_entry** cursor);
template_arg_entry* next_template_arg(template_arg_entry** cursor);
template_arg_entry* copy_template_arg_list(template_arg_entry* list);
bool template_arg_contains_param_constant(template_arg_entry* argument, constant_entry* constant);
bool is_member_of_dependent_class(source_corresp* entity);
/* Whether a namespace enclosing the entity is unnamed; class members are asked about their
   class and local entities about their routine. */
bool entity_in_unnamed_namespace(const source_corresp* entity);
