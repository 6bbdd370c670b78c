/* The start-up declarations of a C++ unit. The classes are only predeclared: their symbols
   are entered when the source (or <typeinfo>) declares them, and until then the lowering of
   run-time type information finds them through the class table. */
#include "compiler_core/parser/tqf/symbol_tbl/cplusplus_startup.h"

#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il_walk/lowering_types.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"

void declare_cplusplus_startup_entities() {
  make_predefined_namespace(pns_std, "std");
  make_predefined_namespace(pns_cxxabi, "__cxxabiv1");
  for (int32_t slot = 0; slot < type_info_class_count; ++slot) {
    type_entry* class_type = alloc_type(tk_class);
    predeclare_class_symbol(class_type, type_info_class_names[slot]);
    type_info_class_types[slot] = class_type;
  }
  predeclare_global_new_delete(aok_new);
  predeclare_global_new_delete(aok_delete);
  if (front_end_settings.array_new_and_delete) {
    predeclare_global_new_delete(aok_array_new);
    predeclare_global_new_delete(aok_array_delete);
  }
}
