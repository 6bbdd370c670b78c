/* "= default" and "= delete" after a routine declarator (C++0x). A deleted routine is defined
   by its declaration and may never be used; a defaulted special member is defined by the
   compiler as it defines the members it declares itself. Both forms are read in the class
   (member declarations) and outside it (declarations and definitions at namespace scope). */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

#include <cstdint>

/* Whether the language accepts the two forms: C++0x does. */
bool deleted_functions_accepted();
bool defaulted_functions_accepted();

/* At "=": fif_deleted or fif_defaulted when "delete" or "default" follows and the form is
   accepted, else 0 (the "=" begins something else). Nothing is consumed. */
uint8_t defaulted_or_deleted_form();

/* Reads "=" and the "default" or "delete" after it. */
void skip_defaulted_or_deleted_form();

/* Whether a declarator declares a member that "= default" may define: a constructor, a
   destructor or an assignment operator. */
bool may_be_defaulted(const decl_parse_state* state, const id_locator* locator);

/* Applies the form that `info_flags` records (fif_defaulted or fif_deleted) to the routine:
   1775/1812 for a deletion that is not the first declaration or of a predeclared routine;
   1779/1774/1806/1808/1811 for a defaulted routine that may not be; 1821 for a member
   defaulted where it is first declared that is not public or is explicit (it stays defaulted). After an error the
   routine is neither defaulted nor deleted nor defined, and `info_flags` loses its inline and
   definition bits (the form is still to be read past). Answers whether the form was taken. */
bool check_defaulted_or_deleted(routine_entry* routine, uint8_t* info_flags, const source_position& position,
                                bool first_declaration, bool friend_declaration);

inline bool routine_is_deleted(const routine_entry* routine) { return routine->member_flags & rmf_deleted; }
inline bool routine_is_defaulted(const routine_entry* routine) { return routine->member_flags & rmf_defaulted; }
