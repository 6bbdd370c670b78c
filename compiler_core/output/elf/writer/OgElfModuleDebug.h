// The debug information of one ELF module as the module writer builds it: the DWARF writer,
// the type entries and the compilation units, which sections' parts get debug entries, the
// entries of the module's variables, which unit each type goes to, and the completion of
// everything at the end of the module.
#pragma once

#include "compiler_core/output/dwarf/types/OgElfTypeHandler.h"
#include "compiler_core/output/elf/writer/OgElfDebugUnits.h"

#include <cstdint>
#include <string>

class OgModuleLabels;
class OgSettingsConcrete;
class PaSymbol;

class OgElfModuleDebug final : public OgElfTypeHandler::ClassVisitor, public OgElfTypeHandler::UnitDistributor {
public:
  using Unit = ElfDebugInfoWriter::CompilationUnit;
  using EntryRef = ElfDebugInfoWriter::EntryRef;

  // The units take the module name, the producer and the language byte of `units`.
  OgElfModuleDebug(ElfOutput& output, const OgModuleLabels& labels, const OgSettingsConcrete& settings,
                   const OgElfDebugUnits::Settings& units, ElfExtraDebugInfoHelperFactory& helpers);
  ~OgElfModuleDebug() override;
  OgElfModuleDebug(const OgElfModuleDebug&) = delete;
  OgElfModuleDebug& operator=(const OgElfModuleDebug&) = delete;

  // After the output has the part of the segment: its section's debug entry.
  void DeclarePart(uint32_t segment, const std::string& name, uint32_t size, uint32_t alignment);
  // A variable the module defines at `address`, in the part of `segment`: its entry in the
  // section's unit. `listed` puts it among the public names.
  void DefinedVariable(const PaSymbol& symbol, const KbLabel& address, uint32_t segment, bool isPublic, bool listed);

  // What the index helpers of the vendor records refer to.
  EntryRef TypeEntry(PaType& type);
  void WriteEntryReference(ElfObject::Section section, EntryRef entry);

  // The type entries still missing, then every unit, then the abbreviations.
  void Complete();

  void ClassBegins(PaStructureType& type) override;
  void AddClassMembers(PaStructureType& type, Unit& unit) override;
  Unit& UnitForType(PaType& type) override;
  void ClassTypedef(PaStructureType& type, PaTypedefSymbol& symbol) override;

private:
  // DW_OP_addr with the address relocated, or the place the settings give a section's
  // variables.
  ElfInstrData StaticLocation(const PaSymbol& symbol, const KbLabel& address) const;

  const OgModuleLabels& labels_;
  const OgSettingsConcrete& settings_;
  ElfDebugInfoWriter writer_;
  OgElfDebugUnits units_;
  OgElfTypeHandler types_;
};
