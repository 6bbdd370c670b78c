/* The default arguments of the constructor that builds each element of an array: the run-time
   routines call a default version of it (ctor_dtor_variants.h), which evaluates them for each
   element as a full expression of its own. Their temporaries are the default version's: the
   full expression around the array's construction neither builds nor destroys them. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il_walk/expr_traversal.h"

#include <vector>

/* The arrays built in the tree `walk` searches from `root` (a declared array, `new T[n]`) whose
   elements' default arguments make temporaries to destroy: the temporaries leave their
   lifetimes and the arguments are set aside for the default version. */
void set_aside_element_default_arguments(void (*walk)(traversal_block*, void*), void* root);
/* The same for `record`, which builds an array (a member's in a constructor's initializers). */
void set_aside_element_default_arguments_of(dynamic_init* record);
/* The default arguments of `record`'s elements: those set aside, else its own. */
expr_node* take_element_default_arguments(dynamic_init* record);
/* The temporaries a destructor must end that the arguments (a list) make, in the order they
   are built. */
std::vector<dynamic_init*> temporaries_to_destroy(expr_node* arguments);
/* Forgets what a stopped unit left set aside. */
void element_default_arguments_reset_unit();
