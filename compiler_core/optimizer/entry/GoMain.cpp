// The optimizer entry object: module hand-over, default and per-routine settings, the ALF hook.
#include "compiler_core/optimizer/entry/GoMain.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/optimizer/entry/GoMessages.h"
#include "compiler_core/optimizer/entry/GoPending.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"

// Holds the module's settings and passes its data objects and functions to a program sink, which
// Run starts with the back end and the linked symbols. Back end and sink are borrowed pointers
// that must be set before the calls that use them, and the defaults must exist before settings are
// asked for; otherwise a fatal error is raised. Per-routine answers come from a one-entry cache
// built on those defaults.
GoMain& GoMain::Instance() {
  static GoMain main;
  return main;
}

// Making a second object is harmless to the message table, as RegisterGoMessages acts only once.
GoMain::GoMain() : targetSettings_(std::make_unique<GoTargetSettingsImpl>()) { RegisterGoMessages(); }

GoMain::~GoMain() = default;

// Destroys the old object, so references obtained from TargetSettings() before this call must not
// be used again.
void GoMain::ResetTargetSettings() { targetSettings_ = std::make_unique<GoTargetSettingsImpl>(); }

BeBackend& GoMain::RequireBackEnd() const {
  if (!backEnd_) FatalGeneralError("GoMain: no back-end object was set up");
  return *backEnd_;
}

void GoMain::SetModuleInfo(const GoModuleInfo& info) {
  moduleWord_ = info.word;
  // Only the second symbol of each pair is kept, in order, for Run to hand on.
  for (const auto& pair : info.linkedPairs) linkedSymbols_.push_back(pair.second);
  GoBackEndModuleInfo(RequireBackEnd(), info);
}

GoProgramSink& GoMain::RequireProgram() const {
  if (!program_) FatalGeneralError("GoMain: no program object was set up");
  return *program_;
}

void GoMain::AddDataObject(PaSymbol* symbol, uint32_t word, const std::vector<PaSymbol*>& references) {
  RequireProgram().AddDataObject(symbol, word, references);
}

void GoMain::AddFunction(PaSymbol* routine, std::unique_ptr<GoFunction> function, GoEnterCvm* entry,
                         const GoFunctionEntry& arguments) {
  MsConsole::Instance().CheckStopRequest();
  std::vector<std::string> targetWords;
  GoOptimizeSettings settings = ParsePragmaOptimize(routine, true, &targetWords);
  std::vector<GoVar*> parameters;
  for (PaSymbol* parameter : arguments.parameters) parameters.push_back(function->VarTab().CreateVariable(parameter));
  // A companion routine has the special entry of the functions that forward to it.
  function->SetEntryInfo(entry, parameters, settings, entry->EntryRecord(), targetWords, arguments.flag2,
                         arguments.markedResults);
  // Ownership of the function passes to the sink, so its variables and entry info must be filled
  // in before this.
  RequireProgram().AddFunction(std::move(function), arguments.references);
}

void GoMain::Run() {
  RequireProgram().Run(&RequireBackEnd(), linkedSymbols_);
  // The back end's module may be ended only after the sink has run its phases.
  GoBackEndOptimizerFinished(RequireBackEnd());
}

bool GoMain::IsLowLevel(PaSymbol* routine) { return SettingsFor(routine).Level() < go_level_medium; }

bool GoMain::IsTargetFeatureOn(PaSymbol* routine) {
  // The comparison depends on the numeric order of the goal constants.
  return targetSettings_->KindFourFeature(SettingsFor(routine).Goal() > go_goal_size);
}

void GoMain::SetDefaultSettings(int32_t levelClass, int32_t goal, const GoFlagArray& flags) {
  defaultSettings_ = std::make_unique<GoOptimizeSettings>();
  defaultSettings_->Init(levelClass, goal, flags);
  // The cached answer was derived from the old defaults and would be stale.
  cachedSettings_.reset();
}

const GoOptimizeSettings& GoMain::DefaultSettings() const {
  if (!defaultSettings_) FatalGeneralError("GoMain::DefaultSettings: asked before the command line was read");
  return *defaultSettings_;
}

void GoMain::SetAlfHook(std::unique_ptr<GoAlfOutput> output, GoAlfFactoryEntry entry) {
  alfOutput_ = std::move(output);
  alfEntry_ = entry;
}

void* GoMain::CreateAlfGenerator() const {
  if (!alfEntry_) FatalGeneralError("GoMain::CreateAlfGenerator: no ALF plug-in loaded");
  return alfEntry_(targetSettings_->AlfByte(), GoShiftCountBits());
}

const GoOptimizeSettings& GoMain::SettingsFor(PaSymbol* routine) {
  // Both tests are needed: cachedRoutine_ starts as null, which is also the handle for the
  // defaults, so the pointer alone would not show that the cache is empty.
  if (cachedSettings_ && cachedRoutine_ == routine) return *cachedSettings_;
  // Replacing the object ends the life of the one returned for the previous routine.
  cachedSettings_ = std::make_unique<GoOptimizeSettings>(routine ? ParsePragmaOptimize(routine, false, nullptr)
                                                                 : DefaultSettings());
  cachedRoutine_ = routine;
  return *cachedSettings_;
}

std::optional<std::string> GoMain::SegmentNameOf(const PaVariableSymbol& variable, intptr_t word) const {
  return GoBackEndSegmentName(RequireBackEnd(), variable, word);
}
