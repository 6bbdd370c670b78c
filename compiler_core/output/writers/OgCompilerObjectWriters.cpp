// The compiler's object writers: the ELF writer, and the KOBIN writer once it exists.
#include "compiler_core/output/writers/OgCompilerObjectWriters.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/output/elf/writer/OgElfModule.h"

namespace {

class CompilerObjectWriters final : public OgObjectWriterFactory {
public:
  std::unique_ptr<OgOutputFilter> MakeKobinWriter(const OgObjectWriterContext&, std::ostream&) const override {
    FatalGeneralError("OgKobinModule: not built yet");
  }
  std::unique_ptr<OgElfOutputFilter> MakeElfWriter(const OgObjectWriterContext& context,
                                                   std::ostream& stream) const override {
    return std::make_unique<OgElfModule>(context, stream);
  }
};

}  // namespace

const OgObjectWriterFactory& OgCompilerObjectWriters() {
  static const CompilerObjectWriters writers;
  return writers;
}
