// Debug steps: the records of source statements and call sites that the optimizer IR carries
// for line tables, stepping and call information. Sync nodes of the IR point at statements,
// call nodes at call points; copies made when code is duplicated or inlined are in
// DiStepClones.h. Steps are never freed by this model: a block owns the statements added to
// it, every other step lives as long as the compilation.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>
#include <iosfwd>

class DiBlock;
class DiFunctionBlock;
class DiSourceStep;
class DiSourceOverlayGate;
class DiStatement;
class DiCallPoint;
class PaSymbol;
class PaType;

// Statement kinds; the numbers index the names the dump prints.
enum DiStatementKind : int32_t {
  di_undefined = 0, di_break, di_continue, di_do_while, di_for_init, di_for_cond, di_for_update,
  di_goto, di_if, di_return, di_switch, di_while, di_expression, di_imp_return, di_func_begin,
  di_assembly, di_block, di_compound, di_sub, di_inlined_call, di_continuation,
};

// Call-point kinds: Direct, Inline and Virtual name a function, Indirect and MemberIndirect
// the type of the pointer called through; only Return carries a created symbol.
enum DiCallPointKind : int32_t {
  di_call_undefined = 0, di_call_direct, di_call_indirect, di_call_inline, di_call_virtual,
  di_call_member_indirect, di_call_return,
};

const char* DiStatementKindName(int32_t kind);
const char* DiCallPointKindName(int32_t kind);

class DiStep {
public:
  DiStep() : creation_(++created_) {}
  DiStep(const DiStep&) = delete;
  DiStep& operator=(const DiStep&) = delete;
  virtual ~DiStep() = default;

  virtual const DiSourceStep* AsSourceStep() const { return nullptr; }
  virtual const DiSourceOverlayGate* AsSourceOverlayGate() const { return nullptr; }
  virtual bool IsSuppressed() const { return false; }
  virtual void Dump(std::ostream& stream, bool brief) const = 0;
  // Steps order by creation wherever an order must not depend on addresses.
  uint64_t CreationNumber() const { return creation_; }

private:
  uint64_t creation_;
  static inline uint64_t created_ = 0;
};

class DiSourceOverlayGate : public DiStep {
public:
  DiSourceOverlayGate(uint32_t gate, uint32_t overlay) : gate_(gate), overlay_(overlay) {}
  const DiSourceOverlayGate* AsSourceOverlayGate() const override { return this; }
  void Dump(std::ostream& stream, bool brief) const override;
  // One more than the creation number of the output label the gate leads to (0: none), and
  // the overlay on the other side of the gate.
  uint32_t Gate() const { return gate_; }
  uint32_t Overlay() const { return overlay_; }

private:
  uint32_t gate_;
  uint32_t overlay_;
};

class DiSourceStep : public DiStep {
public:
  const DiSourceStep* AsSourceStep() const override { return this; }
  virtual const DiStatement* AsStatement() const { return nullptr; }
  virtual const DiCallPoint* AsCallPoint() const { return nullptr; }
  virtual uint32_t RangeCount() const = 0;
  virtual DiSourceRange Range(uint32_t index) const = 0;
  virtual PaSymbol* CreatedSymbol() const { return nullptr; }

protected:
  // "(" ranges separated by "," ")", nothing without ranges.
  void DumpRanges(std::ostream& stream) const;
};

class DiStatement : public DiSourceStep {
public:
  explicit DiStatement(int32_t kind) : kind_(kind) {}
  const DiStatement* AsStatement() const override { return this; }
  void Dump(std::ostream& stream, bool brief) const override;

  virtual DiBlock* Block() const = 0;
  virtual void SetBlock(DiBlock* block) = 0;
  virtual const DiStatement* Substitute() const { return nullptr; }
  virtual const DiCallPoint* InlinedCallPoint() const { return nullptr; }
  virtual bool IsContinuation() const { return kind_ == di_continuation; }
  virtual uint32_t InlineInstance() const { return 0; }
  virtual const DiStatement* Prototype() const { return this; }

  int32_t Kind() const { return kind_; }
  // The smallest range covering every range of the statement that is not the null range.
  DiSourceRange SourceRange() const;

private:
  int32_t kind_;
};

class DiStatementInBlock : public DiStatement {
public:
  using DiStatement::DiStatement;
  DiBlock* Block() const override { return block_; }
  void SetBlock(DiBlock* block) override { block_ = block; }

private:
  DiBlock* block_ = nullptr;
};

class DiSingleRangeStatement : public DiStatementInBlock {
public:
  DiSingleRangeStatement(int32_t kind, const DiSourceRange& range) : DiStatementInBlock(kind), range_(range) {}
  uint32_t RangeCount() const override { return 1; }
  DiSourceRange Range(uint32_t index) const override;

private:
  DiSourceRange range_;
};

class DiSimpleStatement : public DiSingleRangeStatement {
public:
  using DiSingleRangeStatement::DiSingleRangeStatement;
  PaSymbol* CreatedSymbol() const override { return IsContinuation() ? nullptr : created_; }
  void SetCreatedSymbol(PaSymbol* symbol) { created_ = symbol; }

private:
  PaSymbol* created_ = nullptr;
};

class DiFuncBeginStatement : public DiSimpleStatement {
public:
  explicit DiFuncBeginStatement(const DiSourceRange& range) : DiSimpleStatement(di_func_begin, range) {}
  void Dump(std::ostream& stream, bool brief) const override;
  DiFunctionBlock* FunctionBlock() const { return functionBlock_; }
  void SetFunctionBlock(DiFunctionBlock* block) { functionBlock_ = block; }

private:
  DiFunctionBlock* functionBlock_ = nullptr;
};

class DiBlockStatement : public DiSimpleStatement {
public:
  explicit DiBlockStatement(const DiSourceRange& range) : DiSimpleStatement(di_block, range) {}
  virtual DiBlock* OpenedBlock() const { return openedBlock_; }
  void SetOpenedBlock(DiBlock* block) { openedBlock_ = block; }

private:
  DiBlock* openedBlock_ = nullptr;
};

// Statements that stand for others (combinations, copies, continuations) get their block
// from what they stand for and can never be given one.
class DiStatementNoSetBlock : public DiStatement {
public:
  using DiStatement::DiStatement;
  void SetBlock(DiBlock* block) override;
};

class DiCompoundStatement : public DiStatementNoSetBlock {
public:
  // The statement covering the code of both; a common substitute is not looked through.
  static DiCompoundStatement* MakeCompound(const DiStatement* a, const DiStatement* b);

  uint32_t RangeCount() const override { return second_->RangeCount() + firstCount_; }
  DiSourceRange Range(uint32_t index) const override;
  // The deepest block holding both parts, or none when they share none.
  DiBlock* Block() const override;
  const DiStatement* Substitute() const override { return first_->Substitute(); }
  uint32_t InlineInstance() const override { return first_->InlineInstance(); }
  const DiStatement* First() const { return first_; }
  const DiStatement* Second() const { return second_; }

private:
  DiCompoundStatement(const DiStatement* first, const DiStatement* second);

  const DiStatement* first_;
  const DiStatement* second_;
  uint32_t firstCount_;
};

class DiCallPoint : public DiSourceStep {
public:
  const DiCallPoint* AsCallPoint() const override { return this; }
  uint32_t RangeCount() const override { return 1; }
  DiSourceRange Range(uint32_t index) const override;
  void Dump(std::ostream& stream, bool brief) const override;

  virtual DiSourceRange CallRange() const = 0;
  virtual int32_t Kind() const = 0;
  virtual PaSymbol* Callee() const = 0;
  virtual PaType* CalleeType() const = 0;
  // The point where the call returns, creating the same symbol.
  virtual DiCallPoint* MakeReturnPoint() const = 0;
  virtual const DiStatement* Statement() const = 0;
  virtual void SetStatement(const DiStatement* statement) = 0;
  virtual uint32_t InlineInstance() const { return 0; }
  virtual const DiCallPoint* Prototype() const { return this; }
};

class DiCallPointBase : public DiCallPoint {
public:
  const DiStatement* Statement() const override { return statement_; }
  void SetStatement(const DiStatement* statement) override { statement_ = statement; }

private:
  const DiStatement* statement_ = nullptr;
};

class DiCallPointConcrete : public DiCallPointBase {
public:
  static DiCallPointConcrete* Create(const DiSourceRange& range, int32_t kind, PaSymbol* callee,
                                     PaSymbol* created = nullptr);
  static DiCallPointConcrete* Create(const DiSourceRange& range, int32_t kind, PaType* calleeType,
                                     PaSymbol* created = nullptr);

  DiSourceRange CallRange() const override { return range_; }
  int32_t Kind() const override { return kind_; }
  PaSymbol* Callee() const override;
  PaType* CalleeType() const override;
  DiCallPoint* MakeReturnPoint() const override;
  PaSymbol* CreatedSymbol() const override { return kind_ == di_call_return ? created_ : nullptr; }

private:
  DiCallPointConcrete(const DiSourceRange& range, int32_t kind, PaSymbol* callee, PaType* calleeType,
                      PaSymbol* created)
      : range_(range), kind_(kind), callee_(callee), calleeType_(calleeType), created_(created) {}

  DiSourceRange range_;
  int32_t kind_;
  PaSymbol* callee_;
  PaType* calleeType_;
  PaSymbol* created_;
};

inline const DiStatement* PrototypeStatement(const DiStatement* s) { return s->Prototype(); }
inline const DiCallPoint* PrototypeCallPoint(const DiCallPoint* c) { return c->Prototype(); }
// The instance of inlined code that holds a step; 0 outside inlined code.
uint32_t StepInlineInstance(const DiSourceStep* step);
bool IsInInlinedCode(const DiStatement* statement);
// The instance number of the inlined call that the statement's prototype stands for.
uint32_t InlinedCallInstanceNumber(const DiStatement* statement);
// The statement a continuation continues; any other statement itself.
const DiStatement* ResolveStatementContinuation(const DiStatement* statement);
