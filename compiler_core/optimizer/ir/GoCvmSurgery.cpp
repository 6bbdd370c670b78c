// Tree surgery: attaching, cutting, pasting, replacing and swapping expression trees, and the
// parent walks (enclosing root, post-order successor, no-op skipping) built on the links.
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoRepresentation.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

void GoCvm::PasteChild(GoExprCvm*, int, bool) {}

int GoCvm::CutChild(GoExprCvm*) { return 0; }

GoRootCvm* GoCvm::RootCvm() { GoInternalError("GoCvm::RootCvm", "Not a root CVM"); }

GoBasicBlock* GoCvm::Block() const {
  const GoRootCvm* root = RootOfOrNull();
  return root ? root->Block() : nullptr;
}

void GoCvm::AttachToParent(GoCvm* parent) {
  if (IsInserted()) GoInternalError("GoCvm::AttachToParent", "CVM is attached");
  if (parent->Op1() != this && parent->Op2() != this) GoInternalError("GoCvm::AttachToParent", "Inconsistent tree");
  static_cast<GoExprCvm*>(this)->parent_ = parent;
}

std::pair<GoExprCvm*, int> GoCvm::Cut() {
  auto* self = static_cast<GoExprCvm*>(this);
  GoCvm* parent = AsExpr(go_any_kind) ? self->parent_ : nullptr;
  if (!parent) GoInternalError("GoCvm::Cut", "CVM is detached");
  const int position = parent->CutChild(self);
  self->parent_ = nullptr;
  return {self, position};
}

const GoRootCvm* GoCvm::RootOfOrNull() const {
  const GoCvm* node = this;
  while (const GoExprCvm* expr = node->AsExpr(go_any_kind)) {
    node = expr->Parent();
    if (!node) return nullptr;
  }
  return node->AsRoot(go_any_kind);
}

GoRootCvm* GoCvm::RootOf() { return RootOfOrNull(); }

bool GoUnderConditional(const GoExprCvm* node) {
  for (; node; node = node->Parent() ? node->Parent()->AsExpr(go_any_kind) : nullptr)
    if (GoIsConditionalKind(node->Kind())) return true;
  return false;
}

void GoExprCvm::Paste(GoCvm* parent, int position, bool quiet) {
  parent->PasteChild(this, position, quiet);
  AttachToParent(parent);
}

void GoExprCvm::PasteInto(GoCvm* parent, int position) { Paste(parent, position, false); }

void GoExprCvm::PasteIntoQuiet(GoCvm* parent, int position) { Paste(parent, position, true); }

GoExprCvm* GoExprCvm::Replace(GoExprCvm* replacement, bool quiet) {
  GoCvm* parent = parent_;
  const int position = Cut().second;
  replacement->Paste(parent, position, quiet);
  return this;
}

GoExprCvm* GoExprCvm::ReplaceWith(GoExprCvm* replacement) { return Replace(replacement, false); }

GoExprCvm* GoExprCvm::ReplaceWithQuiet(GoExprCvm* replacement) { return Replace(replacement, true); }

void GoExprCvm::SwapWith(GoExprCvm* other) {
  GoCvm* myParent = parent_;
  GoCvm* otherParent = other->parent_;
  const int myPosition = Cut().second;
  const int otherPosition = other->Cut().second;
  Paste(otherParent, otherPosition, false);
  other->Paste(myParent, myPosition, false);
}

void GoBinaryExprCvm::PasteChild(GoExprCvm* child, int position, bool quiet) {
  GoExprCvm** slot = position == 1 ? &op1_ : position == 2 ? &op2_ : nullptr;
  if (!slot || *slot) GoInternalError("GoExprCvm::PasteChild", "Illegal argument");
  *slot = child;
  if (!quiet) UpdateAccessesAbove();
}

void GoBinaryExprCvm::UpdateAccessesAbove() {
  for (GoCvm* node = Parent(); node;) {
    GoExprCvm* expr = node->AsExpr(go_any_kind);
    if (!expr) return;
    if (GoIndExprCvm* access = expr->AsIndExpr(go_any_kind)) {
      access->UpdateVariable();
      return;
    }
    const int32_t kind = expr->Kind();
    if (kind != go_convert && kind != go_addr_add && kind != go_dependent_load_paired) return;
    node = expr->Parent();
  }
}

int GoBinaryExprCvm::CutChild(GoExprCvm* child) {
  if (child && child == op1_) {
    op1_ = nullptr;
    return 1;
  }
  if (child && child == op2_) {
    op2_ = nullptr;
    return 2;
  }
  GoInternalError("GoExprCvm::CutChild", "Inconsistent tree");
}

void GoIndExprCvm::PasteChild(GoExprCvm* child, int position, bool quiet) {
  GoBinaryExprCvm::PasteChild(child, position, quiet);
  if (position == 1 && !quiet) UpdateVariable();
}

GoExprCvm* GoExprCvm::PostOrderNext() const {
  if (!parent_) return nullptr;
  GoExprCvm* parent = parent_->AsExpr(go_any_kind);
  if (!parent) return nullptr;
  if (parent->Op1() == this && parent->Op2()) return const_cast<GoExprCvm*>(std::as_const(*parent->Op2()).FirstLeaf());
  return parent;
}

namespace {

bool IsZeroAddition(const GoExprCvm* node) {
  return node->Kind() == go_addr_add && node->Op2() && node->Op2()->AsConstValue(0);
}

bool IsNoOp(const GoExprCvm* node) {
  if (node->Kind() == go_convert) return node->Op1() && GoSameRepresentation(node->Type(), node->Op1()->Type());
  return IsZeroAddition(node);
}

bool IsAddressNoOp(const GoExprCvm* node) {
  if (!node->Op1()) return false;
  if (node->Kind() == go_convert) return GoSamePointedToRepresentation(node->Type(), node->Op1()->Type());
  return IsZeroAddition(node) && GoSamePointedToRepresentation(node->Type(), node->Op1()->Type());
}

GoCvm* SkipUp(GoExprCvm* node, bool (*isNoOp)(const GoExprCvm*)) {
  for (;;) {
    GoCvm* parent = node->Parent();
    if (!parent) return nullptr;
    GoExprCvm* expr = parent->AsExpr(go_any_kind);
    if (!expr) return parent;
    if (expr->Op1() != node || !isNoOp(expr)) return expr;
    node = expr;
  }
}

}  // namespace

const GoExprCvm* GoExprCvm::StripNoOps() const {
  const GoExprCvm* node = this;
  while (node->Op1() && IsNoOp(node)) node = node->Op1();
  return node;
}

GoCvm* GoExprCvm::SkipNoOpsUp() { return SkipUp(this, IsNoOp); }

GoCvm* GoExprCvm::SkipAddressNoOpsUp() { return SkipUp(this, IsAddressNoOp); }

// Down the first operands to a node without one, which starts the walk.
const GoExprCvm* GoExprCvm::FirstLeaf() const {
  const GoExprCvm* node = this;
  while (const GoExprCvm* first = node->Op1()) node = first;
  return node;
}
