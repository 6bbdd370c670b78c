// The compiler's writers: the KOBIN and ELF writers, and the writers of the assembler file and
// the compiler list file.
#include "compiler_core/output/writers/OgCompilerObjectWriters.h"

#include "compiler_core/output/elf/writer/OgElfModule.h"
#include "compiler_core/output/kobin/OgKobinModule.h"
#include "compiler_core/output/kobin/OgKobinModuleNames.h"
#include "compiler_core/output/listing/OgAssemblerListingFilter.h"
#include "compiler_core/output/listing/OgCompilerListingFilter.h"
#include "compiler_core/output/setup/OgOptionKinds.h"

namespace {

// The assembler file's directives and instructions begin in this column.
constexpr int kAssemblerFileDirectiveColumn = 8;

class CompilerObjectWriters final : public OgObjectWriterFactory {
public:
  std::unique_ptr<OgOutputFilter> MakeKobinWriter(const OgObjectWriterContext& context,
                                                  std::ostream& stream) const override {
    return std::make_unique<OgKobinModule>(context, stream);
  }
  std::unique_ptr<OgElfOutputFilter> MakeElfWriter(const OgObjectWriterContext& context,
                                                   std::ostream& stream) const override {
    return std::make_unique<OgElfModule>(context, stream);
  }
  std::unique_ptr<OgOutputFilter> MakeAssemblerListing(const OgListingContext& context,
                                                       std::ostream& stream) const override {
    const OgCompilerListRequest& request = context.request;
    return std::make_unique<OgAssemblerListingFilter>(request.kind == 0, request.combined, request.headerLines,
                                                      kAssemblerFileDirectiveColumn, &context.labels,
                                                      context.functions, context.quoter, context.settings,
                                                      context.runtimeModel, context.header, stream, context.names,
                                                      context.cplusplus);
  }
  std::unique_ptr<OgOutputFilter> MakeCompilerListing(const OgListingContext& context,
                                                      std::ostream& stream) const override {
    const OgCompilerListRequest& request = context.request;
    OgCompilerListingFilter::Options options;
    options.code = context.noErrors && request.combined;
    options.summary = context.noErrors;
    options.headerLines = request.headerLines;
    options.pure = request.kind == 3;
    options.sorted = request.kind == 4;
    return std::make_unique<OgCompilerListingFilter>(stream, context.header, options, context.messages,
                                                     context.labels, context.functions, context.settings);
  }
  std::unique_ptr<OgModuleNames> MakeModuleNames(const OgSettingsConcrete& settings) const override {
    return std::make_unique<OgKobinModuleNames>(settings);
  }
};

}  // namespace

const OgObjectWriterFactory& OgCompilerObjectWriters() {
  static const CompilerObjectWriters writers;
  return writers;
}
