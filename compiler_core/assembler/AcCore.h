// The assembler core context: the one process-wide object every part of the assembler reads
// for the current symbol table, segment handler, pending expressions, settings, phase,
// output pass and ELF mode. It lives from its creation for a module (or a standalone run)
// to Destroy or the next creation.
#pragma once

#include "compiler_core/assembler/AePendingLists.h"
#include "compiler_core/assembler/AsSettings.h"

#include <cstdint>
#include <memory>

class AcAsmList;
class AcConditionalStack;
class AcInputReader;
class AcMacroProcessor;
class AcModuleHandler;
class AcSegmentHandler;
class AcSymbolTableInterface;
class AsObjectOutput;
struct SymbolRecord;

class AcCore {
public:
  // Make a core and make it the global one, replacing (and deleting) an earlier one.
  static AcCore& CreateBuiltin(AsObjectOutput& output, const AsSettingsConcrete& settings,
                               AcSymbolTableInterface* symbolTable, AcSegmentHandler& segmentHandler);
  static AcCore& CreateStandalone(AsObjectOutput& output, const AsSettingsConcrete& settings,
                                  AcSymbolTableInterface* symbolTable, AcSegmentHandler& segmentHandler);
  static void Destroy();
  // Null when there is none.
  static AcCore* Current();
  // Stops the run when there is none.
  static AcCore& Instance();

  ~AcCore();

  AcSymbolTableInterface* SymbolTable() const { return symbolTable_; }
  void SetSymbolTable(AcSymbolTableInterface* table) { symbolTable_ = table; }
  AcSegmentHandler& SegmentHandler() const { return segmentHandler_; }
  AePendingLists& Pending() { return pending_; }
  AsObjectOutput& Output() const { return output_; }
  AsSettingsConcrete& Settings() { return settings_; }
  const AsSettingsConcrete& InitialSettings() const { return initialSettings_; }
  int32_t Phase() const { return phase_; }
  void SetPhase(int32_t phase) { phase_ = phase; }
  // 0 idle, 1 size pass, 2 emission pass.
  int32_t OutputPass() const { return outputPass_; }
  void SetOutputPass(int32_t pass) { outputPass_ = pass; }
  AcModuleHandler& ModuleHandler() const { return *moduleHandler_; }
  AcInputReader& InputReader() const { return *inputReader_; }
  AcAsmList& AsmList() const { return *asmList_; }
  // The open conditionals of a whole source, for the rest of the run.
  AcConditionalStack& Conditionals() const { return *conditionals_; }
  // The macros and open expansions of a whole source, for the rest of the run.
  AcMacroProcessor& Macros() const { return *macros_; }
  // Set by the call-frame-information output once the ELF names of its resources exist; an
  // ELF module cannot end before.
  bool ElfResourceNamesReady() const { return elfResourceNamesReady_; }
  void SetElfResourceNamesReady(bool ready) { elfResourceNamesReady_ = ready; }
  // Set while the assembler reads text a user wrote (inline assembly): what the object format
  // cannot express there is the user's error, not an inconsistency of the compiler.
  bool UserText() const { return userText_; }
  void SetUserText(bool user) { userText_ = user; }
  // The segment new items are placed in; -1 places them at absolute addresses.
  // The function or call the ARGFRAME and LOCFRAME lines describe; null when there is none.
  SymbolRecord* CurrentFunction() const { return currentFunction_; }
  void SetCurrentFunction(SymbolRecord* function) { currentFunction_ = function; }
  int32_t CurrentSegment() const { return currentSegment_; }
  void SetCurrentSegment(int32_t segment) { currentSegment_ = segment; }
  bool Standalone() const { return standalone_; }
  bool ElfMode() const { return elfMode_; }
  // The relocation mode in which plain data is written.
  int32_t DataOption() const { return dataOption_; }

  // "Section"/"section" in ELF mode, "Segment"/"segment" otherwise.
  const char* SectionWordCapital() const { return elfMode_ ? "Section" : "Segment"; }
  const char* SectionWord() const { return elfMode_ ? "section" : "segment"; }
  // Stops when the flag differs from the mode the core was made in.
  void CheckElfMode(bool elf) const;

private:
  AcCore(AsObjectOutput& output, const AsSettingsConcrete& settings, AcSymbolTableInterface* symbolTable,
         AcSegmentHandler& segmentHandler, bool standalone);
  static AcCore& Install(std::unique_ptr<AcCore> core);

  AcSymbolTableInterface* symbolTable_;
  AcSegmentHandler& segmentHandler_;
  AePendingLists pending_;
  AsObjectOutput& output_;
  AsSettingsConcrete settings_;
  const AsSettingsConcrete initialSettings_;
  int32_t phase_ = 1;
  int32_t outputPass_ = 0;
  const bool standalone_;
  const bool elfMode_;
  const int32_t dataOption_ = 1;
  bool elfResourceNamesReady_ = false;
  int32_t currentSegment_ = -1;
  SymbolRecord* currentFunction_ = nullptr;
  bool userText_ = false;
  std::unique_ptr<AcInputReader> inputReader_;
  std::unique_ptr<AcConditionalStack> conditionals_;
  std::unique_ptr<AcMacroProcessor> macros_;
  // Emptied first when the core goes: its items name the modules and expressions below.
  std::unique_ptr<AcAsmList> asmList_;
  // Last: it switches the members above between modules.
  std::unique_ptr<AcModuleHandler> moduleHandler_;
};
