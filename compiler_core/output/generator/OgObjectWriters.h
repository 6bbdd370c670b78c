// How the output generator makes the writers of a module: the object writer (the KOBIN writer
// or the ELF writer) and the writers of the compiler's list files, each an output filter over
// the module's tables writing to its file's stream. The compiler's factory lives above the
// writers (OgCompilerObjectWriters).
#pragma once

#include "compiler_core/output/generator/OgOutputFilter.h"

#include <iosfwd>
#include <map>
#include <memory>
#include <string>

class ListingHeaderStyle;
class OgAssemblerInterface;
class OgMessageHandler;
class OgModuleDescription;
class OgModuleFunctions;
class OgModuleFunctionsQuery;
class OgModuleLabels;
class OgModuleNames;
class OgNameHandler;
class OgSettingsConcrete;
class OgVariableLocationHistory;
struct OgCompilerListRequest;

// What an object writer reads of the module besides the calls it receives.
struct OgObjectWriterContext {
  const OgSettingsConcrete& settings;
  OgModuleLabels& labels;
  const OgModuleDescription& description;
  const std::map<std::string, std::string>& runtimeModel;
  // The module's tables once they are complete; null in a writer made on its own.
  const OgVariableLocationHistory* history = nullptr;
  const OgModuleFunctionsQuery* functions = nullptr;
  // The names the module's writers share; null where the writer numbers its own.
  OgModuleNames* names = nullptr;
};

// What a list file's writer reads besides the calls it receives: the request it answers (its
// kind and options), the module's tables and the header block it begins with.
struct OgListingContext {
  const OgCompilerListRequest& request;
  const OgSettingsConcrete& settings;
  const OgModuleLabels& labels;
  const OgModuleFunctions& functions;
  const ListingHeaderStyle& header;
  // The assembler file's: the module's runtime model, and the assembler that writes a name
  // in the form its instructions read back.
  const std::map<std::string, std::string>& runtimeModel;
  const OgAssemblerInterface* quoter = nullptr;
  // The compiler list's: the diagnostics to put beside their lines (may be null), and whether
  // the module ended without errors (only then are its code and tables listed).
  const OgMessageHandler* messages = nullptr;
  bool noErrors = true;
  // The assembler file's: the name handler of source-level names (may be null), and whether the
  // module is C++ (only then can it name what the assembler cannot).
  OgNameHandler* names = nullptr;
  bool cplusplus = false;
};

class OgObjectWriterFactory {
public:
  virtual ~OgObjectWriterFactory() = default;
  virtual std::unique_ptr<OgOutputFilter> MakeKobinWriter(const OgObjectWriterContext& context,
                                                          std::ostream& stream) const = 0;
  virtual std::unique_ptr<OgElfOutputFilter> MakeElfWriter(const OgObjectWriterContext& context,
                                                           std::ostream& stream) const = 0;
  // The assembler file of list kinds 0 (the full form) and 1 (the basic form).
  virtual std::unique_ptr<OgOutputFilter> MakeAssemblerListing(const OgListingContext& context,
                                                               std::ostream& stream) const = 0;
  // The compiler list file of list kinds 2 to 4.
  virtual std::unique_ptr<OgOutputFilter> MakeCompilerListing(const OgListingContext& context,
                                                              std::ostream& stream) const = 0;
  // The name tables a KOBIN module's writers share.
  virtual std::unique_ptr<OgModuleNames> MakeModuleNames(const OgSettingsConcrete& settings) const = 0;
};
