/* The makers of symbols that stand for more than a plain declared name: typedef names,
   parameters with their declaration records, block-scope extern declarations, placeholders for
   undefined names, unnamed symbols, injected class names, the classes that stand for template
   type parameters, the predefined namespaces and the va_list type. Overload sets and projections
   are in overload_sets.h. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

/* One parameter as its declarator gave it; kind word 1 of a parameter symbol. */
struct parameter_decl_record {
  parameter_decl_record* next;
  symbol_entry* symbol;
  type_entry* type; /* null for a name of an identifier list */
  source_position position;
  intptr_t value;
  void* declaration_words[3];
  uint8_t flags;
  int32_t kind_word;
  source_position positions[2];
  /* The variable that stands for the parameter in later bounds of its prototype. */
  variable_entry* prototype_variable;
};

/* Switches that declaration processing and the options set for the makers here. */
struct particular_symbol_settings {
  /* The declarator wants parameter symbols that are not entered into the prototype scope. */
  bool unentered_parameters;
  /* Parameter symbols are marked (flags C 0x40). */
  bool mark_parameters;
  /* Standard names are declared in namespace "std". */
  bool std_namespace_in_use;
  /* The type the target set-up gives va_list; null for a pointer to void. */
  type_entry* target_va_list_type;
};
extern particular_symbol_settings particular_symbols;

symbol_entry* declare_typedef_symbol(type_entry* type, id_locator* locator, int32_t depth);
/* Message 2247 when the MISRA C rules on typedef names are active and `symbol` reuses one. */
void check_typedef_name_reuse(symbol_entry* symbol);
void predeclare_class_symbol(type_entry* class_type, const char* name);

symbol_entry* declare_parameter_symbol(id_locator* locator, type_entry* type, const source_position& position,
                                       intptr_t value, parameter_decl_record** list, parameter_decl_record** tail,
                                       bool pack);
parameter_decl_record* find_parameter_record(const identifier_entry* identifier, parameter_decl_record* list);
void free_decl_list_nodes(parameter_decl_record* first);
/* The parameter names of a prototype that no function body follows leave the symbol table: their
   scope has closed, and C's lookup takes the first name on an identifier's chain. */
void retire_prototype_parameters(parameter_decl_record* first);

symbol_entry* make_block_extern_symbol(uint8_t kind, id_locator* locator);
symbol_entry* undefined_symbol_for_name(id_locator* locator);
symbol_entry* declare_undefined_symbol(id_locator* locator);

symbol_entry* make_unnamed_symbol(uint8_t kind, const source_position& position);
symbol_entry* make_unnamed_namespace_symbol(const source_position& position);
symbol_entry* make_symbol_with_new_identifier(uint8_t kind, const source_position& position);
symbol_entry* make_positioned_unnamed_symbol(uint8_t kind, const source_position& position, int32_t scope_number);
symbol_entry* shared_unnamed_field_symbol();
void make_injected_class_name_symbol(symbol_entry* class_symbol);
/* The class's own name declared in its scope (its entry is the class, not a member of it). */
bool is_injected_class_name(const symbol_entry* symbol);
/* A class template's symbol, or an injected class name of one of its instances or of its own
   definition: followed by "<", such a name names the template. */
bool symbol_names_class_template(const symbol_entry* symbol);
/* The class template such a name names (the primary one for a partial specialization's own
   name); null for other names. */
symbol_entry* class_template_named_by(symbol_entry* symbol);
/* A partial specialization stands for its primary template; any other template, or null,
   for itself. */
symbol_entry* primary_template_of(symbol_entry* templ);

enum predefined_namespace_slot : uint8_t {
  pns_std = 0,
  pns_cxxabi = 1,
  predefined_namespace_slot_count = 2,
};
/* The class that stands for a template type parameter where a class is needed (a base, a
   qualifier before "::"): template-dependent, with no members of its own, so that a member
   named through it waits for each instance. Made on the first request, the same one after. */
type_entry* dependent_class_type_for(type_entry* param);
/* The template parameter a class made by `dependent_class_type_for` stands for; null for any
   other type. */
type_entry* template_param_of_dependent_class(const type_entry* type);
/* The member class template `Q::template B` names in `class_type` (dependent, so with no
   members yet): a class template flagged as a dependent name, with no parameters of its own,
   a member of the class; its instances depend on the parameters and are never defined. */
symbol_entry* dependent_member_template_symbol(type_entry* class_type, const id_locator* locator);

symbol_entry* make_predefined_namespace(uint8_t slot, const char* name);
void enter_predefined_namespace(uint8_t slot, const source_position& position);
symbol_entry* predefined_namespace_symbol(uint8_t slot);

/* Declares va_list once per translation unit; `no_using_declaration` keeps std::va_list out of
   the file scope. */
/* The va_list symbol the compiler declares itself carries the position that first needed it,
   so that a later declaration of the name can say where it is. */
type_entry* setup_va_list_type(bool no_using_declaration, const source_position& needed_at);
/* The va_list type when this unit has one already; null otherwise (nothing is declared). */
type_entry* existing_va_list_type();

void particular_symbols_reset_for_trans_unit();
void particular_symbols_one_time_init();
