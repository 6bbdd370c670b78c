// Construction of the inline mapper and the cached mapping of steps.
#include "compiler_core/parser/tqf_specific/debug/DiInlineMapper.h"

#include "compiler_core/parser/tqf_specific/debug/DiStepClones.h"

DiInlineMapper* DiInlineMapper::ForCall(const DiCallPoint* call, uint32_t instanceBase, PaSymbol* function) {
  const bool ownCall = call && call->Prototype()->Callee() && call->Prototype()->Callee() != function;
  DiInlineMapper* mapper = new DiInlineMapper(ownCall ? call : nullptr, instanceBase, 0);
  if (call && call->Statement()) {
    const DiCallPoint* mapped = mapper->Map(call, function)->AsCallPoint();
    mapper->inlinedCall_ = new DiInlinedCallStatement(mapped, instanceBase, mapper->call_ != nullptr);
    mapper->continuation_ = MakeContinuation(call->Statement(), mapper->call_ != nullptr);
  }
  if (call) mapper->Wrap(call->InlineInstance());
  return mapper;
}

DiInlineMapper* DiInlineMapper::ForInlinedCall(const DiStatement* statement, uint32_t instanceOffset) {
  DiInlineMapper* mapper = new DiInlineMapper(nullptr, instanceOffset, 1);
  const DiCallPoint* inlined = statement->InlinedCallPoint();
  mapper->inlinedCall_ =
      new DiInlinedCallStatement(inlined, instanceOffset + InlinedCallInstanceNumber(statement), false);
  mapper->continuation_ = MakeContinuation(inlined->Statement(), false);
  mapper->Wrap(statement->InlineInstance());
  return mapper;
}

void DiInlineMapper::Wrap(uint32_t instance) {
  if (instance == 0) return;
  if (inlinedCall_) inlinedCall_ = new DiStatementInlineClone(inlinedCall_, false, instance);
  if (continuation_) continuation_ = new DiStatementInlineClone(continuation_, false, instance);
}

const DiSourceStep* DiInlineMapper::Map(const DiSourceStep* step, PaSymbol* callee) {
  auto [slot, fresh] = cache_.try_emplace({step, callee}, nullptr);
  if (fresh) slot->second = InlineCloneStep(step, instanceBase_, call_, continuation_, mode_, callee);
  return slot->second;
}
