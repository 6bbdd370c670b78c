// The module directives of whole sources: MODULE, NAME and LIBRARY open a module, ENDMOD
// closes it, END closes it and ends the source, RTMODEL records a runtime-model attribute
// that must agree across the program. Their items carry the module boundaries into the
// object-code pass and the attributes into the end of the module. Inline text refuses all of
// them with As075.
#pragma once

#include "compiler_core/assembler/AdDirectives.h"

#include <cstdint>
#include <string>

class AsObjectOutput;

// MODULE, NAME and LIBRARY: the first one of a source names the default module, each later one
// adds a module (As084 in ELF). A module still open is ended first, with As026.
class AdModule final : public AcAsmListItem {
public:
  AdModule(const DiSourceRange& range, int32_t module, bool nameDirective)
      : AcAsmListItem(range), module_(module), nameDirective_(nameDirective) {}
  // The argument list holds the name and, optionally, the module number (0 to 255).
  static ApAction Create(ApAction directive, ApAction argument);
  // A module begins even where other items are suppressed.
  bool ShouldProcess(AcProcessAssembler&) override { return true; }
  void Process(AcProcessAssembler& pass, AcModuleWriter& writer, AcOutputFilter& filter) override;
  int32_t ModuleIndex() const { return module_; }
  bool NameDirective() const { return nameDirective_; }

private:
  int32_t module_;
  bool nameDirective_;
};

// ENDMOD, with an optional start address (a label or an integer, As080 in ELF): the module
// ends at this item. A second ENDMOD is As006 and inactive.
class AdEndmod : public AdDirective {
public:
  using AdDirective::AdDirective;
  // The argument list is empty, a symbol or an integer expression.
  static ApAction Create(ApAction directive, ApAction argument);
  bool HasCode() const override { return false; }
  bool SupportedInElf() const override { return false; }
  std::string Designator() const override { return "ENDMOD"; }
  void Process(AcProcessAssembler& pass, AcModuleWriter& writer, AcOutputFilter& filter) override;

protected:
  // The start address handed to the module, when there is one.
  static void TakeStartAddress(ApAction& directive, ApAction& argument);
};

// END: as ENDMOD where a module is open (where none is, the pass offers it nothing), and the
// source ends after its line.
class AdEnd final : public AdEndmod {
public:
  using AdEndmod::AdEndmod;
  static ApAction Create(ApAction directive, ApAction argument);
  std::string Designator() const override { return "END"; }
};

// RTMODEL key, value: at the end of its module the value is compared with the one the output
// holds for the key (As051 when they differ) or becomes it.
class AdRtModel final : public AdDirective {
public:
  AdRtModel(const DiSourceRange& range, std::string key, std::string value, const DiSourceRange& valueRange)
      : AdDirective(range), key_(std::move(key)), value_(std::move(value)), valueRange_(valueRange) {}
  static ApAction Create(ApAction directive, ApAction key, ApAction value);
  bool HasCode() const override { return false; }
  void ModuleEnd(AsObjectOutput& output) override;

private:
  std::string key_;
  std::string value_;
  DiSourceRange valueRange_;
};
