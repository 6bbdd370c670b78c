/* The lowering steps that later parts of the front end provide, each stopping loudly until its
   module replaces the body here. */
#include "compiler_core/parser/tqf/lower_il/lowering_stops.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"

void prepare_destruction_entries(object_lifetime*, insert_location*) { not_built_yet("prepare_destruction_entries"); }
void fix_enum_constant_list(type_entry*) { not_built_yet("fix_enum_constant_list"); }
