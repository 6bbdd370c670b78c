// The STM8 back end of a module: data generation over the STM8 segments, function generation
// through the STM8 code-generator interface, and the code generator's tree factory, assembled
// once per run by CreateBackEnd.
#pragma once

#include "compiler_core/codegen/BeBackend.h"

#include <memory>

class TaIntrinsic;

class TBeBackend final : public BeBackend {
 public:
  // Owns the intrinsics; the factory owns the code-generator interface.
  TBeBackend(std::unique_ptr<BeVariables> variables, std::unique_ptr<BeFunctions> functions,
             std::unique_ptr<BeCvmFactory> factory, TaIntrinsic* intrinsics);
  ~TBeBackend() override;
  const TaIntrinsic* Intrinsics() const { return intrinsics_.get(); }

 private:
  std::unique_ptr<TaIntrinsic> intrinsics_;
};

// The back end over the intrinsics, which it takes over.
TBeBackend* CreateBackEnd(TaIntrinsic* intrinsics);
