/* C++ default initialization of a variable declared without initializer: the default
   constructor and destructor its class (or its array's element class) needs. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

/* The construction of an object of `type` (a class, or an array of one) by its class's default
   constructor (291, 339), with the class's destructor registered on the record: a
   dik_constructor (repeated over an array), a dik_none when only a destructor runs, null when
   nothing does. */
dynamic_init* default_construction(type_entry* type, const source_position& position);
/* The same for "()": the constructor's record is marked as value initialization (the object is
   zeroed first when the compiler defines the constructor). */
dynamic_init* value_construction(type_entry* type, const source_position& position);

/* A base, member or element of an enclosing object is destroyed by that object's destructor:
   the destructor of its own construction is registered only with exceptions, to run when a
   later part's construction throws. The record, its destructor dropped without exceptions. */
dynamic_init* destructor_only_with_exceptions(dynamic_init* record);
/* Whether a part of `type` (a class, or an array of one; not an array of no elements) that
   nothing initializes must be constructed: its class has constructors, or, with exceptions, a
   destructor. */
bool part_needs_construction(type_entry* type);
/* The default construction of such a part, as destructor_only_with_exceptions keeps it. */
dynamic_init* part_construction(type_entry* type, const source_position& position);

/* Records the construction and destruction of the variable of `symbol` (a variable or static
   data member) as its dynamic initialization. Answers true when the declaration needs no
   check for a missing initializer: its class has constructors. */
bool default_initialize_variable(symbol_entry* symbol, const source_position& position);
