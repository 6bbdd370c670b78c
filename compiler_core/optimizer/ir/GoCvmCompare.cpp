// The structural order of trees. Each class first asks the other node for its own class; a
// node of another class orders by kind difference. Nodes without structure (dependent
// stores, phis, sync steps) order by creation, so no answer depends on addresses.
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoSwitchTable.h"
#include "compiler_core/optimizer/ir/GoTreeDepth.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeCompare.h"

#include <cstring>

namespace {

template <typename T>
int Sign(T a, T b) {
  return a < b ? -1 : b < a ? 1 : 0;
}

int CompareTrees(const GoCvm* a, const GoCvm* b) {
  GoDepthGuard guard("GoCvm::Compare");
  if (!a) return 0;
  if (!b) return 1;
  return a->Compare(b);
}

int32_t NumberOfBlock(const GoRootCvm* root) { return root ? root->BlockNumber() : -1; }

int CompareSymbols(PaSymbol* a, PaSymbol* b) {
  if (a == b) return 0;
  return PaSymbolLess()(a, b) ? -1 : 1;
}

}  // namespace

int32_t GoCvm::BlockNumber() const {
  GoBasicBlock* block = Block();
  return block ? block->Number() : -1;
}

int GoExprCvm::CompareTypes(const GoExprCvm* other) const {
  if (type_->IsSame(other->type_)) return 0;
  return PaTypeLess()(type_, other->type_) ? -1 : 1;
}

int GoConstCvm::Compare(const GoCvm* other) const {
  const GoConstCvm* o = other->AsConst();
  if (!o) return KindDifference(other);
  if (!Type()->IsSame(o->Type())) return CompareTypes(o);
  if (value_.IsRepresentationEqual(o->value_)) return 0;
  return value_.IsRepresentationLessThan(o->value_) ? -1 : 1;
}

int GoFuncAddrCvm::Compare(const GoCvm* other) const {
  const GoFuncAddrCvm* o = other->AsFuncAddr();
  if (!o) return KindDifference(other);
  if (function_ != o->function_) return CompareSymbols(function_, o->function_);
  return CompareTypes(o);
}

int GoVarAddrCvm::Compare(const GoCvm* other) const {
  const GoVarAddrCvm* o = other->AsVarAddr();
  if (!o) return KindDifference(other);
  const int64_t mine = variable_ ? variable_->CommonPart()->Serial() : 0;
  const int64_t theirs = o->variable_ ? o->variable_->CommonPart()->Serial() : 0;
  if (mine != theirs) return static_cast<int>(mine - theirs);
  return CompareTypes(o);
}

int GoBinaryExprCvm::CompareOperands(const GoBinaryExprCvm* o) const {
  if (int c = op1_ ? CompareTrees(op1_, o->op1_) : 0) return c;
  if (int c = op2_ ? CompareTrees(op2_, o->op2_) : 0) return c;
  return CompareTypes(o);
}

int GoBinaryExprCvm::Compare(const GoCvm* other) const {
  const GoBinaryExprCvm* o = other->AsBinaryExpr(Kind());
  if (!o) return KindDifference(other);
  return CompareOperands(o);
}

int GoCmpCvm::Compare(const GoCvm* other) const {
  const GoCmpCvm* o = other->AsCmp(Kind());
  if (!o) return KindDifference(other);
  if (reversed_ != o->reversed_) return reversed_ - o->reversed_;
  return CompareOperands(o);
}

int GoQMarkCvm::Compare(const GoCvm* other) const {
  const GoQMarkCvm* o = other->AsQMark();
  if (!o) return KindDifference(other);
  if (selector_ != o->selector_) return Sign(selector_, o->selector_);
  return CompareOperands(o);
}

int GoIndExprCvm::CompareAccess(const GoIndExprCvm* o) const {
  GoVar* mine = Variable();
  GoVar* theirs = o->Variable();
  if (mine && !theirs) return -1;
  if (!mine && theirs) return 1;
  if (mine && theirs) {
    if (mine != theirs) return Sign(mine->CommonPart()->Serial(), theirs->CommonPart()->Serial());
    if (HasOffset() != o->HasOffset()) return HasOffset() ? -1 : 1;
    if (HasOffset() && Offset() != o->Offset()) return Sign(Offset(), o->Offset());
  }
  return CompareOperands(o);
}

int GoIndExprCvm::Compare(const GoCvm* other) const {
  const GoIndExprCvm* o = other->AsIndExpr(Kind());
  if (!o) return KindDifference(other);
  return CompareAccess(o);
}

int GoIncDecCvm::Compare(const GoCvm* other) const {
  const GoIncDecCvm* o = other->AsIncDec(go_any_kind);
  if (!o) return KindDifference(other);
  if (step_ != o->step_) return Sign(step_, o->step_);
  return CompareAccess(o);
}

int GoBitCvm::Compare(const GoCvm* other) const {
  const GoBitCvm* o = other->AsBit(Kind());
  if (!o) return KindDifference(other);
  if (bitOffset_ != o->bitOffset_) return bitOffset_ - o->bitOffset_;
  if (AccessSize() != o->AccessSize()) return AccessSize() - o->AccessSize();
  return CompareAccess(o);
}

int GoDependentLoadCvm::Compare(const GoCvm* other) const {
  const GoDependentLoadCvm* o = other->AsDependentLoad(Kind());
  if (!o) return KindDifference(other);
  if (int c = CompareTrees(Op1(), o->Op1())) return c;
  return CompareTrees(Op2(), o->Op2());
}

int GoDependentStoreCvm::Compare(const GoCvm* other) const {
  const GoDependentStoreCvm* o = other->AsDependentStore(Kind());
  if (!o) return KindDifference(other);
  return Sign(CreationNumber(), o->CreationNumber());
}

int GoStmtExprCvm::Compare(const GoCvm* other) const {
  const GoStmtExprCvm* o = other->AsStmtExpr();
  if (!o) return KindDifference(other);
  if (int c = CompareTrees(statement_, o->statement_)) return c;
  return CompareTrees(value_, o->value_);
}

int GoVCallCvm::Compare(const GoCvm* other) const {
  const GoVCallCvm* o = other->AsVCall();
  if (!o) return KindDifference(other);
  if (vptrOffset_ != o->vptrOffset_) return Sign(vptrOffset_, o->vptrOffset_);
  if (vtableIndex_ != o->vtableIndex_) return Sign(vtableIndex_, o->vtableIndex_);
  return CompareAccess(o);
}

int GoICallCvm::Compare(const GoCvm* other) const {
  const GoICallCvm* o = other->AsICall();
  if (!o) return KindDifference(other);
  if (intrinsicNumber_ != o->intrinsicNumber_) return Sign(intrinsicNumber_, o->intrinsicNumber_);
  return CompareAccess(o);
}

int GoAsmCvm::Compare(const GoCvm* other) const {
  const GoAsmCvm* o = other->AsAsm();
  if (!o) return KindDifference(other);
  if (record_->isVolatile != o->record_->isVolatile) return Sign(record_->isVolatile, o->record_->isVolatile);
  if (record_->property != o->record_->property) return Sign(record_->property, o->record_->property);
  if (int c = record_->text.compare(o->record_->text)) return c < 0 ? -1 : 1;
  return CompareAccess(o);
}

int GoRootExprCvm::CompareExpressions(const GoRootExprCvm* o) const { return CompareTrees(expr_, o->expr_); }

int GoRootExprCvm::Compare(const GoCvm* other) const {
  const GoRootExprCvm* o = other->AsRootExpr(Kind());
  if (!o) return KindDifference(other);
  return CompareExpressions(o);
}

int GoPhiCvm::Compare(const GoCvm* other) const {
  const GoPhiCvm* o = other->AsPhi();
  if (!o) return KindDifference(other);
  return Sign(CreationNumber(), o->CreationNumber());
}

int GoJumpCvm::Compare(const GoCvm* other) const {
  const GoJumpCvm* o = other->AsJump(Kind());
  if (!o) return KindDifference(other);
  if (Target() == o->Target()) return CompareExpressions(o);
  return NumberOfBlock(Target()) - NumberOfBlock(o->Target());
}

int GoLabelCvm::Compare(const GoCvm* other) const {
  const GoLabelCvm* o = other->AsLabel();
  if (!o) return KindDifference(other);
  return BlockNumber() - o->BlockNumber();
}

int GoSwitchCvm::Compare(const GoCvm* other) const {
  const GoSwitchCvm* o = other->AsSwitch();
  if (!o) return KindDifference(other);
  if (o == this) return 0;
  if (int c = CompareExpressions(o)) return c;
  const GoSwitchTable& mine = *table_;
  const GoSwitchTable& theirs = *o->table_;
  if (mine.CaseCount() != theirs.CaseCount()) return Sign(mine.CaseCount(), theirs.CaseCount());
  if (int c = NumberOfBlock(mine.Target()) - NumberOfBlock(theirs.Target())) return c;
  const GoCaseLabel* a = mine.FirstCaseLabel();
  const GoCaseLabel* b = theirs.FirstCaseLabel();
  for (; a && b; a = mine.NextCaseLabel(a), b = theirs.NextCaseLabel(b))
    if (a->Value() != b->Value()) return a->Value() < b->Value() ? -1 : 1;
  a = mine.FirstCaseLabel();
  b = theirs.FirstCaseLabel();
  for (; a && b; a = mine.NextCaseLabel(a), b = theirs.NextCaseLabel(b))
    if (int c = NumberOfBlock(a->Target()) - NumberOfBlock(b->Target())) return c;
  return 0;
}

int GoExceptionSwitchCvm::Compare(const GoCvm* other) const {
  const GoExceptionSwitchCvm* o = other->AsExceptionSwitch();
  if (!o) return KindDifference(other);
  if (o == this) return 0;
  if (handlers_.size() != o->handlers_.size()) return Sign(handlers_.size(), o->handlers_.size());
  for (size_t i = 0; i < handlers_.size(); ++i) {
    const Handler& a = handlers_[i];
    const Handler& b = o->handlers_[i];
    if (a.catchSymbol && !b.catchSymbol) return 1;
    if (!a.catchSymbol && b.catchSymbol) return -1;
    if (int c = CompareSymbols(a.catchSymbol, b.catchSymbol)) return c;
    if (int c = NumberOfBlock(a.target->Target()) - NumberOfBlock(b.target->Target())) return c;
  }
  return 0;
}

int GoLeaveCvm::Compare(const GoCvm* other) const {
  const GoLeaveCvm* o = other->AsLeave(go_any_leave);
  if (!o) return KindDifference(other);
  if (leaveKind_ != o->leaveKind_) return Sign(leaveKind_, o->leaveKind_);
  if (exits_.size() != o->exits_.size()) return Sign(exits_.size(), o->exits_.size());
  for (auto a = exits_.begin(), b = o->exits_.begin(); a != exits_.end(); ++a, ++b) {
    if (a->first != b->first) return a->first - b->first;
    if (int c = NumberOfBlock(a->second->Target()) - NumberOfBlock(b->second->Target())) return c;
  }
  return 0;
}

int GoSyncCvm::Compare(const GoCvm* other) const {
  const GoSyncCvm* o = other->AsSync();
  if (!o) return KindDifference(other);
  const uint64_t mine = step_ ? step_->CreationNumber() : 0;
  const uint64_t theirs = o->step_ ? o->step_->CreationNumber() : 0;
  return Sign(mine, theirs);
}
