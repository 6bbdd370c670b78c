// The back-end entry: after the front end has lowered the translation unit, the module
// description goes to the optimizer's input, the file-scope data objects, literals, typedef
// and macro records are queued, and every routine with a body is converted; flushing the
// module builder then starts the optimizer.
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/optimizer/builder/GoModuleBuilder.h"
#include "compiler_core/parser/tqf_specific/debug/DiDebugStuff.h"
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/inliner/GoInlinePhase1.h"
#include "compiler_core/optimizer/inliner/GoInlinePhase1.h"
#include "compiler_core/optimizer/output/GoOutputGeneration.h"
#include "compiler_core/optimizer/program/GoProgram.h"
#include "compiler_core/optimizer/il2cvm/Il2cvm.h"
#include "compiler_core/optimizer/il2cvm/Il2cvmMacroText.h"
#include "compiler_core/optimizer/il2cvm/Il2cvmModuleRecords.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/il_walk/il_walker.h"
#include "compiler_core/parser/tqf_specific/PaRuntimeModels.h"
#include "compiler_core/parser/tqf_specific/PaSourceLineSequenceTQF.h"
#include "compiler_core/parser/tqf_specific/hooks/PaDefaultPragmaOptimize.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/util/GePhaseTimer.h"

#include <cstring>

namespace {

bool HasErrors() { return MsConsole::Instance().ErrorCount() != 0; }

uint32_t ModuleLanguage() {
  // C is tested first, so the embedded C++ setting matters only for a unit that is not C.
  if (il_header.c_language) return di_language_c;
  return pa_language_facts().embeddedCplusplus ? di_language_embedded_cpp : di_language_cpp;
}

void AnnounceTypedefs(GoModuleBuilder& module) {
  for (type_entry* type = il_header.file_scope->types; type; type = type->next)
    if (type->kind == tk_typeref && type->header.name) module.AnnounceTypedef(pa_type_for(type));
}

void AnnounceMacros(GoModuleBuilder& module) {
  for (macro_entry* macro = il_roots.macros; macro; macro = macro->next) {
    if (!macro->text) continue;
    const bool isUndefine = std::strncmp(macro->text, "#undef", 6) == 0;
    const Il2cvmMacroParts parts = SplitMacroText(macro->text, !isUndefine);
    const DiSourceRange range = pa_source_range(&macro->header.position, &macro->header.position);
    if (isUndefine)
      module.AnnounceMacroUndefinition(parts.name, range);
    else
      module.AnnounceMacroDefinition(parts.name, parts.parameters, parts.body, range);
  }
}

// A conversion may itself report errors, so the count is read again before each routine and the
// first error ends the loop. Region number 0 means the routine has no body; any other number is
// the index of its scope in the region table.
void GenerateRoutines(Il2cvmSymbolSet& emitted, GoModuleBuilder& module, DiDebugStuff& debug) {
  for (routine_entry* routine = il_header.file_scope->routines; routine; routine = routine->next) {
    if (HasErrors()) return;
    if (routine->body_region == 0) continue;
    Il2cvm::GenerateRoutine(il_header.region_scope[routine->body_region], emitted, module, debug);
  }
}

}  // namespace

// The program object lives for the module: the phases run on it from the flush.
void Il2cvm::GenerateModule() {
  GoProgram program;
  GoInstallOutput();
  GoInstallInliner();
  // The program is installed before the conversion because the flush at its end already needs it,
  // and taken out again before this local object is destroyed, so the global entry never keeps a
  // dangling pointer.
  GoMain::Instance().SetProgram(&program);
  GenerateModuleFor(GoMain::Instance());
  GoMain::Instance().SetProgram(nullptr);
}

// The debug container is created first because both the module description and the builder refer
// to it; being declared earlier, it is also destroyed after the builder. With errors already
// counted, nothing is queued, yet the flush still runs.
void Il2cvm::GenerateModuleFor(GoInput& input) {
  pa_print_candidate_count();
  GePhaseTimer timer("il2cvm + GoBuilder");
  ForgetCompanions();
  // The C99 setting is passed on only for a C unit.
  std::unique_ptr<DiDebugStuff> debug = create_debug_stuff(ModuleLanguage(), il_header.c_language && il_header.c99_mode);
  auto module = std::make_unique<GoModuleBuilder>(input, *debug, SetupModuleInfo(*debug));
  Il2cvmRecordModuleDebugSupport(*debug);
  if (!HasErrors()) {
    Il2cvmSymbolSet emitted;
    Il2cvmLiteralList literals;
    // Registration fills the literal list, so it has to come before the literals are emitted. The
    // set of emitted symbols starts empty here and is shared by the literals and then by every
    // routine, so later steps can see what was already queued.
    RegisterDataObjects(il_header.file_scope, *module, literals);
    EmitLiterals(literals, emitted, *module);
    AnnounceTypedefs(*module);
    AnnounceMacros(*module);
    GenerateRoutines(emitted, *module, *debug);
  }
  // Stopped before the flush, so the time of the optimizer phases is not charged to the
  // conversion.
  timer.Stop();
  module->Flush();
}

void Il2cvm::EmitLiterals(const Il2cvmLiteralList& literals, Il2cvmSymbolSet& emitted, GoModuleBuilder& module) {
  // Inserting into the set succeeds only the first time, so a literal listed twice, or already in
  // the set, is queued once.
  for (PaSymbol* literal : literals)
    if (emitted.insert(literal).second) module.QueueDataObject(literal, 0, {});
}
