/* The members of template-dependent classes: a class that depends on template parameters (an
   instance of another template with dependent arguments) has no members to search, so a member
   named through it stands for a made-up member symbol of that class, found again by the class
   lookup for the same name. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

/* The member type the locator's name stands for in `class_type` (dependent): a type symbol
   whose type is a template-parameter type of the dependent-member kind, a member of the class;
   asked for only when the class lookup finds none, which then finds this one. */
symbol_entry* dependent_member_type_symbol(type_entry* class_type, id_locator* locator);
