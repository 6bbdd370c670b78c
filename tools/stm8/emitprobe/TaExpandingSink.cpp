// Expansion until no pseudo instruction is left.
#include "tools/stm8/emitprobe/TaExpandingSink.h"

#include "compiler_core/stm8/emit/TaPseudo.h"

EbkCodeNode* TaExpandingSink::EmitInstruction(EbkInstruction* instruction) {
  std::unique_ptr<TaInstr> owned(static_cast<TaInstr*>(instruction));
  if (!TaPseudo::ExpandPseudo(*owned, *this, ~0u)) instructions_.push_back(std::move(owned));
  return nullptr;
}
