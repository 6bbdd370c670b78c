// The tables of a module's names, made for the module's settings.
#include "compiler_core/output/kobin/OgKobinModuleNames.h"

#include "compiler_core/output/setup/OgSettingsConcrete.h"

namespace {

// The format versions of the type records: typedefs and names from level 1, the bases without
// fields from level 2.
int TypeFormat(const OgSettingsConcrete& settings) {
  if (settings.KobinVersionFlag(2)) return 9;
  return settings.KobinVersionFlag(1) ? 8 : 7;
}

}  // namespace

OgKobinModuleNames::OgKobinModuleNames(const OgSettingsConcrete& settings)
    : types(TypeFormat(settings)), typeNames(types) {
  if (!settings.KobinVersionFlag(1)) return;
  // With linkage names every name is flat; the label prefix goes before plain names.
  names = std::make_unique<OgNameHandler>(&typeNames, settings.ElfMode(), settings.labelPrefix);
  typeNames.Attach(names.get());
  types.AttachNames(&typeNames);
}
