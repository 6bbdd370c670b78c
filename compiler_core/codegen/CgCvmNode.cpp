// The base node: links, editing, evaluation order, cloning and freeing with explicit stacks,
// labelling, use and alignment queries.
#include "compiler_core/codegen/CgCvm.h"

#include "compiler_core/codegen/CgInterface.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <utility>
#include <vector>

namespace {

// The operands of nodes being freed: freeing a tree frees one node at a time.
struct FreeList {
  std::vector<CgCvm*> pending;
  bool draining = false;
};

FreeList& Freeing() {
  static FreeList list;
  return list;
}

}  // namespace

CgCvm::CgCvm(int32_t kind, PaType* type, CgCvm* op1, CgCvm* op2) : kind_(kind), type_(type), op1_(op1), op2_(op2) {
  if (op1_) op1_->parent_ = this;
  if (op2_) op2_->parent_ = this;
}

CgCvm::CgCvm(const CgCvm& other)
    : BeCvm(other), kind_(other.kind_), type_(other.type_), access_(other.access_), op2First_(other.op2First_) {}

CgCvm::~CgCvm() {
  FreeList& list = Freeing();
  if (op1_) list.pending.push_back(op1_);
  if (op2_) list.pending.push_back(op2_);
  if (list.draining) return;
  list.draining = true;
  while (!list.pending.empty()) {
    CgCvm* node = list.pending.back();
    list.pending.pop_back();
    delete node;
  }
  list.draining = false;
}

uint16_t CgCvm::Parst() const { return type_ ? type_->Parst() : 0; }

bool CgCvm::IsTransparentCse() const {
  const CgCseCvmBase* cse = AsCseBase();
  return cse && cse->State() == CgCseCvmBase::kTransparent;
}

CgCvm* CgCvm::Op1() const {
  CgCvm* node = op1_;
  while (node && node->IsTransparentCse()) node = node->op2_;
  return node;
}

CgCvm* CgCvm::Op2() const {
  CgCvm* node = op2_;
  while (node && node->IsTransparentCse()) node = node->op2_;
  return node;
}

CgCvm* CgCvm::Parent() const {
  const CgCvm* node = this;
  CgCvm* parent = parent_;
  while (parent && parent->op2_ == node && parent->IsTransparentCse()) {
    node = parent;
    parent = parent->parent_;
  }
  return parent;
}

CgCvm* CgCvm::AncestorOfKind(int32_t kind) const {
  for (CgCvm* node = const_cast<CgCvm*>(this); node; node = node->Parent())
    if (node->Kind() == kind) return node;
  return nullptr;
}

CgCvm* CgCvm::CloneNode() const { return new CgCvm(*this); }

CgCvm* CgCvm::Clone() const {
  CgCvm* copy = CloneNode();
  std::vector<std::pair<const CgCvm*, CgCvm*>> stack{{this, copy}};
  while (!stack.empty()) {
    auto [source, target] = stack.back();
    stack.pop_back();
    for (int which : {1, 2}) {
      const CgCvm* operand = which == 1 ? source->op1_ : source->op2_;
      if (!operand) continue;
      CgCvm* operandCopy = operand->CloneNode();
      target->SetOperand(which, operandCopy);
      stack.emplace_back(operand, operandCopy);
    }
  }
  return copy;
}

bool CgCvm::IsComplete() const { ReportIllegalCall("CgCvm::IsComplete"); }

bool CgCvm::RetargetLabel(CgLabelCvm*, CgLabelCvm*) { return false; }

void CgCvm::SetOperand(int which, CgCvm* node) {
  (which == 1 ? op1_ : op2_) = node;
  if (node) node->parent_ = this;
}

CgRootCvm* CgCvm::RawRoot() {
  for (CgCvm* node = this; node; node = node->parent_)
    if (CgRootCvm* root = node->AsRoot()) return root;
  return nullptr;
}

void CgCvm::ClearCanonicalAbove(CgCvm* node) {
  if (CgRootCvm* root = node ? node->RawRoot() : nullptr) root->SetCanonical(false);
}

void CgCvm::Cut(int& which) {
  CgCvm* parent = parent_;
  if (!parent || (parent->op1_ != this && parent->op2_ != this)) FatalGeneralError("Cvm not member of parent");
  which = parent->op1_ == this ? 1 : 2;
  (which == 1 ? parent->op1_ : parent->op2_) = nullptr;
  parent_ = nullptr;
  ClearCanonicalAbove(parent);
}

void CgCvm::Paste(CgCvm* parent, int which) {
  if (parent_) FatalGeneralError("Already has parent.");
  if (which == 1 && parent->op1_) FatalGeneralError("Already has op1.");
  if (which == 2 && parent->op2_) FatalGeneralError("Already has op2.");
  if (which != 1 && which != 2) FatalGeneralError("Pasting wrong child");
  parent->SetOperand(which, this);
  ClearCanonicalAbove(parent);
}

void CgCvm::ReplaceWith(CgCvm* other) {
  CgCvm* parent = parent_;
  int which = 0;
  Cut(which);
  other->Paste(parent, which);
}

CgCvm* CgCvm::Detach() {
  if (parent_) {
    int which = 0;
    Cut(which);
  }
  return this;
}

void CgCvm::SetParentLinks(CgCvm* parent) {
  std::vector<std::pair<CgCvm*, CgCvm*>> stack{{this, parent}};
  while (!stack.empty()) {
    auto [node, above] = stack.back();
    stack.pop_back();
    node->parent_ = above;
    if (CgRootCvm* root = node->AsRoot()) root->SetCanonical(false);
    if (!node->op1_) continue;
    stack.emplace_back(node->op1_, node);
    if (node->op2_) stack.emplace_back(node->op2_, node);
  }
}

CgCvm* CgCvm::FirstOperand() const {
  CgCvm* second = Op2();
  return op2First_ && second ? second : Op1();
}

CgCvm* CgCvm::SecondOperand() const {
  CgCvm* second = Op2();
  return op2First_ && second ? Op1() : second;
}

CgCvm* CgCvm::FirstLeaf() {
  CgCvm* node = this;
  while (CgCvm* first = node->FirstOperand()) node = first;
  return node;
}

CgCvm* CgCvm::NextInEvaluationOrder() {
  CgCvm* parent = Parent();
  if (!parent) return nullptr;
  CgCvm* second = parent->SecondOperand();
  if (parent->FirstOperand() == this && second) return second->FirstLeaf();
  return parent;
}

CgCvm* CgCvm::NextInPreorder() {
  if (CgCvm* first = FirstOperand()) return first;
  for (CgCvm* node = this; CgCvm* parent = node->Parent(); node = parent) {
    CgCvm* second = parent->SecondOperand();
    if (parent->FirstOperand() == node && second) return second;
  }
  return nullptr;
}

bool CgCvm::LabelTree(CgInterface& target, const DiSourceRange& context) {
  bool labelled = true;
  // Post-order: op1's subtree, op2's subtree, then the node.
  std::vector<std::pair<CgCvm*, bool>> stack{{this, false}};
  while (!stack.empty()) {
    auto [node, childrenDone] = stack.back();
    stack.pop_back();
    if (!childrenDone) {
      stack.emplace_back(node, true);
      if (CgCvm* second = node->Op2()) stack.emplace_back(second, false);
      if (CgCvm* first = node->Op1()) stack.emplace_back(first, false);
      continue;
    }
    if (node->Kind() != 67) {
      try {
        node->terminalLabel_ = target.LabelTerminal(*node, context);
      } catch (const CgInterface::Failure&) {
        labelled = false;
      }
    }
    if (node->Op1() && node->Op2() && target.OperandOrder(node->terminalLabel_, *node) == 1) node->op2First_ = true;
  }
  return labelled;
}

bool CgCvm::IsLiveUse() const {
  const CgCvm* node = this;
  for (const CgCvm* parent = parent_; parent; node = parent, parent = parent->parent_) {
    if (CgRootCvm* root = const_cast<CgCvm*>(parent)->AsRoot()) return !root->IsEmptied();
    const CgCseCvmBase* cse = parent->AsCseBase();
    if (!cse) continue;
    const int32_t kind = parent->Kind();
    if (kind == 48 || kind == 63 || kind == 65) {
      const CgCvm* hidden = cse->State() == CgCseCvmBase::kMaterialised ? parent->op2_ : parent->op1_;
      if (node == hidden) return false;
    } else if ((kind == 49 || kind == 64 || kind == 66) && cse->State() == CgCseCvmBase::kTransparent) {
      return false;
    }
  }
  return false;
}

bool CgCvm::IsInitAutoRoot() const {
  const CgCvm* root = this;
  while (root->Parent()) root = root->Parent();
  const CgCvm* init = root->Kind() == 47 ? root->Op1() : nullptr;
  return init && init->Kind() == 67 && init->Op1() && init->Op1()->Kind() == 43;
}

bool CgCvm::AddressAlignment(const CgCvm* address, uint32_t& alignment) {
  uint64_t offset = 0;
  for (const CgCvm* node = address; node;) {
    const int32_t kind = node->Kind();
    if (kind == 40 || kind == 43) {
      // A function's address has no known alignment; only data locations have one.
      auto* location = static_cast<CgLocation*>(node->Location());
      const CgVariableLocation* data = location ? location->AsVariableLocation() : nullptr;
      if (!data) return false;
      const uint64_t bits = offset | data->Alignment();
      alignment = uint32_t(bits & (~bits + 1));
      return true;
    }
    if ((kind == 48 && node->AsCseBase()) || kind == 63 || kind == 65) {
      node = node->Op2();
    } else if (kind == 57 && node->Op2() && node->Op2()->Kind() == 39) {
      offset += node->Op2()->Constant(0);
      node = node->Op1();
    } else {
      return false;
    }
  }
  return false;
}
