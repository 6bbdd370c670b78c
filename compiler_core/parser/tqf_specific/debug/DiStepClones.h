// Steps that stand for copies: statements and call points of duplicated or inlined code, the
// continuation that marks code of a statement placed elsewhere, and the statement that
// stands for an inlined call. Each forwards what it does not change to what it copies, so a
// copy of a copy is always made from the first prototype.
#pragma once

#include "compiler_core/parser/tqf_specific/debug/DiStep.h"

// Takes its ranges and block from the call point, which must not be null. The instance number it
// holds is that of the inlined body, not of the code the statement stands in: InlineInstance()
// stays 0 unless an inline clone wraps it.
class DiInlinedCallStatement : public DiStatementNoSetBlock {
public:
  DiInlinedCallStatement(const DiCallPoint* callPoint, uint32_t instance, bool suppress)
      : DiStatementNoSetBlock(di_inlined_call), callPoint_(callPoint), instance_(instance), suppress_(suppress) {}
  // The flag belongs to this object and is fixed when it is built; changing it takes a new
  // statement.
  bool IsSuppressed() const override { return suppress_; }
  void Dump(std::ostream& stream, bool brief) const override;
  uint32_t RangeCount() const override { return callPoint_->RangeCount(); }
  DiSourceRange Range(uint32_t index) const override { return callPoint_->Range(index); }
  DiBlock* Block() const override;
  // A non-null answer is how the cloning code recognizes an inlined call, also through clones,
  // which forward the question.
  const DiCallPoint* InlinedCallPoint() const override { return callPoint_; }
  uint32_t InstanceNumber() const { return instance_; }

private:
  const DiCallPoint* callPoint_;
  uint32_t instance_;
  bool suppress_;
};

// Holds only the flag and a pointer and asks the prototype for the rest at each call, so the
// prototype must outlive it and later changes to its block show through.
class DiStatementClone : public DiStatementNoSetBlock {
public:
  // Kind() is not virtual, so the kind is copied into the base here. A clone of a continuation
  // thus also answers IsContinuation() with true.
  DiStatementClone(const DiStatement* prototype, bool suppress)
      : DiStatementNoSetBlock(prototype->Kind()), prototype_(prototype), suppress_(suppress) {}
  // The prototype's flag is not consulted: a plain copy of a suppressed statement counts as not
  // suppressed unless the maker passes the flag on.
  bool IsSuppressed() const override { return suppress_; }
  void Dump(std::ostream& stream, bool brief) const override;
  uint32_t RangeCount() const override { return prototype_->RangeCount(); }
  DiSourceRange Range(uint32_t index) const override { return prototype_->Range(index); }
  DiBlock* Block() const override { return prototype_->Block(); }
  const DiStatement* Substitute() const override { return prototype_->Substitute(); }
  const DiCallPoint* InlinedCallPoint() const override { return prototype_->InlinedCallPoint(); }
  uint32_t InlineInstance() const override { return prototype_->InlineInstance(); }
  // Asking the prototype for its own prototype follows a chain of clones down to the statement
  // that names itself.
  const DiStatement* Prototype() const override { return prototype_->Prototype(); }

private:
  const DiStatement* prototype_;
  bool suppress_;
};

// Replaces the instance and forwards the rest. Around an inlined call numbered 12, a clone with
// instance 5 says that the call stands in instance 5, while InlinedCallInstanceNumber() still
// finds 12.
class DiStatementInlineClone : public DiStatementClone {
public:
  DiStatementInlineClone(const DiStatement* prototype, bool suppress, uint32_t instance)
      : DiStatementClone(prototype, suppress), instance_(instance) {}
  // This hides the instance of the prototype instead of adding to it; the maker has to pass the
  // final number, base included.
  uint32_t InlineInstance() const override { return instance_; }

private:
  uint32_t instance_;
};

// Has the ranges, block and instance of the statement it continues but its own kind, which tells
// the two apart. It does not forward InlinedCallPoint(), so a continuation of an inlined call is
// not taken for the call itself.
class DiStatementContinuation : public DiStatementNoSetBlock {
public:
  DiStatementContinuation(const DiStatement* continued, bool suppress)
      : DiStatementNoSetBlock(di_continuation), continued_(continued), suppress_(suppress) {}
  bool IsSuppressed() const override { return suppress_; }
  void Dump(std::ostream& stream, bool brief) const override;
  uint32_t RangeCount() const override { return continued_->RangeCount(); }
  DiSourceRange Range(uint32_t index) const override { return continued_->Range(index); }
  DiBlock* Block() const override { return continued_->Block(); }
  const DiStatement* Substitute() const override { return continued_->Substitute(); }
  uint32_t InlineInstance() const override { return continued_->InlineInstance(); }
  // Skips the continuation and yields the statement behind it, so code that must keep the
  // continuation has to test IsContinuation() before it uses the prototype.
  const DiStatement* Prototype() const override { return continued_->Prototype(); }
  // The statement as it was passed in, clones included, unlike Prototype().
  const DiStatement* Continued() const { return continued_; }

private:
  const DiStatement* continued_;
  bool suppress_;
};

// Derives from DiCallPoint directly and not from DiCallPointBase, because it has no statement
// field: the call's statement is always the prototype's current one.
class DiCallPointClone : public DiCallPoint {
public:
  explicit DiCallPointClone(const DiCallPoint* prototype) : prototype_(prototype) {}
  PaSymbol* CreatedSymbol() const override { return prototype_->CreatedSymbol(); }
  DiSourceRange CallRange() const override { return prototype_->CallRange(); }
  int32_t Kind() const override { return prototype_->Kind(); }
  PaSymbol* Callee() const override { return prototype_->Callee(); }
  PaType* CalleeType() const override { return prototype_->CalleeType(); }
  // Nothing distinguishes a plain copy's return point, so the prototype's is used without a
  // wrapper; the inline clones override this to keep their instance.
  DiCallPoint* MakeReturnPoint() const override { return prototype_->MakeReturnPoint(); }
  const DiStatement* Statement() const override { return prototype_->Statement(); }
  void SetStatement(const DiStatement* statement) override;
  uint32_t InlineInstance() const override { return prototype_->InlineInstance(); }
  const DiCallPoint* Prototype() const override { return prototype_->Prototype(); }

protected:
  const DiCallPoint* prototype_;
};

// Places a call in an instance of inlined code and may name another callee than the prototype
// does.
class DiCallPointInlineClone : public DiCallPointClone {
public:
  DiCallPointInlineClone(const DiCallPoint* prototype, uint32_t instance, PaSymbol* calleeOverride)
      : DiCallPointClone(prototype), instance_(instance), calleeOverride_(calleeOverride) {}
  // A null override means no replacement, so this class cannot be used to hide a callee.
  PaSymbol* Callee() const override { return calleeOverride_ ? calleeOverride_ : prototype_->Callee(); }
  uint32_t InlineInstance() const override { return instance_; }
  DiCallPoint* MakeReturnPoint() const override;

private:
  uint32_t instance_;
  PaSymbol* calleeOverride_;
};

// A call inside an inlined body back to the inlined function: it reports the outer call.
class DiInnerCallPointInlineClone : public DiCallPointInlineClone {
public:
  // The override is left null, so callee and kind still come from the inner call, while range,
  // statement and prototype come from the outer one.
  DiInnerCallPointInlineClone(const DiCallPoint* prototype, uint32_t instance, const DiCallPoint* outer)
      : DiCallPointInlineClone(prototype, instance, nullptr), outer_(outer) {}
  DiSourceRange CallRange() const override { return outer_->CallRange(); }
  const DiStatement* Statement() const override { return outer_->Statement(); }
  // Copies made from this clone start from the outer call, so they keep reporting its position.
  const DiCallPoint* Prototype() const override { return outer_; }
  DiCallPoint* MakeReturnPoint() const override;

private:
  const DiCallPoint* outer_;
};

// A continuation of a continuation is made to continue the original statement, so continuations do
// not nest.
const DiStatement* MakeContinuation(const DiStatement* statement, bool suppress = false);
// The copy of a step for duplicated code (no inlining involved).
const DiSourceStep* CloneStep(const DiSourceStep* step);
// The copy is a new object that starts unsuppressed, in the same instance of inlined code as its
// source.
const DiStatement* CloneStatement(const DiStatement* statement);
// The copy keeps the source's instance; outside inlined code it is a plain clone.
const DiCallPoint* CloneCallPoint(const DiCallPoint* callPoint);
// The copy of a step of a body inlined at `call` (may be null); `mode` 1 copies an inlined
// call again.
const DiSourceStep* InlineCloneStep(const DiSourceStep* step, uint32_t instanceBase, const DiCallPoint* call,
                                    const DiStatement* continuation, uint8_t mode, PaSymbol* callee);
