/* The current IL region and the opening of the regions that own IL scopes. */
#include "compiler_core/parser/tqf/il/il_region.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"

// Tracks which region new IL entries are taken from. A switch to the file-scope region hands back
// the number to restore, and opening an IL scope also makes its region current. The variable is
// registered per translation unit, so il_region_one_time_init belongs before units are processed.
int32_t curr_il_region = 0;

void set_current_il_region(int32_t region) { curr_il_region = region; }

void switch_to_file_scope_region(int32_t* saved) {
  *saved = curr_il_region == file_scope_region_number ? 0 : curr_il_region;
  curr_il_region = file_scope_region_number;
}

void restore_il_region(int32_t saved) {
  if (saved != 0) curr_il_region = saved;
}

il_scope* new_il_region(uint8_t scope_kind, int32_t entity_number, routine_entry* routine) {
  int32_t region;
  if (scope_kind == file_scope_kind) {
    region = file_scope_region_number;
  } else if (scope_kind == function_body_scope_kind) {
    region = new_region_number();
  } else {
    assertion_failed("new_il_region:", "bad scope kind");
  }
  // The region must be current before alloc_il_scope runs, since the scope record is allocated
  // from the current region.
  curr_il_region = region;
  il_scope* scope = alloc_il_scope(scope_kind, entity_number, routine);
  // This table is how routine_scope gets from a routine's body_region back to its scope.
  il_header.region_scope[region] = scope;
  return scope;
}

void il_region_one_time_init() { f_register_trans_unit_variable(&curr_il_region, sizeof(curr_il_region), 0); }
