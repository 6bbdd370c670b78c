/* One compilation of the front end: the module initialisations in their fixed order, the
   translation units, the wrap-up, the MISRA C mode messages, the back end and the release of
   all front-end memory, with phase times when they are wanted. */
#include "compiler_core/parser/tqf/fe_init/fe_init.h"
#include "compiler_core/parser/tqf/fe_init/adapter_entries.h"
#include "compiler_core/parser/tqf/fe_init/setting_defaults.h"
#include "compiler_core/parser/tqf/fe_init/translation_units.h"

#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/class_decl/anonymous_members.h"
#include "compiler_core/parser/tqf/class_decl/deferred_member_bodies.h"
#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/decl_inits/compound_literal_initializers.h"
#include "compiler_core/parser/tqf/decl_inits/declaration_initializers.h"
#include "compiler_core/parser/tqf/error/nesting_limits.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/decl_specifiers/decl_specifiers.h"
#include "compiler_core/parser/tqf/decl_specifiers/declared_type_attributes.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/out_of_scope_externs.h"
#include "compiler_core/parser/tqf/decls/translation_unit.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/expr/braced_primaries.h"
#include "compiler_core/parser/tqf/expr/conversion_functions.h"
#include "compiler_core/parser/tqf/expr/overload_candidates.h"
#include "compiler_core/parser/tqf/expr/format_string_checks.h"
#include "compiler_core/parser/tqf/expr/keyword_operators.h"
#include "compiler_core/parser/tqf/expr/full_expression_entries.h"
#include "compiler_core/parser/tqf/expr/initializer_expressions.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/pch_bookkeeping.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/lower_name/external_names.h"
#include "compiler_core/parser/tqf/exprutil/exprutil_init.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/func_def/function_definitions.h"
#include "compiler_core/parser/tqf/func_def/implicit_member_definitions.h"
#include "compiler_core/parser/tqf/lexical/pp_output.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/error/file_errors.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/host_envir/host_envir.h"
#include "compiler_core/parser/tqf/host_envir/host_paths.h"
#include "compiler_core/parser/tqf/host_envir/multibyte.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/decls/conversion_type_ids.h"
#include "compiler_core/parser/tqf/lookup/cplusplus_lookup.h"
#include "compiler_core/parser/tqf/symbol_tbl/base_lookup.h"
#include "compiler_core/parser/tqf/layout/class_layout.h"
#include "compiler_core/parser/tqf/layout/pack_pragma.h"
#include "compiler_core/parser/tqf/lexical/keywords.h"
#include "compiler_core/parser/tqf/lexical/literal_scan.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf/templates/class_instantiation.h"
#include "compiler_core/parser/tqf/templates/class_template_ids.h"
#include "compiler_core/parser/tqf/templates/templates_init.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/macro/predefined_macros.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/preproc/directives.h"
#include "compiler_core/parser/tqf/preproc/preprocess_only.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/statements/extended_asm.h"
#include "compiler_core/parser/tqf/statements/statements.h"
#include "compiler_core/parser/tqf/statements/stmt_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/cplusplus_startup.h"
#include "compiler_core/parser/tqf/lower_il/c99_lowering.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/symbol_tbl/entity_numbers.h"
#include "compiler_core/parser/tqf/sys_predef/predeclared_builtins.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/util/GeTime.h"

#include <ctime>

// Drives one compilation from the ABI check to the release of memory. front_end_main runs the
// one-time initialisations, hands the primary source to process_translation_unit, wraps up and
// passes the two start samples to finish_front_end. process_translation_unit calls back here for
// the per-compilation, per-unit and source-opening steps, in that order. The steps share global
// state such as il_header, the current IL region and the hook tables, so most of their order is a
// dependency and not a matter of taste. fe_pre_init stands apart: front_end_main does not call it,
// and it has to come first.
back_end_entry_routine back_end_callback = nullptr;
std::unique_ptr<GePhaseTimer> parser_phase_timer;
const char* opname_names[opname_kind_count];
char compilation_time_text[compilation_time_text_size];

namespace {

constexpr int32_t misra_mode_rule_index = 0;
/* The front end's own version, recorded in the IL header. */
constexpr const char* front_end_version_text = "4.3.1";
constexpr int32_t preprocessing_output_kind_message = 1513;

/* The C library's conventional date-and-time text of the moment the compilation started. */
void format_compilation_time() {
  // Indexed by tm_wday, where 0 is Sunday, and by tm_mon, where 0 is January, so the order of both
  // tables is fixed.
  static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::time_t now = std::time_t(GeTime(nullptr));
  std::tm local{};
  localtime_r(&now, &local);
  // The day is padded to three columns with no separate blank before it, so day 5 gives two blanks
  // and a 5, and day 15 one blank and 15. tm_year counts from 1900: a value of 100 prints 2000.
  // The text ends in a newline, which its readers receive too.
  int length = std::snprintf(compilation_time_text, compilation_time_text_size, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n",
                             days[local.tm_wday], months[local.tm_mon], local.tm_mday, local.tm_hour, local.tm_min,
                             local.tm_sec, 1900 + local.tm_year);
  // snprintf returns the length it wanted to write, without the terminator. A result equal to the
  // buffer size therefore already means a cut text: 127 characters fit in the 128 bytes, 128 do
  // not.
  if (length < 0 || size_t(length) >= compilation_time_text_size)
    assertion_failed("fe_init_for_compilation:", "compilation time text too long");
}

// Runs once, as the last step of fe_init_for_compilation. Without a file name the output goes to
// stdout, while messages and phase times use fe_output_stream, which is stderr, so the two do not
// mix. close_front_end_output_files closes the stream and clears the pointer at wrap-up.
void open_preprocessing_output() {
  if (!pp_output_requested()) return;
  pp_output_stream = preprocessing_output_file_name
                         ? open_output_file_checked(preprocessing_output_file_name, false, false, 0,
                                                    preprocessing_output_kind_message)
                         : stdout;
}

/* The built-in types of the primary unit are the ones every further unit's types are to
   correspond to; making a further unit's type correspond is the comparison of translation
   units. */
void record_builtin_type_for_further_units(type_entry*) {
  if (in_secondary_translation_unit) not_built_yet("record_builtin_type: types of further translation units");
}

// Derived from the primary source's name during the per-compilation start, so the further source
// files of the same compilation do not change it.
void set_default_object_file_name() { object_file_name = replace_extension(primary_source_file_name, ".obj"); }

/* A further unit is compiled, never only preprocessed. */
void leave_preprocessing_only_mode() {
  // Both flags are cleared while the further unit is initialised, before process_translation_unit
  // chooses between the preprocessing loop and the parser for that unit. Clearing them later would
  // come after that choice.
  preprocess_only_settings.preprocessing_only = false;
  lexical_settings.preprocess_output = false;
}

}  // namespace

// Both ABI entries must be installed before this call. The type mode is asked for only when the
// symbol mode is 1, since the condition stops at the first mismatch. The stack limit is raised
// before any parsing starts. The result is 0 whether or not the source had errors; those are
// counted in front_end_error_count.
int check_abi_and_run_front_end() {
  if (pa_symbol_abi_mode() != 1 || pa_type_abi_mode() != 1)
    diag_internal_error("PaSymbolTQF and/or PaTypeTQF is not in the same IA64 abi mode as compiler_core.");
  raise_stack_limit();
  front_end_main();
  return 0;
}

void front_end_main() {
  fe_output_stream = stderr;
  report_rule_suites();
  // Taken whether or not timing is on, and before the one-time initialisation, so the total
  // includes that start-up work while the front-end time below leaves it out.
  phase_sample total_start = take_phase_sample();
  fe_one_time_init();
  // Stays zero when timing is off. finish_front_end reads it under the same phase_timing_enabled
  // test, so the zero sample is not printed as a time.
  phase_sample front_end_start{};
  if (phase_timing_enabled) front_end_start = take_phase_sample();
  reset_trans_unit_list();
  // One call covers all source files: for the primary unit, process_translation_unit goes on to
  // the further source files itself before it returns.
  process_translation_unit(primary_source_file_name, true, nullptr);
  fe_wrapup();
  // Plain ISO C without C99 is the one mode that gets no message here: ld_ansi_c with c99_mode set
  // is still reported. Both mode checks run after fe_wrapup, so they cannot change the error count
  // that the merging and removal of IL looked at. They concern the whole compilation, hence the
  // null position.
  if (language_dialect != ld_ansi_c || c99_mode)
    diag_at_if_enabled(ds_discretionary_error, ec_misra_not_iso_c, misra_mode_rule_index, nullptr);
  if (extension_mode != 0)
    diag_at_if_enabled(ds_discretionary_error, ec_misra_no_extensions, misra_mode_rule_index, nullptr);
  finish_front_end(total_start, front_end_start);
}

// The back end runs before the front-end memory is released because it works on the IL held there;
// swapping the two would leave it with freed entities. The total is printed last, so it includes
// the release as well as the back end.
void finish_front_end(const phase_sample& total_start, const phase_sample& front_end_start) {
  if (phase_timing_enabled) print_phase_time("Front end time", front_end_start, take_phase_sample());
  if (!skip_back_end && !no_code_generation) {
    phase_sample back_end_start{};
    if (phase_timing_enabled) back_end_start = take_phase_sample();
    run_back_end_callback();
    if (phase_timing_enabled) print_phase_time("Back end time", back_end_start, take_phase_sample());
  }
  release_front_end_memory();
  if (phase_timing_enabled) print_phase_time("Total compilation time", total_start, take_phase_sample());
}

void run_back_end_callback() {
  // The parser phase ends here, so the back end's time is not charged to it. The reset empties the
  // pointer, and a further call would skip this step.
  if (parser_phase_timer) {
    parser_phase_timer->Stop();
    parser_phase_timer.reset();
  }
  if (!back_end_callback) hook_not_installed("run_il2cvm_back_end");
  back_end_callback();
}

phase_sample take_phase_sample() {
  phase_sample sample;
  // The tick count is widened to 64 bits before the multiplication by 1000, which could overflow a
  // narrower type. With 1000000 ticks per second, 2500000 ticks become 2500 milliseconds. The
  // result is then cut to 32 bits, which print_phase_time allows for.
  sample.cpu_milliseconds = uint32_t(uint64_t(std::clock()) * 1000 / CLOCKS_PER_SEC);
  sample.wall_seconds = uint32_t(GeTime(nullptr));
  return sample;
}

void print_phase_time(const char* name, const phase_sample& start, const phase_sample& end) {
  // The unsigned 32-bit difference stays right when the counter wraps once between the samples:
  // from 4294967000 to 204 is 500 milliseconds, printed as 0.50.
  double cpu_seconds = uint32_t(end.cpu_milliseconds - start.cpu_milliseconds) / 1000.0;
  // Widened to signed 64 bits before subtracting, so a wall clock set back during the phase gives
  // a small negative time, such as -2.00 for 100 to 98, and not a huge positive one.
  double elapsed_seconds = double(int64_t(end.wall_seconds) - int64_t(start.wall_seconds));
  std::fprintf(fe_output_stream, "%-30s %10.2f (CPU) %10.2f (elapsed)\n", name, cpu_seconds, elapsed_seconds);
}

// Must run before options are applied, since init_front_end_settings assigns the defaults
// unconditionally and would wipe out whatever an option had set. Memory management comes first,
// ahead of the modules that may need it.
void fe_pre_init() {
  mem_manage_pre_init();
  host_envir_early_init();
  set_default_target_configuration();
  init_front_end_settings();
  diag_pre_init();
  pch_pre_init();
  // Depth -1 stands for an empty scope stack. The file scope, pushed first for a unit, then takes
  // index 0, the entry that complete_trans_unit reads as the file scope's.
  scope_depth = -1;
  init_trans_unit_module();
}

// Runs once, before the first translation unit exists. Besides starting the modules it fills their
// hook tables: one module calls another through these function pointers, so a pointer left unset
// shows up only when some construct in the source first needs it. A new hook belongs here, ahead
// of any parsing.
void fe_one_time_init() {
  // The null source position is a constant; the lexer copies it into the current token.
  if (multibyte_chars_enabled) set_locale_for_multibyte(multibyte_locale_name);
  target_one_time_init();
  // The registrations here and further down have to be finished before process_translation_unit
  // first saves a unit's state, which it does when a unit starts while another is current.
  register_trans_unit_variables();
  class_decl_one_time_init();
  decls_one_time_init();
  conversion_functions_one_time_init();
  declaration_services.function_definition = function_definition;
  declaration_services.function_body = function_body;
  special_member_hooks.record_reference = record_special_member_reference;
  install_implicit_member_definitions();
  // The class code declares a class's implicit default constructor when the class is complete;
  // a class still without one when an object needs it cannot have one.
  special_member_hooks.declare_implicit_default_constructor = [](type_entry*) -> routine_entry* { return nullptr; };
  braced_primary_services.compound_statement = compound_statement;
  braced_primary_services.scan_compound_literal_initializer = scan_compound_literal_initializer;
  initializer_services.fit_string_to_char_array = fit_string_to_char_array;
  initializer_services.make_array_type_with_bound = make_array_type_with_bound;
  declaration_services.check_placement = apply_declared_type_attributes;
  lookup_hooks.redeclare_out_of_scope_extern = redeclare_out_of_scope_extern;
  generalized_identifier_lookup.lookup_name = lookup_generalized_name;
  generalized_identifier_lookup.lookup_qualifier = lookup_generalized_qualifier;
  generalized_identifier_lookup.conversion_type_id = scan_conversion_type_id;
  generalized_identifier_lookup.class_template_id = scan_class_template_id;
  generalized_identifier_lookup.function_template_args = scan_function_template_args;
  generalized_identifier_lookup.complete_qualifier_class = f_instantiate_template_class;
  names_class_template = identifier_names_class_template;
  function_name_string_literal = function_name_as_joined_literal;
  base_lookup_hooks.symbol_matches_options = cplusplus_symbol_matches_options;
  // Without template instantiation, only a template declaration scope can make a constant depend.
  fold_hooks.dependence_checks_wanted = [] { return template_decl_scope_depth != -1; };
  fold_hooks.converts_implicitly = converts_implicitly;
  exprutil_one_time_init();
  diag_one_time_init();
  exprutil2_one_time_init();
  source_position_one_time_init();
  il_region_one_time_init();
  il_alloc_one_time_init();
  il_one_time_init();
  layout_one_time_init();
  lexical_one_time_init();
  mem_manage_one_time_init();
  directives2_one_time_init();
  statements_one_time_init();
  sym_tbl_one_time_init();
  scope_stack_one_time_init();
  templates_one_time_init();
  trans_copy_one_time_init();
  register_host_trans_unit_variables();
  trans_corresp_one_time_init();
  lower_il_one_time_init();
  // Routine bodies are lowered by the same function that complete_trans_unit applies to the
  // primary unit's file-scope region.
  lower_routine_body_region = lower_il_region;
  fe_unit_hooks.record_builtin_type = record_builtin_type_for_further_units;
  c99_lowering_init_check();
  lower_name_one_time_init();
  attribute_one_time_init();
  extasm_one_time_init();
}

// Called for the primary unit alone, before its translation_unit record is allocated, so nothing
// here may rely on a current unit. Work that must be repeated for each source file belongs in
// fe_init_for_translation_unit.
void fe_init_for_compilation() {
  // Formatted once and kept, so the predefined macros of every unit and the IL header all show the
  // same moment, however long the compilation takes.
  format_compilation_time();
  cross_unit_correspondence_active = true;
  reset_structured_statement_stack();
  diag_init_for_compilation();
  create_initial_regions();
  host_envir_init_for_compilation();
  set_default_object_file_name();
  source_position_init_for_compilation();
  // Region 0 comes from create_initial_regions above and has to be current before
  // il_init_for_compilation runs.
  set_current_il_region(0);
  il_init_for_compilation();
  lexical_init_for_compilation();
  generalized_identifier_settings.array_new_and_delete = front_end_settings.array_new_and_delete != 0;
  sym_tbl_init();
  scope_stack_reset();
  decls_init_for_compilation();
  class_decl_init_for_compilation();
  layout_init_for_compilation();
  templates_init_for_compilation();
  trans_corresp_init_for_compilation();
  exprutil2_init_for_compilation();
  // The pragma kinds start each compilation with an empty handler table, which the
  // preprocessor's own pragmas then join.
  pragma_kinds_init_for_compilation();
  pragma_handlers.pack = pack_pragma_handler;
  pragma_handlers.format_arguments = bind_pragma_to_routine;
  pragma_handlers.scan_integral_constant_expression = scan_integral_constant_expression;
  pragma_handlers.scan_constant_expression = scan_constant_expression;
  preproc_init_for_compilation();
  statements_init_for_compilation();
  directives2_init_for_compilation();
  target_init();
  const_ints_init_for_compilation();
  // Waits until target_init and the IL initialisation are done, because the adapter binds its
  // described types to the basic types the front end has made by then.
  complete_target_description();
  lower_il_init_for_compilation();
  lower_c99_init_for_compilation();
  lower_name_init_for_compilation();
  attribute_init_for_compilation();
  il_header.old_c = language_dialect == ld_old_c;
  il_header.not_cplusplus = !cplusplus_mode();
  il_header.c_language = !cplusplus_mode();
  il_header.c99_mode = c99_mode;
  // The version setting has a non-zero default even when GNU mode is off, so it is recorded only
  // in GNU mode. A plain C compilation with the default 40200 still records 0 here.
  il_header.gnu_version = gnu_mode() ? type_language.gnu_version : 0;
  open_preprocessing_output();
}

// Runs for each unit, primary or further, once process_translation_unit has made it current. First
// the leftovers of the previous unit are dropped, then the region and file scope are created, then
// the lexer starts, and last come keywords, builtins and macros, which need all of these.
void fe_init_for_translation_unit() {
  sym_tbl_reset_for_trans_unit();
  templates_init_for_translation_unit();
  // A further unit starts without the run-time routines and types the previous one declared.
  lowering_reset_unit();
  // The list is dropped, not walked: its nodes belong to the previous unit, and reusing one would
  // tie this unit to that memory.
  template_arg_free_list = nullptr;
  // Freed operand nodes, pending references and constant copy records live in the previous
  // unit's memory.
  exprutil_init_for_translation_unit();
  reset_constant_copy_assoc_free_list();
  open_unit_file_scope_region();
  // The lexer makes the string constants of the linkage names, whose array types are listed in
  // the file scope: the file scope exists before the lexer starts the unit.
  il_scope* file_scope = new_il_region(file_scope_kind, new_entity_number(), nullptr);
  set_unit_file_scope(file_scope);
  push_file_scope(false);
  // Strings such as the source name in open_primary_source are allocated by
  // file_scope_region_number, so that number must denote the region of the scope just pushed.
  if (il_header.region_scope[file_scope_region_number] != file_scope)
    assertion_failed("fe_init_for_translation_unit:", "file scope not in the file-scope region");
  lexical_init_for_translation_unit();
  // The unit's base lexical state holds the stop tokens of the whole parse.
  push_lexical_state();
  init_keywords();
  enter_target_keywords();
  enter_gnu_predeclared_builtins();
  // The preprocessor starts the unit before any macro is defined; the target's macros then go in
  // ahead of the standard ones.
  preproc_init_for_translation_unit();
  define_target_macros();
  define_predefined_macros(compilation_time_text);
  if (cplusplus_mode()) declare_cplusplus_startup_entities();
  if (in_secondary_translation_unit) {
    leave_preprocessing_only_mode();
    return;
  }
  // Written after the target's keywords have been entered, so they can be listed too. Further
  // units have returned above, so the list is written once, for the primary unit.
  if (keyword_list_output) write_keyword_list();
}

void open_primary_source(bool) {
  // Further units come through here as well, but leave the primary source recorded in the shared
  // header alone.
  if (!in_secondary_translation_unit) il_header.primary_source_file = nullptr;
  open_source_file(alloc_il_string(file_scope_region_number, translation_unit_source_file_name()), -1, false, false);
  // The lexer reads the first line of the source when the first token is asked for. That
  // first token is left to the reader of the unit (the declaration parser or the
  // preprocessing-only loop): scanning it here lost it, so "int v;" lost its "int".
  // The files named to be read first come after the internal preinclude, which is read first.
  open_next_preinclude();
  // Input works as a stack, where the text pushed last is read first. For a source a.c with one
  // file p.h to be read before it, the pushes are a.c, p.h and the internal text, and the reading
  // order is internal text, p.h, a.c. Moving this line up would let p.h be read before the
  // internal text.
  if (preinclude_enabled && !precompiled_header_in_use()) push_preinclude_text();
}

void start_primary_source() {
  open_primary_source(false);
  // The header describes the whole compilation, so the version and time are filled in by the
  // primary unit, and further units stop here.
  if (in_secondary_translation_unit) return;
  il_header.version_text = alloc_il_string(file_scope_region_number, front_end_version_text);
  il_header.compilation_time_text = alloc_il_string(file_scope_region_number, compilation_time_text);
  // Gives the date and time macros this compilation's moment when a precompiled header has been
  // loaded.
  if (precompiled_header_loaded()) define_date_and_time(compilation_time_text);
}

void initialize_opname_kinds() {
  opname_names[0] = nullptr;
  // Kinds 1 to 45 must each have a spelling; a missing one stops at start-up, and not later where
  // a null name would be used. Kind 0 is no operator and keeps its null.
  for (int32_t kind = 1; kind < opname_kind_count; ++kind) {
    opname_names[kind] = operator_spelling(kind);
    if (!opname_names[kind]) diag_internal_error("initialize_opname_kinds: bad init of opname_names");
  }
}
