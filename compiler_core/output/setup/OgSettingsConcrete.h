// The output settings of one module: what the output generator's options and the target's
// configuration calls set, read by the writers. The operations store exactly what they are
// given; the writers give the opaque values their meaning.
#pragma once

#include <array>
#include <bitset>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "compiler_core/diag/listing/ListingHeader.h"
#include "compiler_core/output/cfi/DiResourceTuple.h"
#include "compiler_core/output/cfi/names/OgCfiNames.h"
#include "compiler_core/output/setup/OgOptionKinds.h"
#include "compiler_core/output/setup/OgSetupAccessor.h"

class ClGroupParser;

class OgSettingsConcrete : public virtual OgSetupAccessor {
 public:
  // The list-file directive table: 26 assembler directive names by index.
  static constexpr size_t kDirectiveCount = 26;

  // `hook` receives the option group of the chosen object format: K (KOBIN), E (ELF) or KE.
  OgSettingsConcrete(ClGroupParser& hook, ClGroupParser& kobinGroup, ClGroupParser& elfGroup, ClGroupParser& bothGroup);

  void SetFileFormat(int32_t format) override;
  void SetElfOutput(bool flag) override;
  void SetElfModeFlag(bool flag) override { elfMode_ = flag; }
  void SetTextA(const std::string& text) override { textA_ = text; }
  void SetSpaceDirective(const std::string& text) override { spaceDirective_ = text; }
  void SetObjectExtension(const std::string& text) override { objectExtension_ = text; }
  void SetAssemblerExtension(const std::string& text) override { assemblerExtension_ = text; }
  void SetToolVersion(const std::string& text) override { toolVersion_ = text; }
  void SetTargetVersion(const std::string& text) override { targetVersion_ = text; }
  void SetOutputParameterA(int32_t value) override { parameterA_ = value; }
  void SetOutputParameterB(int32_t value) override { parameterB_ = value; }
  void SetRuntimeAttribute(const std::string& key, const std::string& value) override {
    runtimeAttributes_[key] = value;
  }
  void ClearRuntimeAttributes() override { runtimeAttributes_.clear(); }
  void SetOutputParameterC(uint8_t a, uint8_t b, uint8_t c) override { parameterC_ = {a, b, c}; }
  void SetOutputParameterD(int32_t value) override { parameterD_ = value; }
  void SetOutputParameterE(uint8_t value) override { parameterE_ = value; }
  void SetOutputParameterF(uint8_t value) override { parameterF_ = value; }
  void SetOutputParameterG(uint8_t value) override { parameterG_ = value; }
  void AddText(const std::string& text) override { texts_.push_back(text); }
  void AddHeaderLine(const std::string& label, const std::string& text) override {
    headerLines_.emplace_back(label, text);
  }
  void SetTextB(const std::string& text) override { textB_ = text; }
  void AddToSetA(uint16_t number) override { bitSets_[0].set(number % 256); }
  void AddToSetB(uint16_t number) override { bitSets_[1].set(number % 256); }
  void AddToSetC(uint16_t number) override { bitSets_[2].set(number % 256); }
  void AddToSetD(uint16_t number) override { bitSets_[3].set(number % 256); }
  void AddToMaskMap(const std::string& key, uint32_t bit) override { maskMap_[key] |= uint32_t(1) << (bit % 32); }
  void MarkNumberA(uint16_t number) override { numbersA_.insert(number); }
  void MarkNumberB(uint16_t number) override { numbersB_.insert(number); }
  void SetNumberForKey(const std::string& key, int32_t value) override { numbersByKey_[key] = value; }
  void SetOutputParameterJ(uint8_t a, uint16_t b, uint8_t c) override { parameterJ_ = {a, b, c}; }
  void SetKobinVersion(int32_t level) override;
  void SetDirectiveName(size_t index, const std::string& text) override;
  void SetSegmentTypeNames(int32_t segmentType, const std::string& name, const std::string& mappingSymbol) override {
    segmentTypeNames_[segmentType] = {name, mappingSymbol};
  }
  void SetElfHeaderValues(uint16_t machine, uint32_t flags, uint16_t value, uint8_t a, uint8_t b, int32_t c) override {
    elfHeader_ = ElfHeaderValues{machine, flags, value, a, b, c};
  }
  void SetOutputParameterH(int32_t value) override { parameterH_ = value; }
  void SetElfFlagA() override { elfFlagA_ = true; }
  void SetMapEntry(const std::string& key, std::shared_ptr<const void> object) override { map_[key] = object; }
  void SetSharedObjectA(std::shared_ptr<const void> object) override { sharedA_ = std::move(object); }
  void SetElfRelocations(std::shared_ptr<const ElfRelocsUnshared> relocations) override {
    elfRelocations_ = std::move(relocations);
  }
  void SetElfValue(uint32_t value) override { elfValue_ = value; }
  void SetAssemblerParameters(uint8_t a, int32_t b) override { assemblerParameters_ = {a, b}; }
  void SetSharedObjectB(std::shared_ptr<const void> object) override { sharedB_ = std::move(object); }
  void ClearFlagA() override { flagA_ = false; }
  void AddDefinedSymbol(const std::string& name, int32_t value) override { definedSymbols_.emplace_back(name, value); }
  void SetAssemblerFactory(std::shared_ptr<const OgAssemblerFactory> factory) override {
    assemblerFactory_ = std::move(factory);
  }
  void SetOutputParameterI(int32_t value) override { parameterI_ = value; }
  void SetTextsAndNumbers(const std::string& textA, const std::string& textB, int32_t a, int32_t b) override {
    textsAndNumbers_ = {textA, textB, a, b};
  }
  void SetElfFlagB() override { elfFlagB_ = true; }
  void SetVariantNumber(uint8_t value) override { variantNumber_ = value; }

  // The resources a variable placed at a named location lives in.
  void SetNamedLocation(const std::string& name, const DiResourceTuple& resources) {
    namedLocations_[name] = resources;
  }
  // Null for a name that was never set.
  const DiResourceTuple* NamedLocationFor(const std::string& name) const;
  // The call-frame names the writers describe frames with, and the word that goes with them.
  void SetCallFrameReference(const OgCfiNamesRef& names, uint32_t word) {
    callFrameNames_ = names;
    callFrameWord_ = word;
  }
  const OgCfiNamesRef& CallFrameNames() const { return callFrameNames_; }
  uint32_t CallFrameWord() const { return callFrameWord_; }

  // Adds a number to the numbers set kept for the writers and marks that set as in use.
  virtual void AddUsedNumber(int32_t number) {
    usedNumbers_.insert(number);
    usedNumbersInUse_ = true;
  }

  struct ElfHeaderValues {
    uint16_t machine;
    uint32_t flags;
    uint16_t value;
    uint8_t a, b;
    int32_t c;
  };
  struct TextsAndNumbers {
    std::string textA, textB;
    int32_t a = 0, b = 0;
  };

  // Filled by the output generator's hook from the option values.
  bool programModule = true;
  bool extraStatementInfo = false;
  bool sectionFragments = true;
  bool debugInfo = false;
  // The KOBIN nops record says that the module carries extra debug information.
  bool debugExtra = false;
  bool typeInfo = true;
  bool forwardSlashes = false;
  bool noDwarf3CallFrames = false;
  // Of the ELF writer's debug information: each part's debug addresses count from the part
  // (else the parts of a section share its line table and unit); the vendor's line section
  // is written beside ".debug_line".
  bool partRelativeDebugAddresses = false;
  bool vendorLineInformation = false;
  bool objectOutput = true;
  std::string sourceName;
  std::string moduleName;
  std::string objectBaseName;
  std::string objectPath;
  std::vector<std::string> furtherObjectPaths;
  std::vector<OgCompilerListRequest> compilerListRequests;
  std::vector<OgAssemblerListFlags> assemblerListRequests;
  ListingHeaderStyle listingHeader;

  // Read by the output generator.
  // The compiler list files end with the largest stack use of every function.
  bool listStackUsage = true;
  // Parts are written in creation order, absolute and common parts first.
  bool keepOrder = false;
  // Put in front of the names of prefixed symbol labels and public EQU names that start with "+".
  std::string labelPrefix;
  // The segment type of a segment the module declares, by its memory attribute.
  std::map<uint16_t, int32_t> segmentTypeForAttribute;
  // The names of the code and data modes by mode number: the ELF writer marks mode changes
  // with them; and the line a segment part records for a change to the mode.
  std::vector<std::string> modeNames;
  std::vector<std::string> modeTexts;
  // Printed by the assembler list file after the runtime-model attributes.
  std::vector<std::string> extraModuleLines;
  // Not owned; null counts bytes and names memory by the segment type.
  const MemoryUsageCustomizer* memoryUsageCustomizer = nullptr;

  bool ElfOutput() const { return elfOutput_; }
  bool ElfMode() const { return elfMode_; }
  bool FormatChosen() const { return formatChosen_; }
  uint32_t ElfValue() const { return elfValue_; }
  bool KobinVersionFlag(int32_t level) const { return kobinVersion_.at(size_t(level)); }
  const std::string& ObjectExtension() const { return objectExtension_; }
  const std::string& AssemblerExtension() const { return assemblerExtension_; }
  const std::string& SpaceDirective() const { return spaceDirective_; }
  const std::string& ToolVersion() const { return toolVersion_; }
  const std::string& TargetVersion() const { return targetVersion_; }
  const std::map<std::string, std::string>& RuntimeAttributes() const { return runtimeAttributes_; }
  const std::vector<std::pair<std::string, std::string>>& HeaderLines() const { return headerLines_; }
  const std::vector<std::pair<std::string, int32_t>>& DefinedSymbols() const { return definedSymbols_; }
  const std::string& DirectiveName(size_t index) const { return directiveNames_.at(index); }
  const std::map<int32_t, std::pair<std::string, std::string>>& SegmentTypeNames() const { return segmentTypeNames_; }
  const std::optional<ElfHeaderValues>& ElfHeader() const { return elfHeader_; }
  const std::shared_ptr<const ElfRelocsUnshared>& ElfRelocations() const { return elfRelocations_; }
  const std::shared_ptr<const OgAssemblerFactory>& AssemblerFactory() const { return assemblerFactory_; }
  std::optional<int32_t> OutputParameterA() const { return parameterA_; }
  int32_t OutputParameterB() const { return parameterB_; }
  std::optional<std::array<uint8_t, 3>> OutputParameterC() const { return parameterC_; }
  int32_t OutputParameterD() const { return parameterD_; }
  uint8_t OutputParameterE() const { return parameterE_; }
  uint8_t OutputParameterF() const { return parameterF_; }
  uint8_t OutputParameterG() const { return parameterG_; }
  std::pair<uint8_t, int32_t> AssemblerParameters() const { return assemblerParameters_; }
  bool FlagA() const { return flagA_; }
  std::optional<uint8_t> VariantNumber() const { return variantNumber_; }
  // The line of a change to the mode; empty beyond the described modes.
  std::string ModeText(int32_t mode) const;
  // The virtual function elimination records: segment prefix, data directive, alignment and
  // directive size; no records without a data directive.
  struct VfeOptions {
    std::string segmentPrefix, dataDirective;
    uint32_t alignment = 0, directiveSize = 0;
  };
  VfeOptions Vfe() const {
    return {textsAndNumbers_.textA, textsAndNumbers_.textB, static_cast<uint32_t>(textsAndNumbers_.a),
            static_cast<uint32_t>(textsAndNumbers_.b)};
  }
  // The KOBIN records' attribute tables: the four memory-attribute sets of record 198, and the
  // function and data-type attributes the type records leave out.
  const std::bitset<256>& MemoryAttributeSet(size_t set) const { return bitSets_.at(set); }
  const std::set<uint16_t>& FunctionAttributeMask() const { return numbersA_; }
  const std::set<uint16_t>& DataTypeAttributeMask() const { return numbersB_; }
  std::optional<std::array<uint16_t, 3>> OutputParameterJ() const { return parameterJ_; }
  // What the KOBIN function flags carry for a register the function changes: the low byte of
  // the mask the target set under the register number's decimal text; none when it set none.
  std::optional<uint8_t> RegisterFlagByte(uint32_t reg) const;
  // Call-graph output: the stack usage of functions without calls goes to the writers.
  bool CallGraphOutput() const { return elfFlagB_; }

 private:
  // The writers' option groups stay valid only while the output generator's hook runs.
  ClGroupParser* hook_;
  ClGroupParser* kobinGroup_;
  ClGroupParser* elfGroup_;
  ClGroupParser* bothGroup_;
  bool formatChosen_ = false;
  bool elfOutput_ = false;
  bool elfMode_ = false;
  std::string textA_, textB_, spaceDirective_, objectExtension_, assemblerExtension_, toolVersion_;
  std::string targetVersion_ = "- not set -";
  std::optional<int32_t> parameterA_;
  int32_t parameterB_ = 0;
  std::map<std::string, std::string> runtimeAttributes_;
  std::optional<std::array<uint8_t, 3>> parameterC_;
  int32_t parameterD_ = -1;
  uint8_t parameterE_ = 255, parameterF_ = 255, parameterG_ = 255;
  std::vector<std::string> texts_;
  std::vector<std::pair<std::string, std::string>> headerLines_;
  std::array<std::bitset<256>, 4> bitSets_;
  std::map<std::string, uint32_t> maskMap_;
  std::set<uint16_t> numbersA_, numbersB_;
  std::map<std::string, int32_t> numbersByKey_;
  std::optional<std::array<uint16_t, 3>> parameterJ_;
  std::array<bool, 4> kobinVersion_{};
  std::array<std::string, kDirectiveCount> directiveNames_;
  std::map<int32_t, std::pair<std::string, std::string>> segmentTypeNames_;
  std::optional<ElfHeaderValues> elfHeader_;
  int32_t parameterH_ = 0;
  bool elfFlagA_ = false, elfFlagB_ = false;
  std::map<std::string, std::shared_ptr<const void>> map_;
  std::shared_ptr<const void> sharedA_, sharedB_;
  std::shared_ptr<const ElfRelocsUnshared> elfRelocations_;
  uint32_t elfValue_ = 0;
  std::pair<uint8_t, int32_t> assemblerParameters_{0, 12};
  std::map<std::string, DiResourceTuple> namedLocations_;
  OgCfiNamesRef callFrameNames_;
  uint32_t callFrameWord_ = 0;
  bool flagA_ = true;
  std::vector<std::pair<std::string, int32_t>> definedSymbols_;
  std::shared_ptr<const OgAssemblerFactory> assemblerFactory_;
  int32_t parameterI_ = 0;
  TextsAndNumbers textsAndNumbers_;
  std::optional<uint8_t> variantNumber_;
  std::set<int32_t> usedNumbers_;
  bool usedNumbersInUse_ = false;
};

// What the output generator's hook builds and publishes for the target.
class OgSetupAccessorConcrete final : public OgSettingsConcrete {
 public:
  using OgSettingsConcrete::OgSettingsConcrete;
};
