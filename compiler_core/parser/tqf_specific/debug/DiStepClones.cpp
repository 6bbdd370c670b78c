// Copies of debug steps for duplicated and inlined code.
#include "compiler_core/parser/tqf_specific/debug/DiStepClones.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"

#include <ostream>

namespace {

// Shared by the dumps of the copies, each of which appends its own flag after the text of what it
// stands for.
void DumpSuppressed(std::ostream& stream, bool suppressed) {
  if (suppressed) stream << " (suppress)";
}

}  // namespace

void DiInlinedCallStatement::Dump(std::ostream& stream, bool brief) const {
  DiStatement::Dump(stream, brief);
  DumpSuppressed(stream, suppress_);
}

DiBlock* DiInlinedCallStatement::Block() const {
  // The call point may not have been given a statement, and then there is no block either.
  const DiStatement* statement = callPoint_->Statement();
  return statement ? statement->Block() : nullptr;
}

void DiStatementClone::Dump(std::ostream& stream, bool brief) const {
  prototype_->Dump(stream, brief);
  DumpSuppressed(stream, suppress_);
}

void DiStatementContinuation::Dump(std::ostream& stream, bool brief) const {
  stream << "Continuation of ";
  // The text of the continued statement includes any suppress mark of its own, so the mark added
  // below belongs to the continuation alone.
  continued_->Dump(stream, brief);
  DumpSuppressed(stream, suppress_);
}

// A clone keeps no statement of its own and reads its prototype's; setting one here would have to
// change the original call.
void DiCallPointClone::SetStatement(const DiStatement*) {
  FatalGeneralError("Cannot set statement on call point clones. ");
}

DiCallPoint* DiCallPointInlineClone::MakeReturnPoint() const {
  // The prototype makes the return point, which is then placed in this clone's instance. No callee
  // is passed on because a return point names none.
  return new DiCallPointInlineClone(prototype_->MakeReturnPoint(), InlineInstance(), nullptr);
}

DiCallPoint* DiInnerCallPointInlineClone::MakeReturnPoint() const {
  // The return point comes from the outer call, in line with the range and statement this clone
  // reports.
  return new DiCallPointInlineClone(outer_->MakeReturnPoint(), InlineInstance(), nullptr);
}

const DiStatement* MakeContinuation(const DiStatement* statement, bool suppress) {
  return new DiStatementContinuation(ResolveStatementContinuation(statement), suppress);
}

const DiStatement* CloneStatement(const DiStatement* statement) {
  // The instance has to be read from the step itself, since the prototype taken next no longer
  // knows which inlined copy the step was in.
  const uint32_t instance = statement->InlineInstance();
  const DiStatement* prototype = statement->Prototype();
  if (instance != 0) return new DiStatementInlineClone(prototype, false, instance);
  return new DiStatementClone(prototype, false);
}

const DiCallPoint* CloneCallPoint(const DiCallPoint* callPoint) {
  const uint32_t instance = callPoint->InlineInstance();
  const DiCallPoint* prototype = callPoint->Prototype();
  // The callee is asked of the clone, not of the prototype, so that an override given when the
  // call was inlined survives another copy.
  if (instance != 0) return new DiCallPointInlineClone(prototype, instance, callPoint->Callee());
  return new DiCallPointClone(prototype);
}

const DiSourceStep* CloneStep(const DiSourceStep* step) {
  if (const DiStatement* statement = step->AsStatement()) return CloneStatement(statement);
  return CloneCallPoint(step->AsCallPoint());
}

namespace {

const DiStatement* InlineCloneStatement(const DiStatement* step, uint32_t base, const DiCallPoint* call,
                                        const DiStatement* continuation, uint8_t mode) {
  const DiStatement* prototype = step->Prototype();
  const bool outsideInlinedCode = step->InlineInstance() == 0;
  bool extra = call && outsideInlinedCode;
  const DiStatement* standIn = nullptr;
  // Continuations must be tested first: the prototype of a continuation of an inlined call is the
  // inlined call statement, which would pass the next test.
  if (step->IsContinuation()) {
    if (call && outsideInlinedCode) {
      // The body's own continuation becomes one of the caller's statement, in the instance that
      // holds the call. A non-null call therefore needs a non-null continuation.
      standIn = MakeContinuation(continuation, false);
      base = StepInlineInstance(call);
      extra = false;
    } else {
      standIn = MakeContinuation(prototype, false);
    }
  } else if (const DiCallPoint* inlined = prototype->InlinedCallPoint()) {
    // Instance numbers are shifted by the base: with base 10, an inlined call numbered 2 becomes
    // 12, and a statement of instance 3 ends up in instance 13.
    const uint32_t instance = base + InlinedCallInstanceNumber(prototype);
    // An inlined call of the same function as the outer call is represented by the outer call
    // itself, and is placed where that call stands.
    if (call && call->Callee() == inlined->Callee()) {
      standIn = new DiInlinedCallStatement(call, instance, false);
      base = StepInlineInstance(call);
      extra = false;
    } else {
      standIn = new DiInlinedCallStatement(inlined, instance, false);
    }
  }
  if (standIn) {
    if (mode && outsideInlinedCode) return standIn;
    prototype = standIn;
  }
  return new DiStatementInlineClone(prototype, step->IsSuppressed() || extra, base + step->InlineInstance());
}

const DiCallPoint* InlineCloneCallPoint(const DiCallPoint* step, uint32_t base, const DiCallPoint* call,
                                        PaSymbol* callee) {
  // A call in the body itself back to the inlined function takes the outer call's instance,
  // without the base, because it reports the outer call's position.
  if (call && step->Callee() == call->Callee() && step->InlineInstance() == 0)
    return new DiInnerCallPointInlineClone(step->Prototype(), call->InlineInstance(), call);
  return new DiCallPointInlineClone(step->Prototype(), base + step->InlineInstance(), callee);
}

}  // namespace

const DiSourceStep* InlineCloneStep(const DiSourceStep* step, uint32_t instanceBase, const DiCallPoint* call,
                                    const DiStatement* continuation, uint8_t mode, PaSymbol* callee) {
  if (const DiStatement* statement = step->AsStatement())
    return InlineCloneStatement(statement, instanceBase, call, continuation, mode);
  return InlineCloneCallPoint(step->AsCallPoint(), instanceBase, call, callee);
}
