// The STM8 intrinsic functions: calls that become inline code instead of calls. The table
// declares each one's number, name and signature to the target's intrinsic handler; the
// number identifies it to the optimizer and the code generator, which expand it.
#pragma once

#include "compiler_core/stm8/intrinsics/TtIntrinsicHandler.h"

class TaIntrinsic final : public TtIntrinsicHandler {
public:
  // Registers the thirteen STM8 intrinsics.
  TaIntrinsic();
};
