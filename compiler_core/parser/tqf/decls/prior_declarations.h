/* The earlier declaration of a declared variable or routine, and the external entities: one
   record per name with linkage and per sort (variable or routine), outside the scopes, that
   ties together every declaration of the entity in the unit, also those in blocks that have
   closed. */
#pragma once

#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"

void find_prior_decl(linkage_info* info);
/* C++: the declarator-id names a member of a namespace, or of the file scope ("::x"), through its
   qualifier; the earlier declaration is then found by `find_prior_decl_for_qualified_name`. */
bool qualified_by_namespace(const id_locator* locator);
void find_prior_decl_for_qualified_name(linkage_info* info);
void warn_old_style_specialization(symbol_entry* symbol, const source_position& position);

/* The external-entity symbol of the declaration, made when the name has none yet; the types
   of the declarations are reconciled. `entity_out` receives the record's variable or routine
   when the caller has none yet (`*entity_out` null on entry). `*conflict_out` is set when the
   record could not be used. */
symbol_entry* find_or_enter_external_entity(linkage_info* info, id_locator* locator, decl_parse_state* state,
                                            type_entry* type, bool prior_exists, bool error_reported,
                                            bool redefinition_error, void** entity_out, bool* conflict_out);
/* Nonzero when the record's type and the new declaration's type agree; the record then takes
   their composite. */
int reconcile_external_symbol_types(symbol_entry* external_symbol, const source_position& position,
                                    type_entry* new_type, diag_severity severity, type_entry* prior_type);
