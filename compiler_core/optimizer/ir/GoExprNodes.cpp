// Construction and ownership of expression nodes and the answers of constant nodes.
#include "compiler_core/optimizer/ir/GoExprNodes.h"

#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoTreeDepth.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

GoExprCvm::GoExprCvm(int32_t kind, PaType* type) : GoCvm(kind), type_(type ? type : PaVoidTypeOf()) {}

void GoExprCvm::SetTypeField(PaType* type) { type_ = type ? type : PaVoidTypeOf(); }

void GoExprCvm::CopyCommonFields(const GoExprCvm& source, uint32_t attributes) {
  attributes_ = attributes;
  annotation_ = source.annotation_;
  mark_ = source.mark_;
}

GoExprCvm* GoExprCvm::Evaluate(GoMakerBase&) const { GoInternalError("GoExprCvm::Evaluate", "bad operator"); }

bool GoConstCvm::IsInteger() const { return const_cast<PaType*>(Type())->AsInteger() != nullptr; }

int64_t GoConstCvm::Value64() const {
  const uint64_t low = value_.ToValue(0);
  const uint64_t high = value_.ToValue(1);
  return static_cast<int64_t>(low | high << 32);
}

const GoConstCvm* GoConstCvm::AsConstValue(int64_t v) const {
  if (v == 0) return value_.IsZero() ? this : nullptr;
  return IsInteger() && Value64() == v ? this : nullptr;
}

GoBinaryExprCvm::GoBinaryExprCvm(int32_t kind, PaType* type, GoExprCvm* op1, GoExprCvm* op2)
    : GoExprCvm(kind, type), op1_(op1), op2_(op2) {
  if (op1_) op1_->AttachToParent(this);
  if (op2_) op2_->AttachToParent(this);
}

// Operands are detached before they go, so nothing that runs while they are deleted (a
// dependent store releasing its loads) reaches the node being destroyed.
void GoReleaseOperand(GoExprCvm* operand) {
  if (!operand) return;
  operand->parent_ = nullptr;
  GoDeleteTree(operand);
}

GoBinaryExprCvm::~GoBinaryExprCvm() {
  GoReleaseOperand(op1_);
  GoReleaseOperand(op2_);
}

GoStmtExprCvm::GoStmtExprCvm(PaType* type, GoRootCvm* statement, GoExprCvm* value)
    : GoExprCvm(go_stmt_expr, type), statement_(statement), value_(value) {
  if (value_) value_->AttachToParent(this);
}

GoStmtExprCvm::~GoStmtExprCvm() {
  GoReleaseOperand(value_);
  delete statement_;
}

void GoStmtExprCvm::PasteChild(GoExprCvm* child, int position, bool) {
  if (position != 1 || value_) GoInternalError("GoExprCvm::PasteChild", "Illegal argument");
  value_ = child;
}

int GoStmtExprCvm::CutChild(GoExprCvm* child) {
  if (!child || child != value_) GoInternalError("GoExprCvm::CutChild", "Inconsistent tree");
  value_ = nullptr;
  return 1;
}

void GoCmpCvm::ChangeCompareKind(int32_t kind) {
  if (kind < go_gt || kind > go_ne) GoInternalError("GoCmpCvm::ChangeCompareKind", "not a compare kind");
  SetKindField(kind);
}
