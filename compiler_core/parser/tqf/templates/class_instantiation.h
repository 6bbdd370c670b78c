/* The definition of a class template instance, made the first time it is needed: the kept
   definition of its template, edited by the prototype's parse, is parsed again with the
   template's parameters bound to the instance's arguments. */
#pragma once

#include <vector>

struct instantiation_record;
struct symbol_entry;
struct template_param_list;
struct template_symbol_supplement;
struct type_entry;

/* Defines `type` when it is an instance of a defined class template that is not defined yet;
   any other type, and an instance while its own definition is being parsed, stays as it is. */
void f_instantiate_template_class(type_entry* type);

/* In the instantiation scope just pushed for `class_type` (whose symbol is `symbol`): the kept
   definition of `supplement` read again as its body; `routine` names the caller in internal
   errors. The scope stays for the caller to pop, then `read_past_kept_definition`. */
void parse_kept_class_definition(type_entry* class_type, symbol_entry* symbol,
                                 const template_symbol_supplement* supplement, const char* routine);
/* A record of the parameters of `list`, in the number of the scope they were declared in, so
   that an instantiation scope pushed with it finds them. */
instantiation_record* class_param_record(const template_param_list* list);
/* The class template instance that `class_type` is or is nested in; null for none. */
type_entry* instance_of_class(type_entry* class_type);

/* Pushes the instantiation scope of each class template instance `templ` is a member of (at
   any depth of member templates), outermost first: a member template's kept tokens name the
   parameters of the templates around it. Answers the records, for
   `pop_enclosing_instance_scopes`; none for any other template. */
std::vector<instantiation_record*> push_enclosing_instance_scopes(const symbol_entry* templ);
void pop_enclosing_instance_scopes(const std::vector<instantiation_record*>& records);
/* After the scope's pop: the rest of the kept tokens and their end are read past. */
void read_past_kept_definition();
