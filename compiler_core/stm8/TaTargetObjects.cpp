// The STM8 back end's parts and its ownership of its intrinsics, the optimizer's STM8 configuration and the
// switch-code generator prototypes.
#include "compiler_core/stm8/TaTargetObjects.h"

#include "compiler_core/codegen/BeCvmFactory.h"
#include "compiler_core/codegen/BeFunctions.h"
#include "compiler_core/codegen/CgSwitchGenerators.h"
#include "compiler_core/codegen/data/BeVariables.h"
#include "compiler_core/codegen/data/BeVariablesTargetDependent.h"
#include "compiler_core/stm8/intrinsics/TaIntrinsic.h"
#include "compiler_core/stm8/TBeVariablesTargetDependent.h"

// The tree factory is not built yet: asking the back end for it stops the compiler.
TBeBackend::TBeBackend(TaIntrinsic* intrinsics)
    : BeBackend(std::make_unique<BeFunctions>(),
                std::make_unique<BeVariables>(std::make_unique<TBeVariablesTargetDependent>()), nullptr),
      intrinsics_(intrinsics) {}

TBeBackend::~TBeBackend() = default;

namespace {

// The six ways of generating a switch: compare chains for 8/16-bit and for 32-bit values, a
// subtract-and-branch chain, value-lookup tables with 8-bit and 16-bit values, and an indexed
// table of addresses. The generators' estimates and code come with the target model.
class TaSwitchGenerator final : public TtSwitchGenerator {
 public:
  explicit TaSwitchGenerator(int kind) : kind_(kind) {}
  int Kind() const override { return kind_; }

 private:
  int kind_;
};

}  // namespace

void RegisterSwitchGenerators() {
  for (int kind = 1; kind <= 6; ++kind)
    CgSwitchGeneratorRegistry::Instance().Register(std::make_unique<TaSwitchGenerator>(kind));
}
