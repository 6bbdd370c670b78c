// How the output generator makes the object writer of a module: the KOBIN writer or the ELF
// writer, each an output filter over the module's tables writing to the object file's stream.
// The compiler's factory lives above the writers (OgCompilerObjectWriters).
#pragma once

#include "compiler_core/output/generator/OgOutputFilter.h"

#include <iosfwd>
#include <map>
#include <memory>
#include <string>

class OgModuleDescription;
class OgModuleFunctionsQuery;
class OgModuleLabels;
class OgSettingsConcrete;
class OgVariableLocationHistory;

// What an object writer reads of the module besides the calls it receives.
struct OgObjectWriterContext {
  const OgSettingsConcrete& settings;
  OgModuleLabels& labels;
  const OgModuleDescription& description;
  const std::map<std::string, std::string>& runtimeModel;
  // The module's tables once they are complete; null in a writer made on its own.
  const OgVariableLocationHistory* history = nullptr;
  const OgModuleFunctionsQuery* functions = nullptr;
};

class OgObjectWriterFactory {
public:
  virtual ~OgObjectWriterFactory() = default;
  virtual std::unique_ptr<OgOutputFilter> MakeKobinWriter(const OgObjectWriterContext& context,
                                                          std::ostream& stream) const = 0;
  virtual std::unique_ptr<OgElfOutputFilter> MakeElfWriter(const OgObjectWriterContext& context,
                                                           std::ostream& stream) const = 0;
};
