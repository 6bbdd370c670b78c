// The compiler's object writers.
#include "compiler_core/output/generator/OgObjectWriters.h"

#include "compiler_core/diag/FatalGeneralError.h"

namespace {

class CompilerObjectWriters final : public OgObjectWriterFactory {
public:
  std::unique_ptr<OgOutputFilter> MakeKobinWriter(const OgObjectWriterContext&, std::ostream&) const override {
    FatalGeneralError("OgKobinModule: not built yet");
  }
  std::unique_ptr<OgElfOutputFilter> MakeElfWriter(const OgObjectWriterContext&, std::ostream&) const override {
    FatalGeneralError("OgElfModule: not built yet");
  }
};

}  // namespace

const OgObjectWriterFactory& OgCompilerObjectWriters() {
  static const CompilerObjectWriters writers;
  return writers;
}
