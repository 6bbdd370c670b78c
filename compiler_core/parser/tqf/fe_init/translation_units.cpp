/* The translation-unit driver: the steps of one unit from its creation to its end, the
   further source files, and the wrap-up of all units. */
#include "compiler_core/parser/tqf/fe_init/translation_units.h"

#include "compiler_core/parser/tqf/decls/translation_unit.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/error/file_errors.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/fe_init/adapter_entries.h"
#include "compiler_core/parser/tqf/fe_init/fe_init.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/host_envir/host_envir.h"
#include "compiler_core/parser/tqf/host_envir/host_files.h"
#include "compiler_core/parser/tqf/host_envir/host_paths.h"
#include "compiler_core/parser/tqf/host_envir/include_dirs.h"
#include "compiler_core/parser/tqf/il/constant_sharing.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/unneeded_entries.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_walk/needed_marking.h"
#include "compiler_core/parser/tqf/lexical/pp_output.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lower_name/external_names.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/preproc/preprocess_only.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/scope_stk/deferred_completion.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_tbl/entity_numbers.h"
#include "compiler_core/parser/tqf/templates/function_templates.h"
#include "compiler_core/parser/tqf/templates/member_function_instances.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"

#include <cstdio>

namespace {

constexpr int32_t preprocessing_output_kind_message = 1513;
constexpr const char* predefined_macros_output_kind = "predefined macros";
constexpr const char* keyword_list_output_kind = "keyword list";

/* Ends the unit's base lexical state, whose stop-token record every parse must leave empty. */
void close_lexical_state() {
  check_all_stop_token_entries_are_reset(curr_stop_tokens());
  pop_lexical_state_stack(true);
}

bool no_errors() { return front_end_error_count == 0; }

bool has_secondary_units() { return primary_translation_unit && primary_translation_unit->next; }

void check_for_duplicate_source_names(const char* primary_name) {
  int32_t count = further_source_file_count + 1;
  auto name_at = [&](int32_t index) { return index == 0 ? primary_name : further_source_files[index - 1]; };
  for (int32_t earlier = 0; earlier < count; ++earlier) {
    for (int32_t later = earlier + 1; later < count; ++later) {
      if (file_names_match(name_at(earlier), name_at(later), false, false) == 0)
        command_line_catastrophe_with_text(ec_cl_duplicate_file_name, name_at(earlier));
    }
  }
}

/* The IL of the secondary units, made ready to be merged into the primary unit. */
void prepare_secondary_units_for_merge() {
  if (!has_secondary_units()) return;
  if (no_errors()) prepare_units_for_copy();
  // Prepared for copying, the units share entities: every unit's needs are marked before any
  // unit is walked, and all are walked before any entity is removed.
  for (translation_unit* unit = primary_translation_unit->next; unit; unit = unit->next) {
    set_current_trans_unit(unit);
    if (no_errors()) set_needed_flags_at_end_of_file_scope(unit->file_scope);
  }
  for (translation_unit* unit = primary_translation_unit->next; unit; unit = unit->next) {
    set_current_trans_unit(unit);
    if (no_errors()) walk_file_scope_tree();
  }
  for (translation_unit* unit = primary_translation_unit->next; unit; unit = unit->next) {
    set_current_trans_unit(unit);
    if (no_errors()) remove_unneeded_il_entities();
  }
}

/* The namespaces nested in a scope keep their names to the end of the unit; their final
   wrap-up checks them, outer namespaces before inner ones. Aliases have no scope of their own. */
void wrap_up_nested_namespace_scopes(il_scope* scope) {
  for (namespace_entry* space = scope->namespaces; space; space = space->next) {
    if (!space->scope) continue;
    namespace_info* info = space->header.symbol->word2.namespace_info;
    wrapup_scope(space->scope, sk_namespace, &info->pointers, true);
    wrap_up_nested_namespace_scopes(space->scope);
  }
}

/* The unit's class items carry the member entries to drop at its end; no class item is
   recorded yet, so any item stops. */
void drop_marked_class_items(translation_unit* unit) {
  if (unit->class_items) not_built_yet("drop_marked_class_items");
}

}  // namespace

void process_translation_unit(const char* source_name, bool is_primary, void* request) {
  if (request)
    instantiation_units_exist = true;
  else if (!is_primary && instantiation_units_exist)
    assertion_failed("process_translation_unit:", "secondary unit after an instantiation unit");
  if (curr_translation_unit) save_trans_unit_state(curr_translation_unit);
  reset_current_source_positions();
  is_primary_translation_unit = is_primary;
  trans_unit_source_name = source_name;
  unit_opened_for_request = request != nullptr;
  in_secondary_translation_unit = !is_primary;
  set_il_prefix_sizes();
  if (is_primary) fe_init_for_compilation();

  translation_unit* unit = alloc_trans_unit();
  unit->instantiation_request = request;
  unit->compiled_in_own_right = request == nullptr;
  if (!primary_translation_unit) {
    if (!is_primary) assertion_failed("process_translation_unit:", "first translation unit is not primary");
    primary_translation_unit = unit;
  }
  curr_translation_unit = unit;
  push_trans_unit(unit);
  append_trans_unit(unit);
  if (request) take_request_include_state();

  fe_init_for_translation_unit();
  unit->il_region = curr_il_region;
  if (preprocessing_only_run()) {
    start_primary_source();
    preprocess_only_unit();
  } else {
    start_primary_source();
    parse_translation_unit();
    // Before the routines that call them are lowered, while the unit's names are in scope.
    // This is the only instantiation pass: each unit defines every instance it uses, and no
    // instance is asked for across units.
    if (cplusplus_mode()) {
      // Each kind of body may use instances of the other.
      bool defined;
      do {
        defined = define_used_member_instances();
        defined |= define_used_function_template_instances();
      } while (defined);
      end_member_instance_definitions();
      end_function_template_instance_definitions();
    }
    complete_deferred_functions();
  }
  wrap_up_file_scope();
  restore_previous_trans_unit();
  if (is_primary) process_further_source_files();
}

void process_further_source_files() {
  check_for_duplicate_source_names(trans_unit_source_name);
  for (int32_t index = 0; index < further_source_file_count; ++index) {
    const char* name = further_source_files[index];
    if (search_source_directory_first) {
      current_source_directory = intern_directory_name(complete_file_path(name, false), false);
      set_first_include_directory(current_source_directory);
    }
    process_translation_unit(name, false, nullptr);
  }
  further_source_file_count = 0;
}

void fe_wrapup() {
  if (cplusplus_mode()) record_cplusplus_object_attributes();
  set_current_trans_unit(primary_translation_unit);
  if (curr_translation_unit != primary_translation_unit)
    assertion_failed("fe_wrapup:", "bad translation unit in fe_wrapup");
  wrap_up_all_trans_units();
  close_front_end_output_files();
  curr_translation_unit = nullptr;
}

void wrap_up_all_trans_units() {
  for (translation_unit* unit = primary_translation_unit->next; unit; unit = unit->next) {
    set_current_trans_unit(unit);
    finish_trans_unit_scopes(unit);
  }
  set_current_trans_unit(primary_translation_unit);
  finish_trans_unit_scopes(primary_translation_unit);
  prepare_secondary_units_for_merge();
  for (translation_unit* unit = primary_translation_unit->next; unit; unit = unit->next) {
    set_current_trans_unit(unit);
    complete_trans_unit(unit);
  }
  bool refresh_regions = false;
  if (no_errors() && has_secondary_units()) {
    merge_secondary_units();
    refresh_regions = true;
  }
  set_current_trans_unit(primary_translation_unit);
  if (refresh_regions) refresh_merged_il_regions();
  complete_trans_unit(primary_translation_unit);
}

void finish_trans_unit_scopes(translation_unit* unit) {
  close_lexical_state();
  wrapup_scope(unit->file_scope, sk_file, unit->scope_state, true);
  if (cplusplus_mode()) {
    wrap_up_nested_namespace_scopes(unit->file_scope);
    drop_marked_class_items(unit);
  }
  if (!lowering_is_enabled()) return;
  assign_external_names();
}

void complete_trans_unit(translation_unit* unit) {
  bool primary = unit == primary_translation_unit;
  if (primary) lower_il_region(unit->il_region);
  clear_constant_sharing_table();
  // Every lifetime the parse and the lowering opened has been closed again.
  if (primary && cplusplus_mode() && curr_object_lifetime != scope_stack[0].lifetime)
    assertion_failed("complete_trans_unit:", "the object lifetime in effect is not the file scope's");
  pop_scope();
  if (!primary) return;
  if (no_errors()) {
    set_needed_flags_at_end_of_file_scope(unit->file_scope);
    walk_file_scope_tree();
    remove_unneeded_il_entities();
    if (cplusplus_mode()) move_local_class_members_to_unit();
    report_pending_assertion();
  }
  free_il_region(unit->il_region);
}

void close_front_end_output_files() {
  int error_number = 0;
  if (std::FILE* stream = pp_output_stream) {
    pp_output_stream = nullptr;
    if (close_file_checked(stream, &error_number) != 0)
      report_file_write_error(preprocessing_output_kind_message, error_number);
  }
  if (std::FILE* stream = predefined_macros_output) {
    predefined_macros_output = nullptr;
    if (close_file_checked(stream, &error_number) != 0)
      diag_catastrophe_with_string_at(ec_file_write_error, diag_token_position(), predefined_macros_output_kind);
  }
  if (std::FILE* stream = keyword_list_output) {
    keyword_list_output = nullptr;
    if (close_file_checked(stream, &error_number) != 0)
      diag_catastrophe_with_string_at(ec_file_write_error, diag_token_position(), keyword_list_output_kind);
  }
}
