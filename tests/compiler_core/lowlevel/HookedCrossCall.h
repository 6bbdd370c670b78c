// T8's cross-call handler with the answers a target may give, for the tests of the clean-up:
// whether sizes matter when branches are threaded, and whether a call and the return after it
// may become a jump (one that writes and prints nothing).
#pragma once

#include "tests/compiler_core/lowlevel/ModuleFixture.h"

class MadeJump : public TestJump {
public:
  using TestJump::TestJump;
  EbkInstruction* Clone() const override { return new MadeJump(label_); }
  uint32_t ByteSize() const override { return 3; }
  uint32_t ShortestSpan() const override { return 3; }
  uint32_t LongestSpan() const override { return 3; }
};

class HookedCrossCall : public T8CrossCallHandler {
public:
  bool IgnoreThreadingSizes() override { return ignoreSizes; }
  // The call becomes a jump to the same place.
  bool MakeTailJumpInstruction(EbkCodeNode* call, EbkCodeNode*) override {
    if (!tailJumps) return false;
    call->SetInstruction(new MadeJump(call->Instruction()->Destination()));
    return true;
  }
  bool ignoreSizes = false;
  bool tailJumps = false;
};
