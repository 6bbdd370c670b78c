/* What the declaration specifiers ask of the declaration code and the target adapter, which
   install their answers when they start; a question asked before then stops the compilation
   naming the missing service. */
#pragma once

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

struct type_entry;

struct specifier_hook_table {
  /* Declaration code: whether `restrict` may qualify the type (reporting when not). */
  bool (*restrict_allowed)(type_entry* type, const source_position* position);
  /* Declaration code: whether the memory and type attributes of the set may qualify a routine
     type, or an object type (reporting 2104 when not). */
  bool (*attributes_fit_routine)(qualifier_set qualifiers, const source_position* position);
  bool (*attributes_fit_object)(qualifier_set qualifiers, const source_position* position);
};

extern specifier_hook_table specifier_hooks;

template <typename Hook>
Hook specifier_service(Hook hook, const char* service) {
  if (!hook) hook_not_installed(service);
  return hook;
}
