/* The completion of a class after its closing brace: the flexible array rules, and the
   layout that gives the class its size. */
#pragma once

#include "compiler_core/parser/tqf/class_decl/class_def_state.h"

void complete_class_definition(class_def_state* state);
