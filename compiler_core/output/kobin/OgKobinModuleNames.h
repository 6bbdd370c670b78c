// The type numbering and the name handler of one KOBIN module, tied to each other: the
// numbering tells the handler of the names its types mention, the handler has the numbering
// number every type it names. The type record format follows the KOBIN level.
#pragma once

#include "compiler_core/output/dwarf/types/OgTypeHandler.h"
#include "compiler_core/output/generator/OgModuleNames.h"
#include "compiler_core/output/generator/OgNameHandler.h"
#include "compiler_core/output/kobin/OgKobinTypes.h"

#include <memory>

class OgSettingsConcrete;

class OgKobinModuleNames final : public OgModuleNames {
public:
  explicit OgKobinModuleNames(const OgSettingsConcrete& settings);
  OgNameHandler* Names() override { return names.get(); }

  OgTypeHandler types;
  OgKobinTypeNames typeNames;
  std::unique_ptr<OgNameHandler> names;
};
