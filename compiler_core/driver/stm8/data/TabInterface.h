// The STM8 side of the assembler interface: the operators, registers, size suffixes and
// addressing prefixes of the STM8 assembler syntax, and the virtual registers R0 to R15.
#pragma once

#include "compiler_core/driver/stm8/data/AsBackendInterface.h"

class TabInterface final : public AsBackendInterface {
public:
  // In any letter case.
  bool IsReservedName(const std::string& name) const override;
};

std::string ToLowerCopy(const std::string& text);
