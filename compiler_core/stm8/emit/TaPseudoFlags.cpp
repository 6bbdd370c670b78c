// The expansion is straight-line code, so a flag any of its instructions sets is set.
#include "compiler_core/stm8/emit/TaPseudoFlags.h"

#include "compiler_core/lowlevel/EbkTransceiver.h"
#include "compiler_core/stm8/model/TaInstr.h"
#include "compiler_core/stm8/model/TaPseudoBase.h"
#include "compiler_core/stm8/model/TaReg.h"

#include <memory>

namespace {

// Expands an instruction into a sink that emits nothing and only notes flags. The answer therefore
// follows the registers and constant at hand. Instructions must arrive in execution order, since a
// flag counts as used only if nothing earlier set it.
class FlagRecorder final : public EbkTransceiver {
public:
  EbkCodeNode* EmitInstruction(EbkInstruction* instruction) override {
    const std::unique_ptr<TaInstr> owned(static_cast<TaInstr*>(instruction));
    if (owned->IsPseudo()) {
      // A nested pseudo instruction expands into this same recorder, so its parts count in their
      // place.
      owned->Pseudo()->Expand(*owned, *this);
      return nullptr;
    }
    SmallBitSet used(TaReg::kCount), defined(TaReg::kCount);
    if (!owned->UseDef(used, defined)) {
      TaReg::InsertElementary(used);
      TaReg::InsertElementary(defined);
    }
    TaReg::ReduceToLeaves(used);
    TaReg::ReduceToLeaves(defined);
    for (uint32_t flag = TaReg::kFlagC; flag <= TaReg::kFlagV; ++flag) {
      // Use is tested before this instruction's own definitions are added: a lone RLC uses C, but
      // one after SLL does not.
      if (used.Contains(flag) && !defined_.Contains(flag)) used_.Insert(flag);
      if (defined.Contains(flag)) defined_.Insert(flag);
    }
    return nullptr;
  }

  SmallBitSet used_{TaReg::kCount};
  SmallBitSet defined_{TaReg::kCount};
};

}  // namespace

void TaPseudoFlagsOfExpansion(const TaInstr& instruction, SmallBitSet& used, SmallBitSet& defined) {
  FlagRecorder recorder;
  instruction.Pseudo()->Expand(instruction, recorder);
  used.UnionWith(recorder.used_);
  defined.UnionWith(recorder.defined_);
}
