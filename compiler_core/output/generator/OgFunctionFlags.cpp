// The function flags: bits 0-19 say what the routine is and calls, bits 20-27 the target's
// bytes of the registers it changes.
#include "compiler_core/output/generator/OgFunctionFlags.h"

#include "compiler_core/output/generator/OgModuleFunctions.h"
#include "compiler_core/output/generator/OgModuleLabels.h"
#include "compiler_core/output/setup/OgSettingsConcrete.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

constexpr uint32_t kFunctionFlagsMemoryInThirdSet = 0x80;
constexpr uint32_t kFunctionFlagsMemoryOther = 0x200;
constexpr uint32_t kFunctionFlagsRegisterShift = 20;

uint32_t RoutineFlags(const PaFunctionSymbol& function) {
  uint32_t flags = 0;
  if (function.IsIntrinsic()) flags |= 0x01;
  if (function.HasAttributeRoot()) flags |= 0x20;
  if (function.IsVectorized()) flags |= 0x400;
  if (function.IsCompilerGenerated()) flags |= 0x800;
  if (function.ReturnsFirstArgument()) flags |= 0x10000;
  return flags;
}

uint32_t RoutineTypeFlags(PaType& type, const OgSettingsConcrete& settings) {
  uint32_t flags = 0;
  if (type.HasFlagA2()) flags |= 0x02;
  if (type.IsTrap()) flags |= 0x04;
  if (type.IsMonitor()) flags |= 0x08;
  if (type.IsInterrupt()) flags |= 0x10;
  const uint8_t memory = type.HasMemoryAttribute() ? type.MemoryAttribute() : PaType::DefaultCodeMemoryAttribute();
  flags |= settings.MemoryAttributeSet(2).test(memory) ? kFunctionFlagsMemoryInThirdSet : kFunctionFlagsMemoryOther;
  return flags;
}

uint32_t ChangedRegisterFlags(const PaFunctionSymbol& function, const OgSettingsConcrete& settings) {
  uint32_t flags = 0;
  const std::vector<bool>& changed = function.ChangedRegisters();
  for (uint32_t reg = 0; reg < changed.size(); ++reg)
    if (changed[reg])
      if (const auto byte = settings.RegisterFlagByte(reg)) flags |= uint32_t{*byte} << kFunctionFlagsRegisterShift;
  return flags;
}

}  // namespace

uint32_t OgFunctionFlags(const OgModuleFunctions& functions, const OgModuleLabels* labels,
                         const OgSettingsConcrete& settings, const OgAsmLabelConcrete& label) {
  uint32_t flags = functions.Fdef(label);
  if (const PaSymbol* symbol = labels ? labels->SymbolOf(label) : nullptr; symbol && symbol->AsFunctionSymbol()) {
    const PaFunctionSymbol& function = *symbol->AsFunctionSymbol();
    flags |= RoutineFlags(function) | ChangedRegisterFlags(function, settings);
    if (PaType* type = symbol->Type()) flags |= RoutineTypeFlags(*type, settings);
  }
  const bool known = functions.HasKnownTargetCalls(label), unknown = functions.HasUnknownTargetCalls(label);
  if (known) flags |= 0x20000;
  if (unknown) flags |= 0x40000;
  if (known || unknown) flags |= 0x1000;
  if (functions.HasInlineAsm(label)) flags |= 0x80000;
  return flags;
}
