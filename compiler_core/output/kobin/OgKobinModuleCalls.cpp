// The KOBIN writer's description of how a function is called: the function flags of records
// 176 and 177, the calling-convention record 195 and the library-requirement record 224.
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgFunctionFlags.h"
#include "compiler_core/output/generator/OgModuleFunctions.h"
#include "compiler_core/output/kobin/OgKobinModuleImpl.h"
#include "compiler_core/output/kobin/OgKobinRecords.h"
#include "compiler_core/parser/tqf_specific/objects/PaLibraryAnnotation.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>
#include <sstream>

namespace {

// 0x04 constructor (0x08 its base-object variant), 0x0C destructor, 0x10 operator, 0x14
// conversion function.
uint32_t SpecialRoutineFlags(const PaSymbol& symbol, const PaFunctionSymbol& function) {
  switch (symbol.SpecialKind()) {
    case 0: return 0;
    case 1: return function.IsBaseObjectVariant() ? 0x08 : 0x04;
    case 2: return 0x0C;
    case 3: return 0x10;
    case 4: return 0x14;
    default: FatalGeneralError("Unknown function type (1)");
  }
}

uint32_t MemberKindFlags(uint8_t kind, uint32_t first, uint32_t second) {
  if (kind == 1) return first;
  if (kind == 2) return second;
  return 0;
}

}  // namespace

uint32_t OgKobinModule::Impl::FunctionFlags(const OgAsmLabelConcrete& label) const {
  return OgFunctionFlags(*functions, &labels, settings, label);
}

// A symbol whose calls follow the default description (no flags, every register may change)
// needs no record.
void OgKobinModule::Impl::PutCallingConvention(const PaSymbol& symbol, ByteVector& out) const {
  const PaFunctionSymbol* function = symbol.AsFunctionSymbol();
  uint32_t flags = 0;
  const std::vector<bool>* registers = nullptr;
  if (const PaCallingConvention* convention = symbol.CallingConvention()) {
    registers = &convention->changedRegisters;
    if (convention->hiddenResultLast) flags |= 0x01;
    if (Level(1) && symbol.ScopeClassType()) {
      flags |= 0x02 | MemberKindFlags(function ? function->MemberKind() : 0, 0x10, 0x20);
      if (function && function->IsCompilerGenerated()) flags |= 0x40;
    }
  } else if (function) {
    registers = &function->ChangedRegisters();
    if (function->ReturnsFirstArgument()) flags |= 0x01;
    if (Level(1)) {
      if (function->IsNoReturn()) flags |= 0x02;
      flags |= SpecialRoutineFlags(symbol, *function);
      if (symbol.ScopeClassType()) {
        if (function->IsVirtual()) flags |= 0x80;
        if (function->IsPureVirtual()) flags |= 0x40;
        flags |= MemberKindFlags(function->MemberKind(), 0x200, 0x400);
      }
    }
  } else {
    return;
  }
  const bool allChange = std::all_of(registers->begin(), registers->end(), [](bool changed) { return changed; });
  if (flags == 0 && allChange) return;
  OgKobinPutCallingConvention(flags, *registers, out);
}

// A description reached through a key text names another entity than the routine: only the
// routine's default requirements go with it.
void OgKobinModule::Impl::PutLibraryRequirement(const OgSymbolDescription& description) {
  const PaFunctionSymbol* function = description.symbol ? description.symbol->AsFunctionSymbol() : nullptr;
  if (!function) return;
  uint32_t kind = PaLibraryAnnotation::kDefaultRequirements;
  const PaLibraryAnnotation* annotation = function->LibraryAnnotation(PaLibraryAnnotation::kDefaultRequirements);
  if (description.keyName.empty())
    if (const PaLibraryAnnotation* provides = function->LibraryAnnotation(PaLibraryAnnotation::kProvides)) {
      kind = PaLibraryAnnotation::kProvides;
      annotation = provides;
    }
  if (!annotation) return;
  std::ostringstream list;
  list << annotation->words;
  OgKobinPutLibraryRequirement(kind, annotation->name, list.str(), symbols);
}
