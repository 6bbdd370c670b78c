/* Constructor calls for the initializations that construct an object. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lower_il/init_targets.h"

struct insert_location;

/* While it lives, the constructor of a base (of `class_type`, the class being built) that has
   virtual bases gets the base's part of `vtt` after `this`. */
class construction_vtt_scope {
 public:
  construction_vtt_scope(variable_entry* vtt, type_entry* class_type);
  ~construction_vtt_scope();
  construction_vtt_scope(const construction_vtt_scope&) = delete;
  construction_vtt_scope& operator=(const construction_vtt_scope&) = delete;

 private:
  variable_entry* saved_vtt_;
  type_entry* saved_class_;
};

/* Inserts at `location` the call a `dik_constructor` record asks for: the constructor's
   complete-object variant with `this_pointer` (an rvalue pointer to the object), then the
   record's arguments. Returns the call. */
expr_node* add_constructor_call(dynamic_init* record, expr_node* this_pointer, copy_source_descr* source,
                                insert_location* location);
/* Whether the object a `dik_constructor` record builds is zeroed before its constructor runs:
   the record value-initializes (an empty list) and the constructor is the one the compiler
   defines, which leaves the members without constructors as they were. */
bool zeroes_before_construction(const dynamic_init* record);
/* A routine of `this` alone that zeroes the object, then calls `constructor` (a variant taking
   `this` alone) on it: what the array routines call for elements that are zeroed first. Made
   once per constructor and unit. */
routine_entry* zeroing_version_of_constructor(routine_entry* constructor);
void constructor_calls_reset_unit();
