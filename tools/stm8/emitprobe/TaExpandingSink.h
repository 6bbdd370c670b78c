// A code sink that keeps real instructions only: a pseudo instruction it receives is expanded
// into it at once, so what it holds is the code a sequence finally stands for.
#pragma once

#include "compiler_core/lowlevel/EbkTransceiver.h"
#include "compiler_core/stm8/model/TaInstr.h"

#include <memory>
#include <vector>

class TaExpandingSink final : public EbkTransceiver {
public:
  EbkCodeNode* EmitInstruction(EbkInstruction* instruction) override;

  const std::vector<std::unique_ptr<TaInstr>>& Instructions() const { return instructions_; }

private:
  std::vector<std::unique_ptr<TaInstr>> instructions_;
};
