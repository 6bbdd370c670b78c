// What the back end tells the output generator about the module it begins: the segments it
// declares, the symbols that are aliases of others, the module's runtime-model attributes,
// library requirements and public EQU symbols, where the module name comes from, and whether
// the module carries debug information. A back end overrides what its module has.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class DiDebugStuff;
class OgVfeClassTables;
class PaSymbol;
struct DiBlockMaps;

class OgModuleDescription {
public:
  struct DeclaredSegment {
    std::string name;
    uint16_t memoryAttribute = 0;
    uint32_t alignment = 0;
  };
  enum class ModuleNameSource : int32_t { kSettings = 0, kSourceBased = 1, kGiven = 2 };
  // Further entry names of a function, each at an offset from its start.
  struct FunctionAliases {
    const PaSymbol* function = nullptr;
    std::vector<std::pair<std::string, uint32_t>> names;
  };

  virtual ~OgModuleDescription() = default;
  virtual std::vector<DeclaredSegment> DeclaredSegments() const { return {}; }
  // (alias, symbol): the alias names the symbol's place.
  virtual std::vector<std::pair<const PaSymbol*, const PaSymbol*>> LabelAliases() const { return {}; }
  virtual std::vector<FunctionAliases> FunctionAliasNames() const { return {}; }
  virtual std::vector<std::pair<std::string, std::string>> RuntimeModelAttributes() const { return {}; }
  // (library name, requirement text).
  virtual std::vector<std::pair<std::string, std::string>> LibraryRequirements() const { return {}; }
  // A name starting with "+" gets the label prefix in place of the "+".
  virtual std::vector<std::pair<std::string, int32_t>> PublicEquSymbols() const { return {}; }
  virtual ModuleNameSource NameSource() const { return ModuleNameSource::kSettings; }
  virtual std::string ModuleName() const { return {}; }
  virtual bool HasDebugInformation() const { return false; }
  virtual bool WantsDebugMarker() const { return false; }
  // The debug model that tells the segment parts which function a statement belongs to.
  virtual const DiBlockMaps* DebugModel() const { return nullptr; }
  // The module's debug records, which the object writers describe.
  virtual const DiDebugStuff* DebugStuff() const { return nullptr; }
  // The front end's class tables for virtual function elimination.
  virtual const OgVfeClassTables* VfeTables() const { return nullptr; }
};
