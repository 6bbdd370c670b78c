/* Function definitions: a routine declarator followed by a body becomes a definition (old-style
   parameter declarations read first in C), and the body is parsed in the routine's function
   scope with its parameter variables. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstdint>

struct ctor_init;
struct il_scope;
struct param_type_entry;
struct parameter_decl_record;
struct routine_entry;
struct type_entry;

/* Options of function_body. */
enum function_body_option : uint32_t {
  fbo_return_type_not_written = 0x01,
  fbo_class_scope_active = 0x02,
  fbo_save_statement_state = 0x04,
  fbo_from_instantiation = 0x08,
  fbo_restore_saved_pragma_state = 0x10,
};

/* From the declaration code, for a routine declarator that a body (or old-style parameter
   declarations) follows. The body's closing "}" stays current for the caller. */
void function_definition(id_locator* locator, decl_parse_state* state, func_info* info, decl_positions* positions);
/* C++: the member function of the qualifying class that a definition outside the class
   defines (the definition's parameter names and inline flag go to it). */
routine_entry* define_member_function(id_locator* locator, decl_parse_state* state);
/* Whether a qualified name of `class_type` names a member a base declared: through the class's
   using-declaration (a projection), or found in the base by the qualified lookup, which goes on
   into the bases. The class declared no such member, so a definition of it defines none (298). */
bool inherited_member(const symbol_entry* found, const type_entry* class_type);
/* The member's parameters take the names the definition gives them, position by position (one
   the definition leaves unnamed is unnamed), as its body's parameter variables need. */
void rename_parameters_as_defined(type_entry* member_type, type_entry* definition_type);
void function_body(routine_entry* routine, func_info* info, uint32_t options);
/* Whether a definition may return the routine type's return type (0: reported). */
bool check_function_return_type(type_entry* routine_type, const source_position* position, bool context,
                                routine_entry* routine);
/* C++: what a constructor's body starts with (its mem-initializer list at ":" when
   `has_initializer_list`), and what a destructor destroys; lists of constructor-initializer
   records in initialization order. */
ctor_init* process_ctor_initializers(routine_entry* constructor, bool has_initializer_list);
ctor_init* make_implicit_destruction_list(routine_entry* destructor);
/* The implicit first parameter of a nonstatic member function's body. */
void make_this_parameter(type_entry* routine_type);
void make_parameter_variable(parameter_decl_record* declared, param_type_entry* param_type, bool from_instance,
                             bool same_pack_as_previous);
/* C with variable-length arrays: the bounds that the parameters' prototype recorded are rebound
   to the parameter variables of `function_scope` and recorded as its dimensions; an unspecified
   bound (`[*]`) is an error. */
void process_vla_parameters(func_info* info, il_scope* function_scope);
