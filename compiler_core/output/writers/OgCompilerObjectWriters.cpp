// The compiler's object writers: the KOBIN writer and the ELF writer.
#include "compiler_core/output/writers/OgCompilerObjectWriters.h"

#include "compiler_core/output/elf/writer/OgElfModule.h"
#include "compiler_core/output/kobin/OgKobinModule.h"

namespace {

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
};

}  // namespace

const OgObjectWriterFactory& OgCompilerObjectWriters() {
  static const CompilerObjectWriters writers;
  return writers;
}
