/* The flag bits that the lowering sets and reads on IL entries. The IL records keep these
   bytes by role until the modules that own them name every bit; the lowering's bits are kept
   here in one place. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <cstdint>

/* Statements (flags): no source position of its own; keeps a temporaries list. */
inline constexpr uint8_t stmf_position_less = 0x02;
inline constexpr uint8_t stmf_has_temporaries = 0x04;

/* Block records (flags): the block may not be given a scope of its own. */
inline constexpr uint8_t blkf_no_scope = 0x02;

/* Dynamic initializations (flags[0]): code was inserted in front of the initialization. */
inline constexpr uint8_t dif0_code_inserted_before = 0x02;

/* Variables (flags[3]); the IL core marks compiler-made variables with the same 0x80 bit. */
inline constexpr uint8_t vf3_lowering_parameter = 0x02;
inline constexpr uint8_t vf3_assigned_parameter = 0x04;
inline constexpr uint8_t vf3_result_pointer = 0x08;
inline constexpr uint8_t vf3_read_only = 0x10;
inline constexpr uint8_t vf3_compiler_generated = 0x80;

/* Entity headers (flags_c): the name is final and is not encoded again. */
inline constexpr uint8_t scfc_final_name = 0x01;

/* Constants (flags_c): a complex constant met in an expression has its static variable, kept
   in the constant's word_after_expr. */
inline constexpr uint8_t cfc_has_complex_variable = 0x02;
/* Constants (flags_c): an aggregate or member-function pointer constant used as an object has
   its static variable, kept in the same word (the initializer scan's aggregate bits are 0x01,
   0x04 and 0x08). */
inline constexpr uint8_t cfc_has_literal_variable = 0x10;

/* Fields (flags): made by the lowering; standing for a base-class subobject or the
   virtual-table pointer (no initializer is written to it). */
inline constexpr uint8_t ff_compiler_generated = 0x20;
inline constexpr uint8_t ff_layout_field = 0x40;

/* The fields the class declares, leaving out those the lowering added for its base subobjects
   and table pointer (a class whose member routine was lowered already holds them). */
template <class Visit>
void for_each_declared_field(type_entry* class_type, Visit visit) {
  for (field_entry* field = class_type->class_type.fields; field; field = field->next)
    if (!(field->flags & ff_layout_field)) visit(field);
}

/* Routines (flags[2]): made by the lowering (generated bodies, constructor and destructor
   variants) or given code by it that the source does not show (cleanups on the paths an
   exception takes). The back end never omits such a routine, and with exceptions its calls
   unwind to its own landing. */
inline constexpr uint8_t rf2_lowering_made_or_changed = 0x80;

/* Routine types (routine_flags, routine_flags2): the class return is pending or goes through a
   hidden result pointer; `this` comes before the result pointer. */
inline constexpr uint8_t rf_class_return_pending = 0x40;
inline constexpr uint8_t rf_hidden_result = 0x80;
inline constexpr uint8_t rf2_this_first = 0x01;

/* Parameters (flags_a): qualifiers kept apart from the type; a class passed by its address; a
   hidden parameter. */
inline constexpr uint8_t ptf_qualifiers_apart = 0x01;
inline constexpr uint8_t ptf_class_by_address = 0x02;
inline constexpr uint8_t ptf_hidden = 0x04;
