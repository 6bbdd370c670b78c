/* Going back into scopes that were closed: namespace extension and reactivation chains, class
   reactivation with the enclosing classes and namespaces, template instantiation scopes with
   the instantiation boundary that cuts lookup off from whatever was open, and the binding of
   template parameters to the arguments of an instantiation. Each sequence is pushed by one
   operation and popped as a unit by its counterpart, which reads the top entry's orig_depth. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

struct scope_stack_entry;

/* Flags of the reactivation and instantiation entries, in flags[7]. */
enum reactivation_flag : uint8_t {
  sf7_reactivated_namespaces = 0x01,
  sf7_reactivation_mode_1 = 0x02,
  sf7_reactivation_mode_2 = 0x04,
  sf7_last_instantiation = 0x08,
  sf7_lexer_state_saved = 0x10,
  sf7_hidden_by_instantiation = 0x20,
  sf7_pushed_for_nested_namespace = 0x40, /* an enclosing namespace a chain pushed: it goes with the chain */
};

/* One template parameter of an instantiation record, with the value it had before binding. */
struct instantiation_param {
  instantiation_param* next;
  symbol_entry* parameter;
  void* saved_value;
};

/* The parameters of one template level and what an instantiation of it carries onto the
   stack. The parameter list comes first: the scope stack reads it through the entry's
   instantiation_info. */
struct instantiation_record {
  instantiation_param* params;
  int32_t template_scope_number; /* -1 for a fresh record */
  instantiation_record* enclosing;
  uintptr_t linkage_word;        /* low two bits: the scope's language linkage */
  int32_t order_limit;           /* for using-directives */
  void* overload_decisions;
  void* pack_expansions;
};

/* Instantiation options. */
enum instantiation_option : uint16_t {
  io_no_depth_change_ok = 0x0001,
  io_in_context = 0x0006,
  io_hide_above_template = 0x0100,
  io_keep_access_scopes = 0x1000,
};

/* Namespaces. */
void push_namespace_extension_chain(namespace_entry* space, bool force);
void push_namespace_reactivation_chain(namespace_entry* space, bool force);
void push_namespace_extensions_for_instantiation(namespace_entry* space, namespace_entry* stop, int32_t parent);
void pop_namespace_extension_scope();
void pop_namespace_reactiveation_scope();

/* Classes. */
void push_single_class_reactivation_scope(type_entry* class_type);
int32_t push_class_reactivation_with_parents(type_entry* class_type, bool use_extensions, bool force);
scope_stack_entry* push_class_and_template_reactivation_scope_full(type_entry* class_type, bool with_template_context,
                                                                   bool use_extensions, bool force);
scope_stack_entry* push_class_and_template_reactivation_scope(type_entry* class_type, bool force);
scope_stack_entry* push_class_reactivation_scope_with_options(type_entry* class_type, bool use_extensions, bool force);
void pop_class_reactivation_scope();

/* Templates. */
bool push_template_instantiation_scope(instantiation_record* record, type_entry* assoc_type,
                                       routine_entry* assoc_routine, symbol_entry* symbol1, symbol_entry* symbol2,
                                       template_arg_entry* template_args, bool save_lexer_state, uint16_t options);
void pop_template_instantiation_scope();
void push_instantiation_scope_entry(instantiation_record* record, template_arg_entry* template_args, uint16_t options,
                                    type_entry* assoc_type, routine_entry* assoc_routine, symbol_entry* symbol1,
                                    symbol_entry* symbol2);
void push_function_template_instantiation_scope(symbol_entry* template_symbol);
void pop_function_template_instantiation_scope();
instantiation_record* current_template_scope(bool innermost);
/* Replaces a class template found by lookup by the injected class name of an open instance. */
bool ccsict(symbol_entry** lookup_result);
bool is_member_of_instantiated_class(const symbol_entry* symbol);
void clear_hidden_by_instantiation();

/* An instantiation's arguments in step with its parameters: each parameter has a slot, one
   argument, or for a pack a pack start marker followed by the elements (each flagged as pack
   element). The argument a slot binds its parameter to (a pack's first element; null for an
   empty pack), and the slot that follows. */
template_arg_entry* slot_argument(template_arg_entry* slot);
template_arg_entry* argument_after_pack(template_arg_entry* slot);
void bind_parameter_to_argument(symbol_entry* parameter, template_arg_entry* argument);

/* Binding at the push of an instantiation scope, and re-binding (or restoring) at its pop. */
void bind_template_parameters(int32_t depth);
void unbind_template_parameters(int32_t depth);

/* An instantiation saves the lexical state it interrupts; the lexer installs both. */
extern void (*save_lexical_state)();
extern void (*restore_lexical_state)();

instantiation_record* alloc_instantiation_record();
void free_instantiation_record(instantiation_record* record);
void reactivation_one_time_init();
