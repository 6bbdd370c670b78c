// The STM8 output configuration and relocation table.
#include "compiler_core/stm8/setup/TaOutputConfiguration.h"

#include <iterator>
#include <memory>

#include "compiler_core/assembler/AsFactory.h"
#include "compiler_core/output/listing/AcStandaloneAsmListing.h"
#include "compiler_core/assembler/stm8/AsTextAssembly.h"
#include "compiler_core/assembler/stm8/TabInterface.h"
#include "compiler_core/output/setup/OgSetupAccessor.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/setup/TaModelOptions.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

// Indexed by relocation number, so the order must agree with the numbers RelocationFor computes: 2
// is R_STM8_DIR8 and 9 is R_STM8_DIR8_BYTE1. The fifteen entries cover the numbers 0 to 14.
const char* const kRelocationNames[] = {
    "R_STM8_NONE",       "R_STM8_DIR32",      "R_STM8_DIR8",       "R_STM8_DIR16",      "R_STM8_DIR24",
    "R_STM8_PCREL8",     "R_STM8_PCREL16",    "R_STM8_PCREL24",    "R_STM8_PCREL32",    "R_STM8_DIR8_BYTE1",
    "R_STM8_DIR8_BYTE2", "R_STM8_DIR8_BYTE3", "R_STM8_DIR8_BYTE4", "R_STM8_DIR16_LWRD", "R_STM8_DIR16_HWRD"};

// The assembler interface the factory is made over lives for the process.
AsBackendInterface& AssemblerInterface() {
  // Created on the first call and never deleted, so the reference held by the assembler factory
  // stays valid until the process ends.
  static AsBackendInterface* target = CreateAsBackend();
  return *target;
}

}  // namespace

void TaConfigureOutput(OgSetupAccessor& output, const std::string& versionText) {
  output.SetSegmentTypeNames(9, "DATA", "$d");
  output.SetSegmentTypeNames(1, "CODE", "$t");
  output.SetElfHeaderValues(186, 0, 1, 1, 0, -1);
  output.SetElfRelocations(std::make_shared<TElfRelocsUnshared>(0, 1));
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
  output.SetAssemblerFactory(std::make_shared<AsFactory>(AssemblerInterface(), &Stm8AssemblerLanguage(),
                                                         &StandaloneAsmListings()));
  output.SetDirectiveName(22, "CFI");
  output.SetRuntimeAttribute("__core", "stm8");
  // Medium and large code models share one value, so this attribute does not tell them apart. The
  // data model attribute below gives each of its three models a name of its own.
  output.SetRuntimeAttribute("__code_model", TaIsSmallCodeModel() ? "small" : "medium_or_large");
  output.SetRuntimeAttribute("__data_model", TaDataModelName());
}

// Maps a request to a relocation number. The parameter type is written only when the result is
// true; a caller that gets false must not use it.
bool TElfRelocsUnshared::RelocationFor(int32_t action, int32_t bytes, int32_t extraAction, uint8_t& type) const {
  // Answered before the range checks, so bytes and extraAction are ignored when there is no
  // action.
  if (action == kNone) {
    type = DefaultType();
    return true;
  }
  if (action != kDirect && action != kPcRelative) FatalGeneralErrorF("unknown action");
  if (extraAction < 0 || extraAction > 6) FatalGeneralErrorF("extra action unknown or unsupported");
  if (bytes < 1 || bytes > 4) FatalGeneralErrorF("unknown bitsize");
  if (SelectsByte(extraAction)) {
    // One byte of a wider address.
    if (action != kDirect || bytes != 1) return false;
    // The byte and word selections are numbered consecutively from 9, so one sum serves both:
    // extraAction 1 gives 9, R_STM8_DIR8_BYTE1, and 6 gives 14, R_STM8_DIR16_HWRD, the last name
    // in the table.
    type = uint8_t(8 + extraAction);
    return true;
  }
  if (SelectsWord(extraAction)) {
    // One half of a wider address.
    if (action != kDirect || bytes != 2) return false;
    type = uint8_t(8 + extraAction);
    return true;
  }
  // Direct relocations are not numbered by size, hence the table: one byte gives 2, four bytes
  // give 1. The PC-relative ones are, so 4 + bytes runs from 5 for one byte to 8 for four.
  static const uint8_t direct[] = {2, 3, 4, 1};
  type = action == kPcRelative ? uint8_t(4 + bytes) : direct[bytes - 1];
  return true;
}

// A number past the table yields a null pointer, which the caller has to expect.
const char* TElfRelocsUnshared::Name(uint32_t number) const {
  return number < std::size(kRelocationNames) ? kRelocationNames[number] : nullptr;
}
