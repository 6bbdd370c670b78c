// Registers are numbered once; composing names only registers that exist.
#include "compiler_core/output/cfi/CfiRegisterTable.h"

#include "compiler_core/util/FatalGeneralError.h"

// Stores registers by number and treats a repeated or unknown number as a fatal error.
void CfiRegisterTable::AddRegister(uint32_t number, const std::string& name, uint32_t bits) {
  if (!registers_.emplace(number, Register{name, bits, {}}).second)
    FatalGeneralErrorF("CfiRegisterTable: register %u added twice", number);
}

void CfiRegisterTable::ComposeRegister(uint32_t whole, const std::vector<uint32_t>& parts) {
  // Get runs on every number first, because registers_[whole] would silently create an entry for
  // an unknown one.
  for (uint32_t part : parts) Get(part);
  Get(whole);
  registers_[whole].parts = parts;
}

const CfiRegisterTable::Register& CfiRegisterTable::Get(uint32_t number) const {
  auto found = registers_.find(number);
  if (found == registers_.end()) FatalGeneralErrorF("CfiRegisterTable: no register %u", number);
  return found->second;
}
