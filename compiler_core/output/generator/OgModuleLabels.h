// The label table of one module: every name the module's output uses is one label object
// here. The table makes public, local, external and compiler-made unique labels, records
// where labels are defined, numbers the externals that are used, and hands definitions and
// externals to the writers in name order and in extern index order.
#pragma once

#include "compiler_core/output/generator/OgAsmLabel.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class OgAssemblerInterface;
class OgModuleFunctions;
class OgOutputFilter;
class OgSegmentPart;
class PaSymbol;

class OgModuleLabels {
public:
  struct Def {
    enum Bits : uint8_t { kDefined = 1, kPublic = 2, kWeak = 4, kPublicOrFound = 8, kGenerated = 16 };
    uint8_t flags = 0;
    OgSegmentPart* part = nullptr;  // null for an absolute value
    uint32_t offset = 0;            // in the part, or the value itself
    uint32_t info = 0;
    std::string keyName;
    const PaSymbol* symbol = nullptr;
  };

  struct ExternInfo {
    enum Bits : uint8_t { kWeak = 1, kFoundByName = 2, kFunction = 4, kAlsoDefined = 8 };
    std::optional<uint32_t> index;
    std::string keyName;
    const PaSymbol* symbol = nullptr;
    uint8_t flags = 0;
  };

  // What decides how labels are named and which features the object format has; all of it
  // comes from the output settings.
  struct Naming {
    // ELF: weak definitions share one label object with an external of the same name, a
    // segment's size is SIZEOF, and library annotations define requirement symbols.
    bool elf = false;
    // Symbols are named by their linkage names (always so in ELF).
    bool linkageNames = false;
    bool kobinLevel1 = false;
    std::string labelPrefix;
    // Whether more than one translation unit goes into the module; null asks the front end.
    // It is asked only when a name depends on it.
    bool (*multiUnitModule)() = nullptr;
  };

  OgModuleLabels(Naming naming, const OgAssemblerInterface* quoter);
  ~OgModuleLabels();
  OgModuleLabels(const OgModuleLabels&) = delete;
  OgModuleLabels& operator=(const OgModuleLabels&) = delete;

  // The label of a front-end symbol: public or external by its linkage, defined when the
  // translation unit defines it.
  OgAsmLabelConcrete* LabelForSymbol(const PaSymbol& symbol);
  // A label of the symbol's own with `name` as key, treated as defined here.
  OgAsmLabelConcrete* LabelForNamedSymbol(const std::string& name, const PaSymbol& symbol);
  OgAsmLabelConcrete* ExternalLabelForNamedSymbol(const std::string& name, const PaSymbol& symbol);
  // As LabelForNamedSymbol, but always decided anew and never remembered.
  OgAsmLabelConcrete* DefinitionLabelForNamedSymbol(const std::string& name, const PaSymbol& symbol);
  // The label LabelForSymbol made for the symbol, or null; never makes one.
  OgAsmLabelConcrete* FindLabel(const PaSymbol& symbol) const;
  // The symbol behind a symbol's own label; null for other labels.
  const PaSymbol* SymbolOf(const OgAsmLabelConcrete& label) const;

  // A public label under a new unique name made from `name`.
  OgAsmLabelConcrete* NewPublicLabel(const std::string& name);
  OgAsmLabelConcrete* PublicLabel(const std::string& name, bool weak);
  OgAsmLabelConcrete* ExternLabel(const std::string& name, bool weak);
  // An external function label, marked used.
  OgAsmLabelConcrete* CalledExternLabel(const std::string& name, bool weak);
  // A local label under a new unique name made from `name`.
  OgAsmLabelConcrete* NewLocalLabel(const std::string& name, bool forceSuffix);
  OgAsmLabelConcrete* LocalLabel(const std::string& name);

  // A label defined twice ends the run.
  void Define(OgAsmLabelConcrete& label, OgSegmentPart* part, uint32_t offset, uint32_t info);
  // An external found this way gets an extern index; null when no label has that name.
  OgAsmLabelConcrete* FindByName(const std::string& name);
  // Copy of the label's definition entry; the label must have one.
  Def DefinitionOf(const OgAsmLabelConcrete& label) const;
  // The label's definition entry, or null.
  const Def* FindDefinition(const OgAsmLabelConcrete& label) const;
  // The module's label of that creation number, or null.
  const OgAsmLabelConcrete* FindByCreationNumber(uint32_t number) const;
  // The external's index, if it has one; the label must be an external.
  std::optional<uint32_t> ExternIndex(const OgAsmLabelConcrete& label) const;
  void SetSymbolSize(const OgAsmLabelConcrete& label, uint64_t size) { symbolSizes_[&label] = size; }
  uint64_t SymbolSize(const OgAsmLabelConcrete& label) const;

  // "??name", "??name_1", ...: a name no definition of the module has yet.
  std::string MakeUniqueName(const std::string& source, bool forceSuffix);

  // Numbers, in name order, every external that is used or also defined.
  void AssignExternIndices();
  // Every used external function is a function the module calls.
  void ReportCalledExternFunctions(OgModuleFunctions& functions) const;
  void VisitSegmentNames(const std::function<void(const std::string&)>& visit) const;
  // DeclarePublic for each defined label and DeclareLocal for each undefined one, in name
  // order; expression labels are left out.
  void VisitDefinitions(OgOutputFilter& filter) const;
  // DeclareExternal for each numbered external that is not also defined, by index.
  void VisitExternals(OgOutputFilter& filter) const;

private:
  struct DefEntry {
    OgAsmLabelConcrete* label;
    Def def;
  };
  struct ExternEntry {
    OgAsmLabelConcrete* label;
    ExternInfo info;
  };

  // The key of a symbol label: the key name (empty for the symbol's own label) and symbol.
  using SymbolKey = std::pair<const PaSymbol*, std::string>;

  OgAsmLabelConcrete* MakeLabel(const std::string& name, OgAsmLabelConcrete::Kind kind);
  void AddDefinition(OgAsmLabelConcrete* label, const Def& def);
  OgAsmLabelConcrete* AddOwnLabel(const std::string& name, const Def& def);
  OgAsmLabelConcrete* OwnLabel(const std::string& name, const Def& def);
  OgAsmLabelConcrete* ExternalLabel(const std::string& name, const SymbolKey& key, bool weak, bool isFunction);
  static Def NewDef(bool isPublic, bool weak, bool generated, const SymbolKey& key);

  OgAsmLabelConcrete* SymbolLabel(const SymbolKey& key, bool externalLinkage, bool defined);
  OgAsmLabelConcrete* SymbolLabelHelper(const SymbolKey& key, bool externalLinkage, bool defined);
  OgAsmLabelConcrete* SegmentSymbolLabel(const SymbolKey& key, bool externalLinkage);
  std::string SymbolLabelName(const SymbolKey& key, bool externalLinkage);
  bool MultiUnitModule() const;
  void DefineRequirementSymbol(const OgAsmLabelConcrete& label, const Def& def);

  Naming naming_;
  const OgAssemblerInterface* quoter_;
  std::vector<std::unique_ptr<OgAsmLabelConcrete>> labels_;
  std::map<std::string, DefEntry> definitions_;
  std::map<std::string, ExternEntry> externals_;
  std::map<SymbolKey, OgAsmLabelConcrete*> symbolLabels_;
  std::map<std::string, uint64_t> uniqueCounters_;
  uint32_t nextExternIndex_ = 0;
  std::set<std::string> segmentNames_;
  std::map<const OgAsmLabelConcrete*, uint64_t> symbolSizes_;
};
