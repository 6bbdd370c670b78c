// The debug information of one ELF module as the module writer builds it: the DWARF writer,
// the type entries and the compilation units, which sections' parts get debug entries, the
// entries of the module's variables, functions and class members, which unit each type goes
// to, and the completion of everything at the end of the module.
#pragma once

#include "compiler_core/output/cfi/ElfResourceNames.h"
#include "compiler_core/output/dwarf/types/OgElfTypeHandler.h"
#include "compiler_core/output/elf/writer/OgElfBlockRanges.h"
#include "compiler_core/output/elf/writer/OgElfDebugUnits.h"
#include "compiler_core/output/elf/writer/OgElfFrameBase.h"
#include "compiler_core/output/elf/writer/OgElfInlinedInstances.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeCompare.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class DiBlock;
class DiDebugStuff;
class DiFunctionBlock;
class DiStep;
class OgAsmLabelConcrete;
class OgModuleLabels;
class OgSettingsConcrete;
class OgStatementInfo;
class OgVariableLocationHistory;

// The `this` parameter of a member function's debug records, or none.
const PaSymbol* OgElfThisParameter(const DiFunctionBlock& function);
// The function block around a block; none for a block outside every function.
const DiFunctionBlock* OgElfFunctionOf(const DiBlock& block);

class OgElfModuleDebug final : public OgElfTypeHandler::ClassVisitor, public OgElfTypeHandler::UnitDistributor {
public:
  using Unit = ElfDebugInfoWriter::CompilationUnit;
  using EntryRef = ElfDebugInfoWriter::EntryRef;

  // The units take the module name, the producer and the language byte of `units`.
  OgElfModuleDebug(ElfOutput& output, const OgModuleLabels& labels, const OgSettingsConcrete& settings,
                   const DiDebugStuff* debugStuff, const OgVariableLocationHistory* history,
                   const OgElfDebugUnits::Settings& units, ElfExtraDebugInfoHelperFactory& helpers);
  ~OgElfModuleDebug() override;
  OgElfModuleDebug(const OgElfModuleDebug&) = delete;
  OgElfModuleDebug& operator=(const OgElfModuleDebug&) = delete;

  // After the output has the part of the segment: its section's debug entry.
  void DeclarePart(uint32_t segment, const std::string& name, uint32_t size, uint32_t alignment);
  // A variable the module defines at `address`, in the part of `segment`: its entry in the
  // section's unit. `listed` puts it among the public names.
  void DefinedVariable(const PaSymbol& symbol, const KbLabel& address, uint32_t segment, bool isPublic, bool listed);
  // Where DeclarePublic put a symbol: a function's entry starts there.
  void RecordAddress(const PaSymbol& symbol, const KbLabel& address);
  // A member function's declaration in its class, and those of its `this` parameter and of
  // the parameters that are not artificial.
  void MemberFunctionDeclaration(PaStructureType& type, const PaSymbol& function);

  // The code of a part begins; `function` is the label of the function it begins, if any.
  void BeginPart(uint32_t segment, uint32_t size, const OgAsmLabelConcrete* function);
  // A debug statement at the location counter.
  void Statement(const DiStep& step, int32_t group, const KbLabel& at);
  // The statement information of the function at the location counter.
  void StatementInfo(const OgStatementInfo& information);
  // The first call frame information names the registers of the module's locations.
  void NoteCallFrameInfo(const OgCallFrameInfo& information);

  // What the index helpers of the vendor records refer to.
  EntryRef TypeEntry(PaType& type);
  void WriteEntryReference(ElfObject::Section section, EntryRef entry);

  // The functions and their blocks and variables, the type entries still missing, then every
  // unit, then the abbreviations. `rows`: the call frame information at the functions' code.
  void Complete(std::vector<OgElfCallFrameRow> rows);

  void ClassBegins(PaStructureType& type) override;
  void AddClassMembers(PaStructureType& type, Unit& unit) override;
  Unit& UnitForType(PaType& type) override;
  void ClassTypedef(PaStructureType& type, PaTypedefSymbol& symbol) override;

private:
  // The members of a class that something refers to, in the order first asked for.
  struct ClassMembers {
    std::vector<const PaSymbol*> order;
    std::map<const PaSymbol*, EntryRef, PaSymbolLess> entries;
  };
  // A static variable's entry: public ones are defined by DeclarePublic, static locals through
  // the label of their symbol.
  void StaticEntry(Unit& unit, const PaSymbol& symbol, const KbLabel& address, bool external,
                   const std::string& publicName);
  // DW_OP_addr with the address relocated, or the place the settings give a section's
  // variables; nothing without either.
  void AddStaticLocation(ElfDebugInfoWriter::Entry& entry, const PaSymbol& symbol, const KbLabel& address);
  // Name, declaration position, linkage, artificial mark and type of a function or variable.
  void Describe(ElfDebugInfoWriter::Entry& entry, Unit& unit, const PaSymbol& symbol);
  // A member function (`scope` its class) refers to its declaration; any other is described.
  void DescribeFunction(ElfDebugInfoWriter::Entry& entry, Unit& unit, const PaSymbol& function, PaStructureType* scope);
  // A parameter, `this`, or a variable the front end does not exclude.
  static bool IsDescribed(const PaSymbol& symbol);
  KbLabel AddressOfLabel(const PaSymbol& symbol) const;
  static bool IsLargeEnumeration(PaType& type);
  // The entry a member of the class is declared by among the class's children, made on the
  // first request; the types the member uses are registered with it.
  EntryRef MemberDeclaration(PaStructureType& type, const PaSymbol& member);
  // The debug records of a function: its own block, or none.
  const DiFunctionBlock* FunctionRecord(const PaSymbol& function) const;
  // A member function's declaration among its class's children, with its parameters.
  void WriteMemberFunction(Unit& unit, const PaSymbol& function, EntryRef entry, const ClassMembers& members);

  // Blocks with code that get entries: those holding types or described variables, and every
  // block around one; their children in creation order. Inlined instances go under the
  // nearest entry around their call.
  void MarkNeededBlocks(const OgElfBlockRanges& ranges);
  // The entries under a block's entry: its needed blocks, then the inlined instances it holds.
  std::vector<OgElfBlockKey> Children(const OgElfBlockKey& key) const;
  // Registers the types of the function's entries, its inlined instances' among them.
  void PrepareFunction(const DiFunctionBlock& function);
  // Registers the types of a block's parameters (for a function's own block), variables and
  // declared types.
  void PrepareBlock(const DiBlock& block);
  void WriteFunction(const DiFunctionBlock& function, const KbLabel& registered, const OgElfBlockRanges& ranges,
                     const std::vector<OgElfCallFrameRow>& rows);
  // The parameters and variables of a block's entry. In a member function (`scope`), `this`
  // and the parameters that are not artificial refer to their declarations; in an inlined
  // instance every variable refers to its abstract entry.
  void BlockVariables(Unit& unit, const OgElfBlockKey& key, uint32_t startSegment,
                      const std::vector<OgElfCodeRange>& code, PaStructureType* scope);
  void VariableEntry(Unit& unit, const PaSymbol& symbol, uint32_t tag, uint32_t startSegment,
                     const std::vector<OgElfCodeRange>& blockRanges, PaStructureType* scope,
                     const DiFunctionBlock* inlined);

  // The abstract instance of an inlined function and the entries of its variables there,
  // referred to before they are written.
  EntryRef AbstractEntry(const DiFunctionBlock& function);
  EntryRef AbstractVariable(const DiFunctionBlock& function, const PaSymbol& symbol);
  // The abstract instance of every function referred to, with the blocks any of its instances
  // needs, in the unit of the function.
  void WriteAbstractInstances();
  void WriteAbstractInstance(const DiFunctionBlock& function, const std::set<OgElfBlockKey, OgElfBlockKeyLess>& blocks);
  // Registers the typedefs the source marked as important.
  void SelectTypedefs();
  const ElfResourceIndexTranslator& Registers();
  OgElfLocationListContext ListContext();

  ElfOutput& output_;
  const OgModuleLabels& labels_;
  const OgSettingsConcrete& settings_;
  const DiDebugStuff* debugStuff_;
  const OgVariableLocationHistory* history_;
  ElfDebugInfoWriter writer_;
  OgElfDebugUnits units_;
  OgElfTypeHandler types_;
  // From the first call frame information; until then from the settings' names.
  std::optional<ElfResourceIndexTranslator> registers_;
  std::optional<ElfResourceIndexTranslator> settingsRegisters_;

  // Statements by (segment, statement group); part sizes by segment.
  std::map<std::pair<uint32_t, int32_t>, OgElfStatementList> statements_;
  std::map<uint32_t, uint32_t> partSizes_;
  const OgAsmLabelConcrete* partFunction_ = nullptr;
  // Functions whose code begins a part, by their block, with the address of that beginning.
  std::map<OgElfBlockKey, KbLabel, OgElfBlockKeyLess> functions_;
  std::map<const PaSymbol*, KbLabel, PaSymbolLess> addresses_;
  // The members of each class that something refers to.
  std::map<PaType*, ClassMembers, PaTypeLess> members_{PaTypeLess{true}};
  // The needed blocks under each needed block.
  std::map<OgElfBlockKey, std::set<OgElfBlockKey, OgElfBlockKeyLess>, OgElfBlockKeyLess> needed_;
  OgElfInlinedInstances inlined_;
  // The inlined instances under each function or instance entry.
  std::map<OgElfBlockKey, std::set<OgElfBlockKey, OgElfBlockKeyLess>, OgElfBlockKeyLess> inlinedCalls_;
  // Abstract instances in the order of first reference.
  std::vector<std::pair<const DiFunctionBlock*, EntryRef>> abstractFunctions_;
  std::map<const PaSymbol*, EntryRef, PaSymbolLess> abstractVariables_;
};
