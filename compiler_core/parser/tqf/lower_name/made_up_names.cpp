/* Made-up names: unnamed types count through the unit; unnamed namespaces carry the unit's
   unique id, so that two units' unnamed namespaces never share a member's name. */
#include "compiler_core/parser/tqf/lower_name/made_up_names.h"

#include "compiler_core/parser/tqf/host_envir/host_envir.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lower_name/external_names.h"
#include "compiler_core/parser/tqf/lower_name/mangling_buffer.h"
#include "compiler_core/parser/tqf/lower_name/name_encoding.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/symbol_tbl/entity_numbers.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <cstdio>
#include <string>

namespace {

/* Made-up names of unnamed classes ("__C<n>") and enumerations ("__E<n>") share one count, which
   each unit keeps for itself from 0. */
uint32_t generated_type_count = 0;

bool is_unnamed_namespace(const namespace_entry* space) {
  return !space->header.name || (space->header.flags_b & scfb_generated_name);
}

}  // namespace

void give_generated_type_name(type_entry* type) {
  char text[32];
  std::snprintf(text, sizeof text, is_enumeration_entry(type) ? "__E%lu" : "__C%lu", static_cast<unsigned long>(++generated_type_count));
  set_generated_external_name(&type->header, text);
}

const char* unnamed_namespace_name(namespace_entry* space) {
  if (space->header.flags_b & scfb_generated_name) return space->header.name;
  il_scope* parent = space->header.parent_scope;
  bool in_unnamed = parent && parent->kind == sk_namespace && is_unnamed_namespace(static_cast<namespace_entry*>(parent->assoc));
  std::string text = "_GLOBAL__N_";
  if (!in_unnamed) text += translation_unit_unique_id(nullptr);
  set_generated_external_name(&space->header, text.c_str());
  space->header.second_name = space->header.name;
  return space->header.name;
}

namespace_entry* internal_pseudo_namespace() {
  namespace_entry*& space = curr_translation_unit->internal_namespace;
  if (space) return space;
  // Kept in the unit's lasting memory, beside the unit record that points at it.
  space = static_cast<namespace_entry*>(alloc_in_region(0, sizeof(namespace_entry)));
  init_namespace_entry(space, 0);
  std::string text = "_INTERNAL";
  text += translation_unit_unique_id(nullptr);
  set_generated_external_name(&space->header, text.c_str());
  space->header.second_name = space->header.name;
  return space;
}

void lower_name_one_time_init() {
  f_register_trans_unit_variable(&generated_type_count, sizeof generated_type_count, 0);
}
