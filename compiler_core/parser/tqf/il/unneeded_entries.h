/* Removal of what no needed entity reaches: after the tree walk has marked everything that
   stays, the unmarked variables, routines and types leave their scope lists, and class
   definitions that nothing needs become declarations. Also the records that keep the
   file-scope entities of closed routine bodies. */
#pragma once

#include "compiler_core/parser/tqf/il/il_scopes.h"

/* Records the type, variable and namespace lists of a routine body scope and of its nested
   scopes, so that they outlive the body's memory; the scopes are marked as recorded. */
void record_function_scope_lists(il_scope* scope);

void remove_unneeded_entries(il_scope* scope);
void prune_function_scope_lists();
void turn_class_definition_into_declaration(type_entry* class_type);

/* The wrap-up's removal step: the regions of routine bodies that the tree walk did not reach
   are released, then the file scope loses its unmarked entities. Nothing happens when the
   front end keeps unneeded entities. */
void remove_unneeded_il_entities();
