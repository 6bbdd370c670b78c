// The generic answers of the plug-ins the graphs ask.
#include "compiler_core/lowlevel/EbkHandler.h"

#include "compiler_core/diag/MsConsole.h"

uint32_t EbkOptimizationHandler::ImpliedFlags(uint32_t flags) {
  if (flags & 0x88) flags |= 0x200;
  if (flags & 0x80) flags |= 0x100;
  return flags;
}

void EbkInstructionHandler::MakePadding(EbkGraph* graph, uint32_t bytes, EbkNode*) { CreatePadding(graph, bytes); }

void EbkInstructionHandler::CreatePadding(EbkGraph*, uint32_t) {
  MsConsole::Instance().InternalError("EbkInstructionHandler::CreatePadding", "Must define this");
}

EbkHandler::EbkHandler(EbkOptimizationHandler* optimization, EbkInstructionHandler* instructions)
    : optimization_(optimization), instructions_(instructions) {
  if (optimization_) optimization_->SetOwner(this);
  if (instructions_) instructions_->SetOwner(this);
}
