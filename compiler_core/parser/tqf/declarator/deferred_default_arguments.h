/* Default arguments of member functions declared in their class are read once the class is
   complete, so that they see every member of it: their tokens wait with the parameter. */
#pragma once

struct param_type_entry;
struct type_entry;

/* At the token after "=": keeps the default argument's tokens (up to the "," or ")" that ends
   it) for `parameter` of `routine_type`, a member function type of `class_type`. */
void defer_default_argument(param_type_entry* parameter, type_entry* routine_type, type_entry* class_type);

/* Reads the deferred default arguments of the class's members, in declaration order, in the
   class's reactivated scope. */
void parse_deferred_default_arguments(type_entry* class_type);

/* The parameters after one with a default need defaults too: those without get the error
   expression, after 306 once for the list, so that no call leaves them without an argument. */
void default_later_parameters(param_type_entry* later);

/* Whether the parameter has a default argument still waiting for its class's end. */
bool default_argument_is_deferred(const param_type_entry* parameter);
/* A default argument read, or waiting for the class's end (a member's are read there). */
bool has_default_argument(const param_type_entry* parameter);
/* Every parameter from `first` on has a default argument (read or waiting); true for none. */
bool all_have_default_arguments(const param_type_entry* first);

/* Drops what a compilation that stopped inside a class left waiting. */
void deferred_default_arguments_init_for_compilation();
