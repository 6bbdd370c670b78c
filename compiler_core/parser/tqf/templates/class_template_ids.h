/* A template's name followed by its argument list. A class template's arguments are read in
   step with its parameters (defaults supply those left out) and the list names the instance,
   found or made; a function template's are read alone, as a name may stand for several
   templates, and deduction supplies the rest at the call. */
#pragma once

struct id_locator;
struct symbol_entry;
struct template_arg_entry;

/* At the name of a class template that "<" follows: reads the list through its ">" and
   returns the instance, or null after a reported error. The token after the list is current. */
symbol_entry* scan_class_template_id(id_locator* locator);
/* The same for the name a partial specialization declares: a list that repeats the
   template's own parameters, or a specialization's, names that class. */
symbol_entry* scan_specialized_class_template_id(id_locator* locator);
/* At the "<" after a function template's name: reads the list through its ">" into `args`
   (empty for "<>"); false after a reported error. The token after the list is current. */
bool scan_function_template_args(template_arg_entry** args);

/* While one lives, a list that repeats a class template's own parameters names the template's
   own class (and its members): set for the declarator of a member defined outside its class
   template, whose qualifier stands for the class itself. */
struct own_class_template_ids {
  own_class_template_ids();
  ~own_class_template_ids();
  own_class_template_ids(const own_class_template_ids&) = delete;
  own_class_template_ids& operator=(const own_class_template_ids&) = delete;
};
