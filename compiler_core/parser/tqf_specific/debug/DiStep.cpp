// Statements and call points: their ranges, the covering source range, combined statements
// and the dump that the compiler's IR listings print.
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"
#include "compiler_core/parser/tqf_specific/debug/DiStepClones.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

// The order must follow DiStatementKind, since the kind is used directly as the index:
// di_inlined_call is 19 and must find "InlinedCall" there.
const char* const statementKindNames[] = {
    "Undefined", "Break", "Continue", "DoWhile", "ForInit", "ForCond", "ForUpdate",
    "Goto", "If", "Return", "Switch", "While", "Expression", "ImpReturn",
    "FuncBegin", "Assembly", "Block", "Compound", "Sub", "InlinedCall", "Continuation",
};
// Same rule for DiCallPointKind: the names stand at the positions of their enumerators, so
// di_call_return, 6, finds the last one.
const char* const callPointKindNames[] = {
    "Undefined", "Direct", "Indirect", "Inline", "Virtual", "MemberIndirect", "Return",
};

// N is deduced from the array, so the bound follows the table. A kind added to an enumerator list
// without its name ends in the fatal error rather than in a read past the end.
template <size_t N>
const char* NameIn(const char* const (&names)[N], int32_t kind) {
  if (kind < 0 || static_cast<size_t>(kind) >= N) FatalGeneralErrorF("DiStep: kind %d has no name", kind);
  return names[kind];
}

// The block chain of a statement from the outermost block in; empty without a block.
std::vector<DiBlock*> OutermostFirstChain(const DiStatement* statement) {
  std::vector<DiBlock*> chain;
  DiBlock* block = statement->Block();
  if (!block) return chain;
  // Only inner blocks have a parent to climb to, so the walk ends at the first block that is not
  // one. An inner block must have a parent, because the next turn calls through it.
  while (DiInnerBlock* inner = block->AsInnerBlock()) {
    chain.push_back(inner);
    block = inner->Parent();
  }
  chain.push_back(block);
  // The walk collected the innermost block first; callers compare chains from the root, so the
  // order is turned around.
  std::reverse(chain.begin(), chain.end());
  return chain;
}

}  // namespace

const char* DiStatementKindName(int32_t kind) { return NameIn(statementKindNames, kind); }
const char* DiCallPointKindName(int32_t kind) { return NameIn(callPointKindNames, kind); }

void DiSourceOverlayGate::Dump(std::ostream& stream, bool) const {
  stream << "Source overlay gate " << gate_ << " o" << overlay_;
}

void DiSourceStep::DumpRanges(std::ostream& stream) const {
  const uint32_t count = RangeCount();
  // Leaving here keeps an empty "()" out of the dump.
  if (count == 0) return;
  stream << '(';
  for (uint32_t i = 0; i < count; ++i) {
    if (i) stream << ',';
    Range(i).Print(stream);
  }
  stream << ')';
}

void DiStatement::Dump(std::ostream& stream, bool brief) const {
  stream << DiStatementKindName(kind_) << " stmt ";
  DumpRanges(stream);
  // The created symbol is looked up even for a brief dump, but its name is printed only in a full
  // one.
  if (PaSymbol* created = CreatedSymbol(); created && !brief) stream << " (Created: " << created->UniqueName() << ")";
}

DiSourceRange DiStatement::SourceRange() const {
  const uint32_t count = RangeCount();
  if (count == 0) return DiSourceRange();
  // The starting minimum orders after every real position, so the first real start wins.
  DiSourcePosition minimum(DiSourcePosition::kEndLine, 0, nullptr);
  DiSourcePosition maximum = DiSourcePosition::None();
  for (uint32_t i = 0; i < count; ++i) {
    const DiSourceRange range = Range(i);
    // A null range has no real position; let in, its start could replace the minimum and pull the
    // result away from the source.
    if (range == DiSourceRange()) continue;
    if (Less(range.Start(), minimum)) minimum = range.Start();
    if (Less(maximum, range.End())) maximum = range.End();
  }
  // The minimum is still the starting value when no range gave a real start, and must not leak out
  // as a position.
  if (minimum.IsEnd()) minimum = DiSourcePosition::None();
  return DiSourceRange(minimum, maximum);
}

DiSourceRange DiSingleRangeStatement::Range(uint32_t index) const {
  // There is one range, so any index but 0 is a caller's error and ends the compilation.
  if (index != 0) FatalGeneralError("DiSingleRangeStatement: range index out of range");
  return range_;
}

void DiFuncBeginStatement::Dump(std::ostream& stream, bool) const {
  stream << "FuncBegin ";
  // Both the block and its symbol may be unset, in which case the name is left out and the ranges
  // still follow.
  if (functionBlock_ && functionBlock_->FunctionSymbol()) stream << functionBlock_->FunctionSymbol()->UniqueName();
  stream << ' ';
  DumpRanges(stream);
}

// Derived classes compute Block() from the statements or call they refer to, so there is no field
// a block could be stored in.
void DiStatementNoSetBlock::SetBlock(DiBlock*) { FatalGeneralError("Illegal SetBlock()"); }

// The count of the first part is taken once and splits the index space in Range(), so that part
// must not gain or lose ranges afterwards.
DiCompoundStatement::DiCompoundStatement(const DiStatement* first, const DiStatement* second)
    : DiStatementNoSetBlock(di_compound), first_(first), second_(second), firstCount_(first->RangeCount()) {}

DiCompoundStatement* DiCompoundStatement::MakeCompound(const DiStatement* a, const DiStatement* b) {
  const DiStatement* sa = a->Substitute();
  const DiStatement* sb = b->Substitute();
  // When both parts have the same substitute, replacing them would join a statement with itself,
  // so the originals are kept. Otherwise each part is replaced on its own: if only a has a
  // substitute S, the result joins S and b.
  if (!(sa && sa == sb)) {
    if (sa) a = sa;
    if (sb) b = sb;
  }
  return new DiCompoundStatement(a, b);
}

// Indices run through the first part and then the second: with two ranges in the first, index 3
// asks the second for its range 1, and the second part checks its own bound.
DiSourceRange DiCompoundStatement::Range(uint32_t index) const {
  if (index < firstCount_) return first_->Range(index);
  return second_->Range(index - firstCount_);
}

DiBlock* DiCompoundStatement::Block() const {
  const std::vector<DiBlock*> first = OutermostFirstChain(first_);
  const std::vector<DiBlock*> second = OutermostFirstChain(second_);
  DiBlock* common = nullptr;
  // The chains agree from the root down to where they part: F, A, B against F, A, C leaves A. An
  // empty chain, from a part without a block, or different roots leave null.
  for (size_t i = 0; i < first.size() && i < second.size() && first[i] == second[i]; ++i) common = first[i];
  return common;
}

DiSourceRange DiCallPoint::Range(uint32_t index) const {
  if (index != 0) FatalGeneralError("DiCallPoint: range index out of range");
  return CallRange();
}

void DiCallPoint::Dump(std::ostream& stream, bool brief) const {
  stream << DiCallPointKindName(Kind()) << " call ";
  // Callee() is null for kinds that do not name a function, so an indirect call prints only its
  // kind and ranges.
  if (PaSymbol* callee = Callee()) stream << "to " << callee->UniqueName() << ' ';
  DumpRanges(stream);
  if (PaSymbol* created = CreatedSymbol(); created && !brief) stream << " (Creates: " << created->UniqueName() << ")";
}

// The two overloads differ only in the third parameter's pointer type, so a plain nullptr there is
// ambiguous and needs a cast.
DiCallPointConcrete* DiCallPointConcrete::Create(const DiSourceRange& range, int32_t kind, PaSymbol* callee,
                                                 PaSymbol* created) {
  return new DiCallPointConcrete(range, kind, callee, nullptr, created);
}

DiCallPointConcrete* DiCallPointConcrete::Create(const DiSourceRange& range, int32_t kind, PaType* calleeType,
                                                 PaSymbol* created) {
  return new DiCallPointConcrete(range, kind, nullptr, calleeType, created);
}

// The kind decides whether the stored symbol is visible; for a kind that names no function the
// answer is null whatever was stored.
PaSymbol* DiCallPointConcrete::Callee() const {
  const bool namesFunction = kind_ == di_call_direct || kind_ == di_call_inline || kind_ == di_call_virtual;
  return namesFunction ? callee_ : nullptr;
}

PaType* DiCallPointConcrete::CalleeType() const {
  return kind_ == di_call_indirect || kind_ == di_call_member_indirect ? calleeType_ : nullptr;
}

DiCallPoint* DiCallPointConcrete::MakeReturnPoint() const {
  // This passes the field and not CreatedSymbol(), which answers null for every kind but Return;
  // the symbol becomes visible on the new point.
  DiCallPointConcrete* point = new DiCallPointConcrete(range_, di_call_return, nullptr, nullptr, created_);
  // The statement is copied as it is now, so it has to be set on the call before the return point
  // is made.
  point->SetStatement(Statement());
  return point;
}

// The step must be a statement or a call point, because a step that is neither would be called
// through null.
uint32_t StepInlineInstance(const DiSourceStep* step) {
  if (const DiStatement* statement = step->AsStatement()) return statement->InlineInstance();
  return step->AsCallPoint()->InlineInstance();
}

bool IsInInlinedCode(const DiStatement* statement) { return statement && statement->InlineInstance() != 0; }

uint32_t InlinedCallInstanceNumber(const DiStatement* statement) {
  // Going through the prototype makes this work for copies too: an inline clone of an inlined call
  // leads back to the statement that holds the number.
  const auto* inlined = dynamic_cast<const DiInlinedCallStatement*>(statement->Prototype());
  if (!inlined) FatalGeneralError("InlinedCallInstanceNumber called on other statement");
  return inlined->InstanceNumber();
}

const DiStatement* ResolveStatementContinuation(const DiStatement* statement) {
  // One level is enough for continuations built by MakeContinuation, which resolves its argument
  // before wrapping it.
  if (const auto* continuation = dynamic_cast<const DiStatementContinuation*>(statement)) return continuation->Continued();
  return statement;
}
