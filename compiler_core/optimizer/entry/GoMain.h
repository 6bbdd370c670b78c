// The optimizer's one entry object: it receives the module from the back-end entry, owns the
// module's default optimization settings, the target settings and the ALF hook, answers each
// routine's settings, and starts the optimizer's phases.
#pragma once

#include "compiler_core/optimizer/entry/GoInput.h"
#include "compiler_core/optimizer/entry/GoTargetSettingsImpl.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class BeBackend;
class PaSymbolPragmaIterator;
class PaVariableSymbol;

// The ALF description writer and the entry of the plug-in that makes its generator; the entry
// gets the target settings' ALF byte and the bit width of the shift-count type.
class GoAlfOutput {
public:
  virtual ~GoAlfOutput() = default;
};
using GoAlfFactoryEntry = void* (*)(int32_t alfByte, int32_t shiftCountBits);

// What takes the unit's objects over from the entry: the program object of the phases.
class GoProgramSink {
public:
  virtual ~GoProgramSink() = default;
  virtual void AddDataObject(PaSymbol* symbol, uint32_t word, const std::vector<PaSymbol*>& references) = 0;
  virtual void AddFunction(std::unique_ptr<GoFunction> function, const std::vector<PaSymbol*>& references) = 0;
  // Runs the phases over the unit and generates it.
  virtual void Run(BeBackend* backEnd, const std::vector<PaSymbol*>& linkedSymbols) = 0;
};

class GoMain final : public GoInput {
public:
  static GoMain& Instance();

  GoMain();
  ~GoMain() override;

  void SetModuleInfo(const GoModuleInfo& info) override;
  void AddDataObject(PaSymbol* symbol, uint32_t word, const std::vector<PaSymbol*>& references) override;
  // Hands the function its statements, parameters, settings and the builder's records, and
  // passes it on to the program object.
  void AddFunction(PaSymbol* routine, std::unique_ptr<GoFunction> function, GoEnterCvm* entry,
                   const GoFunctionEntry& arguments) override;
  void Run() override;
  bool IsLowLevel(PaSymbol* routine) override;
  bool IsTargetFeatureOn(PaSymbol* routine) override;

  // Made once from the command line; the level class is applied to the flags.
  void SetDefaultSettings(int32_t levelClass, int32_t goal, const GoFlagArray& flags);
  const GoOptimizeSettings& DefaultSettings() const;
  GoTargetSettings& TargetSettings() const { return *targetSettings_; }
  uint32_t ModuleWord() const { return moduleWord_; }
  const std::vector<PaSymbol*>& LinkedSymbols() const { return linkedSymbols_; }
  void SetBackEnd(BeBackend* backEnd) { backEnd_ = backEnd; }
  // The program object that receives the unit; the caller keeps it alive for the module.
  void SetProgram(GoProgramSink* program) { program_ = program; }
  BeBackend* BackEnd() const { return backEnd_; }
  void SetAlfHook(std::unique_ptr<GoAlfOutput> output, GoAlfFactoryEntry entry);
  // Whether ALF descriptions were asked for.
  bool HasAlfOutput() const { return alfOutput_ != nullptr; }
  void* CreateAlfGenerator() const;
  // The default for an empty handle; otherwise the routine's #pragma optimize applied silently.
  // The answer stays valid until the next call for another routine.
  const GoOptimizeSettings& SettingsFor(PaSymbol* routine);
  // The routine's settings from its #pragma optimize words; with `report`, messages are issued
  // and the target's own words collected into `targetWords` (when given).
  GoOptimizeSettings ParsePragmaOptimize(PaSymbol* routine, bool report, std::vector<std::string>* targetWords) const;
  // The same from a walk over the routine's pragmas; pragmas of other names are passed over.
  GoOptimizeSettings ApplyPragmaOptimize(PaSymbolPragmaIterator& pragmas, bool report,
                                         std::vector<std::string>* targetWords) const;
  // The named segment of a variable for the back end's word; none without a name.
  std::optional<std::string> SegmentNameOf(const PaVariableSymbol& variable, intptr_t word) const;

  // Replaces the target settings, for tests that need a fresh target.
  void ResetTargetSettings();

private:
  BeBackend& RequireBackEnd() const;
  GoProgramSink& RequireProgram() const;

  BeBackend* backEnd_ = nullptr;
  GoProgramSink* program_ = nullptr;
  std::unique_ptr<GoOptimizeSettings> defaultSettings_;
  std::unique_ptr<GoTargetSettingsImpl> targetSettings_;
  uint32_t moduleWord_ = 0;
  std::vector<PaSymbol*> linkedSymbols_;
  PaSymbol* cachedRoutine_ = nullptr;
  std::unique_ptr<GoOptimizeSettings> cachedSettings_;
  std::unique_ptr<GoAlfOutput> alfOutput_;
  GoAlfFactoryEntry alfEntry_ = nullptr;
};
