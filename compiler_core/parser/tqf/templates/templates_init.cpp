#include "compiler_core/parser/tqf/templates/templates_init.h"

#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/templates/alias_template_instances.h"
#include "compiler_core/parser/tqf/templates/arg_list_equivalence.h"
#include "compiler_core/parser/tqf/templates/class_instantiation.h"
#include "compiler_core/parser/tqf/templates/function_templates.h"
#include "compiler_core/parser/tqf/templates/member_function_instances.h"
#include "compiler_core/parser/tqf/templates/pending_default_arguments.h"
#include "compiler_core/parser/tqf/templates/template_records.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"

void templates_one_time_init() {}

void templates_init_for_compilation() {
  template_records_init_for_compilation();
  pending_default_arguments_init_for_compilation();
  // A unit that never starts (a test's) must not find an earlier unit's aliases.
  alias_template_instances_init_for_translation_unit();
  type_identity_hooks.template_arg_lists_equivalent = equiv_template_arg_lists;
  derivation_hooks.instantiate_class = f_instantiate_template_class;
  routine_use_hooks.member_instance_used = note_member_instance_used;
  routine_use_hooks.static_member_instance_used = note_static_member_instance_used;
  routine_use_hooks.function_instance_used = note_function_template_instance_used;
  routine_use_hooks.function_instance_prototype = function_template_prototype_routine;
}

void templates_init_for_translation_unit() {
  alias_template_instances_init_for_translation_unit();
  member_function_instances_init_for_translation_unit();
  function_templates_init_for_translation_unit();
}
