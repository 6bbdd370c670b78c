// The STM8 objects the target setup installs into the components: the back end, the target
// controls of the front end and the optimizer, and the switch-code generators. Their
// code-generation parts come with the target model; what the setup needs of them is here.
#pragma once

#include <memory>

#include "compiler_core/codegen/BeBackend.h"
#include "compiler_core/codegen/targetcontrol/BeTargetControl.h"
#include "compiler_core/optimizer/entry/GoSetupAccessor.h"
#include "compiler_core/optimizer/entry/GoTargetControl.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetControl.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/TBeTargetControl.h"
#include "compiler_core/stm8/TGoTargetControl.h"

class TaIntrinsic;

// The STM8 back end; it owns the intrinsic handler it was made with. Until the STM8 data and
// function parts exist it generates through the generic ones, which stop at the first variable
// or function that needs a segment.
class TBeBackend final : public BeBackend {
 public:
  explicit TBeBackend(TaIntrinsic* intrinsics);
  ~TBeBackend() override;
  const TaIntrinsic* Intrinsics() const { return intrinsics_.get(); }

 private:
  std::unique_ptr<TaIntrinsic> intrinsics_;
};

// Registers the six STM8 switch-code generators with the code generator's registry.
void RegisterSwitchGenerators();
