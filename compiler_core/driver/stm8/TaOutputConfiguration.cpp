// The STM8 output configuration and relocation table.
#include "compiler_core/driver/stm8/TaOutputConfiguration.h"

#include <iterator>
#include <memory>

#include "compiler_core/assembler/AsFactory.h"
#include "compiler_core/diag/FatalGeneralError.h"
#include "compiler_core/driver/stm8/TaModelOptions.h"
#include "compiler_core/driver/stm8/data/AsBackendInterface.h"
#include "compiler_core/driver/stm8/data/TaModel.h"
#include "compiler_core/output/setup/OgSetupAccessor.h"

namespace {

// TaConfigureOutput hands the output generator the target's settings, a relocation object and an
// assembler factory. The relocation object works in two steps: Map turns an action, a size in
// bytes and an extra action into a number, and Name looks that number up in this table. The order
// of the entries therefore has to match the arithmetic in Map.
const char* const kRelocationNames[] = {
    "R_STM8_NONE",       "R_STM8_DIR32",      "R_STM8_DIR8",       "R_STM8_DIR16",      "R_STM8_DIR24",
    "R_STM8_PCREL8",     "R_STM8_PCREL16",    "R_STM8_PCREL24",    "R_STM8_PCREL32",    "R_STM8_DIR8_BYTE1",
    "R_STM8_DIR8_BYTE2", "R_STM8_DIR8_BYTE3", "R_STM8_DIR8_BYTE4", "R_STM8_DIR16_LWRD", "R_STM8_DIR16_HWRD"};

// The assembler interface the factory is made over lives for the process.
const AsBackendInterface& AssemblerInterface() {
  // CreateAsBackend deletes an earlier instance, so the static makes the call once and keeps
  // references already handed out valid.
  static const AsBackendInterface* target = CreateAsBackend();
  return *target;
}

}  // namespace

void TaConfigureOutput(OgSetupAccessor& output, const std::string& versionText) {
  output.SetSegmentTypeNames(9, "DATA", "$d");
  output.SetSegmentTypeNames(1, "CODE", "$t");
  output.SetElfHeaderValues(186, 0, 1, 1, 0, -1);
  output.SetElfRelocations(std::make_shared<TElfRelocsUnshared>());
  output.SetElfValue(0x80000000);
  output.SetSpaceDirective("ds8");
  output.SetObjectExtension("o");
  output.SetAssemblerExtension("s");
  output.SetToolVersion(versionText);
  output.SetTargetVersion("1.10.1");
  output.SetOutputParameterA(2);
  output.SetOutputParameterB(0);
  output.SetOutputParameterC(1, 0, 0);
  output.SetOutputParameterD(0);
  output.SetOutputParameterE(56);
  output.SetOutputParameterF(0);
  output.SetOutputParameterG(0);
  output.SetAssemblerFactory(std::make_shared<AsFactory>(AssemblerInterface()));
  output.SetDirectiveName(22, "CFI");
  output.SetRuntimeAttribute("__core", "stm8");
  // The models are read at this moment, so they must be set before the call. Medium and large code
  // share one attribute value.
  output.SetRuntimeAttribute("__code_model", TaIsSmallCodeModel() ? "small" : "medium_or_large");
  output.SetRuntimeAttribute("__data_model", TaDataModelName());
}

uint32_t TElfRelocsUnshared::Map(int32_t action, int32_t size, int32_t extraAction) const {
  // Answered before the other arguments are checked, so size and extra action do not matter here.
  if (action == kNone) return NoRelocation();
  if (action != kDirect && action != kPcRelative) FatalGeneralErrorF("unknown action");
  if (extraAction < 0 || extraAction > 6) FatalGeneralErrorF("extra action unknown or unsupported");
  if (size < 1 || size > 4) FatalGeneralErrorF("unknown bitsize");
  if (extraAction >= 1 && extraAction <= 4) {
    // One byte of a wider address.
    if (action != kDirect || size != 1) FatalGeneralErrorF("relocation spec unknown or unsupported");
    // Extra actions 1 to 4 give 9 to 12; 2 becomes 10, R_STM8_DIR8_BYTE2.
    return uint32_t(8 + extraAction);
  }
  if (extraAction >= 5) {
    // One half of a wider address.
    if (action != kDirect || size != 2) FatalGeneralErrorF("relocation spec unknown or unsupported");
    // 5 gives 13, the low word, and 6 gives 14, the high word.
    return uint32_t(8 + extraAction);
  }
  // Sizes 1 to 4 give 5 to 8, so two bytes become 6, R_STM8_PCREL16.
  if (action == kPcRelative) return uint32_t(4 + size);
  // A table because the 32-bit entry comes first among the direct ones: size 1 gives 2, but size 4
  // gives 1.
  static const uint32_t direct[] = {2, 3, 4, 1};
  return direct[size - 1];
}

const char* TElfRelocsUnshared::Name(uint32_t number) const {
  return number < std::size(kRelocationNames) ? kRelocationNames[number] : nullptr;
}
