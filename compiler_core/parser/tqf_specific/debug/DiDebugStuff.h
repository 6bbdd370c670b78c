// The debug-information container of one compilation: module-level facts the adapter, the
// IR builder and the routine converter put in (typedefs, macro definitions, runtime models,
// public equates, the module name, enumerations per routine, variable locations, thunks, the
// block maps, the library requirements by attribute name) and that the object writers read
// back. Writers receive the typedef and macro
// records through an enumerator (DiDebugRecords.h).
#pragma once

#include "compiler_core/diag/DiDebugRecords.h"
#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/output/requirements/LibraryRequirement.h"
#include "compiler_core/output/requirements/RequirementMap.h"
#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"
#include "compiler_core/parser/tqf_specific/debug/DiLocationTable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class PaSymbol;
class PaType;

// Languages of a module as the writers name them.
enum DiLanguage : uint32_t { di_language_c = 0, di_language_embedded_cpp = 1, di_language_cpp = 3 };

struct DiPublicEquate {
  std::string name;
  uint32_t value;
};

class DiDebugStuff final : public DiDebugStuffBasic {
public:
  DiDebugStuff(uint32_t language, bool isC99) : language_(language), isC99_(isC99) {}

  // The enumerator's callbacks add the records.
  void Typedef(PaType* type) override { typedefs_.push_back(type); }
  void DefineMacro(const std::string& name, const std::string& parameters, const std::string& body,
                   const DiSourceRange& range) override;
  void UndefineMacro(const std::string& name, const DiSourceRange& range) override;
  void Enumerate(DiDebugStuffEnumerator& enumerator) const override;

  uint32_t Language() const { return language_; }
  bool IsC99() const { return isC99_; }
  uint8_t ModuleFlag() const { return moduleFlag_; }
  void SetModuleFlag(uint8_t flag) { moduleFlag_ = flag; }
  bool HasExtraWord() const { return hasExtraWord_; }
  uint16_t ExtraWord() const { return extraWord_; }
  void ClearExtraWord() { hasExtraWord_ = false; }
  void SetExtraWord(uint16_t word) {
    hasExtraWord_ = true;
    extraWord_ = word;
  }
  const DiBlockMaps& BlockMaps() const { return blockMaps_; }
  DiBlockMaps& BlockMaps() { return blockMaps_; }
  // The blocks of the module's functions live as long as the container; answers the block.
  DiBlock* AdoptBlock(DiBlock* block) {
    blocks_.emplace_back(block);
    return block;
  }
  // In the order they were adopted.
  const std::vector<std::unique_ptr<DiBlock>>& Blocks() const { return blocks_; }
  void AddRuntimeModel(const std::string& key, const std::string& value) { runtimeModels_.emplace_back(key, value); }
  const std::vector<std::pair<std::string, std::string>>& RuntimeModels() const { return runtimeModels_; }
  // Present once set, whatever the byte.
  void SetDebuggerSupport(uint8_t value) { debuggerSupport_ = value; }
  bool HasDebuggerSupport() const { return debuggerSupport_.has_value(); }
  uint8_t DebuggerSupport() const { return debuggerSupport_.value_or(0); }
  void AddPublicEquates(const std::vector<DiPublicEquate>& equates);
  const std::vector<DiPublicEquate>& PublicEquates() const { return publicEquates_; }
  const std::string& ModuleName() const { return moduleName_; }
  // Modes: 0 unset, 1 library build, 2 explicit name.
  void SetModuleName(uint32_t mode, const std::string& name) {
    moduleNameMode_ = mode;
    moduleName_ = name;
  }
  uint32_t ModuleNameMode() const { return moduleNameMode_; }
  // Replaces an earlier vector of the same routine.
  void SetRoutineEnums(const PaSymbol* routine, const std::vector<PaType*>& enums) { routineEnums_[routine] = enums; }
  // None for a routine never set; an empty vector for one set empty.
  const std::vector<PaType*>* RoutineEnums(const PaSymbol* routine) const;
  void AddLocation(const void* key, uint64_t location, bool mark) { locations_.Add(key, location, mark); }
  const DiLocationTable& Locations() const { return locations_; }
  void MarkThunk(const PaSymbol* routine) { locations_.MarkThunk(routine); }
  // The translation's source lines, which the module's positions refer to.
  void SetSourceLines(const DiSourceLineSequence* lines) { sourceLines_ = lines; }
  const DiSourceLineSequence* SourceLines() const { return sourceLines_; }
  bool IsThunk(const PaSymbol* routine) const { return locations_.IsThunk(routine); }
  // Per attribute name the union of the values of every record noted, "unknown" when any
  // had it.
  void NoteLibraryRequirement(const LibraryRequirement& record) {
    MergeRequirement(libraryRequirements_, *record.name, record.values);
  }
  const RequirementMap& LibraryRequirements() const { return libraryRequirements_; }

private:
  struct MacroRecord {
    int kind;  // 1 define, 2 undefine
    std::string name;
    std::string parameters;
    std::string body;
    DiSourceRange range;
  };

  std::vector<PaType*> typedefs_;
  std::vector<MacroRecord> macros_;
  uint32_t language_;
  DiBlockMaps blockMaps_;
  bool isC99_;
  uint8_t moduleFlag_ = 0;
  bool hasExtraWord_ = false;
  uint16_t extraWord_ = 0;
  std::vector<std::pair<std::string, std::string>> runtimeModels_;
  std::optional<uint8_t> debuggerSupport_;
  std::vector<DiPublicEquate> publicEquates_;
  uint32_t moduleNameMode_ = 0;
  std::string moduleName_;
  // Only looked up by routine, never walked.
  std::map<const PaSymbol*, std::vector<PaType*>> routineEnums_;
  DiLocationTable locations_;
  std::vector<std::unique_ptr<DiBlock>> blocks_;
  const DiSourceLineSequence* sourceLines_ = nullptr;
  RequirementMap libraryRequirements_;
};

// The container of a compilation; the caller owns it.
std::unique_ptr<DiDebugStuff> create_debug_stuff(uint32_t language, bool isC99);
