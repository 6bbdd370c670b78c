// A routine's library annotation: which variants of a library routine it provides, or which
// it requires by default, named and with the capability words of the variant.
#pragma once

#include "compiler_core/output/requirements/RequirementValueSet.h"

#include <cstdint>
#include <string>

struct PaLibraryAnnotation {
  enum Kind : int32_t { kProvides = 0, kDefaultRequirements = 1 };

  std::string name;
  RequirementValueSet words;
};

// The mark in byte A of a routine's effects: its annotation is its default requirements (else
// what it provides).
inline constexpr uint8_t pa_default_requirements_mark = 0x10;
