// The STM8 side of the assembler interface: the operators, registers, size suffixes and
// addressing prefixes of the STM8 assembler syntax, and the virtual registers R0 to R15.
#pragma once

#include "compiler_core/assembler/AsBackendInterface.h"

class TabInterface final : public AsBackendInterface {
public:
  // In any letter case.
  bool IsReservedName(const std::string& name) const override;
};

std::string ToLowerCopy(const std::string& text);

// Makes the STM8 instance the current one (deleting an earlier one) and returns it.
AsBackendInterface* CreateAsBackend();
// The current instance; stops the run when none has been created.
AsBackendInterface& AsBackend();
