/* Interim bodies of the services of front-end modules that are not built yet. */
#include "compiler_core/parser/tqf/error/pending_services.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"

#define PENDING_SERVICE(name, provider) \
  void name() { not_built_yet(#name); }
#define PENDING_INIT(name, provider) \
  void name() {}
#include "compiler_core/parser/tqf/error/pending_services.def"
#undef PENDING_INIT
#undef PENDING_SERVICE

namespace {

bool any_unit_declares_templates() {
  for (translation_unit* unit = primary_translation_unit; unit; unit = unit->next)
    if (unit->file_scope && unit->file_scope->templates) return true;
  return false;
}

}  // namespace

void wrap_up_template_instantiations() {
  if (il_header.file_scope && il_header.file_scope->templates) not_built_yet("wrap_up_template_instantiations");
}

void perform_instantiation_pass() {
  if (any_unit_declares_templates()) not_built_yet("perform_instantiation_pass");
}

void perform_pending_instantiations() {
  if (any_unit_declares_templates()) not_built_yet("perform_pending_instantiations");
}

bool cross_unit_correspondence_active = false;
bool translation_units_being_compared = false;

translation_unit* translation_unit_for_placement(const void*) { not_built_yet("translation_unit_for_placement"); }
void (*skip_to_stop_tokens_after_error)() = [] { hook_not_installed("skip_to_stop_tokens_after_error"); };
