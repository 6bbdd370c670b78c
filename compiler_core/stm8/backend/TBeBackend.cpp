// The parts of the STM8 back end, made in the order the back end builds on them.
#include "compiler_core/stm8/backend/TBeBackend.h"

#include "compiler_core/codegen/data/BeVariables.h"
#include "compiler_core/codegen/forest/CgCvmFactory.h"
#include "compiler_core/stm8/backend/TBeFunctions.h"
#include "compiler_core/stm8/backend/TBeVariablesTargetDependent.h"
#include "compiler_core/stm8/cgen/TCgInterface.h"
#include "compiler_core/stm8/intrinsics/TaIntrinsic.h"

TBeBackend::TBeBackend(std::unique_ptr<BeVariables> variables, std::unique_ptr<BeFunctions> functions,
                       std::unique_ptr<BeCvmFactory> factory, TaIntrinsic* intrinsics)
    : BeBackend(std::move(functions), std::move(variables), std::move(factory)), intrinsics_(intrinsics) {}

TBeBackend::~TBeBackend() = default;

TBeBackend* CreateBackEnd(TaIntrinsic* intrinsics) {
  auto variables = std::make_unique<BeVariables>(std::make_unique<TBeVariablesTargetDependent>());
  auto* interface = new TCgInterface(intrinsics);
  auto functions = std::make_unique<TBeFunctions>(*interface, intrinsics);
  // A call node keeps no attribute word of its callee.
  auto factory = std::make_unique<CgCvmFactory>(interface, 0);
  return new TBeBackend(std::move(variables), std::move(functions), std::move(factory), intrinsics);
}
