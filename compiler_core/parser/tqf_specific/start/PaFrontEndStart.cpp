// Starting the front end: the hand-over before it runs, and the completion and the target's
// macros that it asks for through its adapter entries while it initialises.
#include "compiler_core/parser/tqf_specific/start/PaFrontEndStart.h"

#include <vector>

#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/fe_init/adapter_entries.h"
#include "compiler_core/parser/tqf/fe_init/fe_init.h"
#include "compiler_core/parser/tqf/decls/placement.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf/macro/macros.h"
#include "compiler_core/parser/tqf/macro/predefined_macros.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/expression_hooks.h"
#include "compiler_core/parser/tqf_specific/PaFrontEndMessages.h"
#include "compiler_core/parser/tqf_specific/PaLanguageSetup.h"
#include "compiler_core/parser/tqf_specific/PaPreIncludeLines.h"
#include "compiler_core/parser/tqf_specific/PaPreIncludeText.h"
#include "compiler_core/parser/tqf_specific/PaRawLineTexts.h"
#include "compiler_core/parser/tqf_specific/PaRuntimeModels.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/handover/PaHandOver.h"
#include "compiler_core/parser/tqf_specific/handover/PaRegisterKeywords.h"
#include "compiler_core/parser/tqf_specific/handover/PaTypeMapHandOver.h"
#include "compiler_core/parser/tqf_specific/hooks/PaDeclarationChecks.h"
#include "compiler_core/parser/tqf_specific/hooks/PaDynamicInitMemories.h"
#include "compiler_core/parser/tqf_specific/hooks/PaInstallHooks.h"
#include "compiler_core/parser/tqf_specific/hooks/PaMemoryLists.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaEnclosingObjects.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaDiagPragma.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaDeclarationPragmas.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaDefaultPragmas.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaModulePragmas.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaRegisterNames.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaRoutinePragmas.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaSegmentPragmas.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaTargetPragmas.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaWeakPragma.h"
#include "compiler_core/parser/tqf_specific/setup/PaFrontEndSettings.h"
#include "compiler_core/parser/tqf_specific/setup/PaInit.h"
#include "compiler_core/parser/tqf_specific/setup/PaPredefinedMacros.h"

namespace {

// The setup being handed over; it outlives the front end's run.
const PaInit* startedSetup = nullptr;
std::vector<PaMacroDefinition> targetMacros;

void ReportRuleSuites() {
  std::string text = PaCfmSuiteCollection::Instance().EnabledRulesText();
  if (!text.empty()) pa_console_note(text.c_str());
}

void CompleteTargetDescription() {
  const PaTargetDescription& d = startedSetup->Description();
  PaHandOverTypeMap(*startedSetup);
  PaRegisterTargetKeywords(d);
  pragma_handlers.target_adapter = PaTargetAdapterPragma;
  pragma_handlers.runtime_building = PaTargetAdapterPragma;
  pragma_handlers.diagnostic_control = pa_pragma_diag;
  pragma_handlers.function_and_memory = PaFunctionAndMemoryPragma;
  pragma_handlers.library = PaLibraryPragma;
  pragma_handlers.call_list = PaCallsPragma;
  pragma_handlers.weak = PaWeakPragma;
  pragma_handlers.print_message = PrintFrontEndInfoText;
  pa_enable_old_pragmas(d.intrinsicPragmaAvailable, d.segmentPragmasAvailable);
  fe_adapter_hooks.process_data_object_type = pa_process_data_pragmas;
  fe_adapter_hooks.process_function_object_type = zrn_function_object_type_processing;
  placement_hooks.target_sets_equal = pa_same_vector_lists;
  pa_install_raw_line_texts();
  pa_reset_enclosing_objects();
  pa_segment_type = PaSegmentPointerType;
  pa_check_segment_operand = PaCheckSegmentOperand;
  pa_generic_intrinsic_name = PaGenericIntrinsicName;
  pragma_handlers.exception_neutral_allowed = [] { return pa_note_exception_neutral() != 0; };
  pragma_handlers.cplusplus_neutral_allowed = [] { return pa_note_cpp_neutral() != 0; };
  PaMacroContext context;
  context.assemblerMode = startedSetup->AssemblerMode();
  for (uint8_t memory : pa_memory_lists().top) context.topHeapMemories.push_back(memory);
  targetMacros = PaTargetMacros(d, context);
  if (!d.fixedPoints.empty()) {
    pa_enable_fixed_point();
    targetMacros.push_back({"__FIXED_POINT_TYPES_ALLOWED__", "1", false, {}});
  }
  PaRegisterTargetPragmas(d, startedSetup->AssemblerMode());
  pa_set_register_names(d.hookNames);
  // No constant may be initialized at run time where ordinary variables may not be placed.
  for (uint16_t memory : d.memoriesWithoutVariables) PaForbidDynamicInitInMemory(memory);
}

// The text's lines are taken out of the line numbering, so that the user's lines keep the
// indexes they have without it; a unit numbered afresh starts a fresh table.
void PushPreIncludeText() {
  if (last_line_seq == 0) pa_reset_pre_include_lines();
  push_memory_source("internal preinclude.h", startedSetup->PreIncludeText(), pa_end_of_pre_include_text,
                     pa_note_pre_include_line);
}

void DefineTargetMacros() {
  for (const PaMacroDefinition& macro : targetMacros) {
    if (macro.functionLike)
      define_macro_from_parameter_text(macro.name.c_str(), macro.parameters, macro.value);
    else
      define_macro_from_text(macro.name.c_str(), macro.value.c_str(), false, false);
  }
}

}  // namespace

void PaStartFrontEnd(const PaInit& setup) {
  startedSetup = &setup;
  fe_adapter_entries.symbol_abi_mode = [] { return PaSymbolTQF::kIa64AbiMode; };
  fe_adapter_entries.type_abi_mode = [] { return PaAllTypesTQF::kIa64AbiMode; };
  fe_adapter_entries.report_rule_suites = ReportRuleSuites;
  fe_adapter_entries.complete_target_description = CompleteTargetDescription;
  fe_adapter_entries.enter_target_keywords = pa_enter_keywords;
  fe_adapter_entries.push_preinclude_text = PushPreIncludeText;
  fe_adapter_entries.define_target_macros = DefineTargetMacros;
  fe_adapter_entries.record_cplusplus_object_attributes = pa_language_runtime_models;
  // Option flag G: a const object may be initialized at run time other than by a constructor.
  fe_adapter_hooks.const_dynamic_init_allowed = [] { return startedSetup->Description().flags.g; };
  PaInstallFrontEndHooks();
  fe_pre_init();
  const PaOptionRecord& options = setup.OptionRecord();
  primary_source_file_name = options.mainSourcePath.c_str();
  SetTQFVariables(setup, options);
  preinclude_enabled = !setup.PreIncludeText().empty();
  pa_set_cpp_values(options.exceptions, options.runTimeTypeInformation);
  front_end_settings.nothrow_checks = options.checkNothrow;
  pa_set_cplusplus_library(setup.CompleteLanguageOffered());
  if (const std::optional<PaLanguageMode>& mode = CurrentLanguageMode())
    PaConfigureLanguage(*mode, preinclude_enabled && !setup.Description().fixedPoints.empty());
}
