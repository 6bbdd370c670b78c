// Expression nodes: copying, sharing, release and linking.
#include "compiler_core/assembler/AeNodes.h"

#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcSymbolTable.h"
#include "compiler_core/assembler/AeLimit.h"
#include "compiler_core/assembler/AsMessages.h"

#include <algorithm>
#include <vector>

AeLimitSlot::AeLimitSlot() = default;
AeLimitSlot::~AeLimitSlot() = default;

AeExprNode::AeExprNode(const DiSourceRange& nodeRange) : range(nodeRange), limit(std::make_shared<AeLimitSlot>()) {}

AeExprNode::~AeExprNode() = default;

void AeExprNode::CopyInto(AeExprNode& copy) const {
  copy.origin = origin;
  copy.emit = emit;
  copy.limit = limit;
}

void AeExprNode::UpdateHeight() {
  uint32_t below = 0;
  for (const AeExprNode* child : {left, middle, right})
    if (child) below = std::max(below, child->height);
  height = below + 1;
}

void AeExprNode::SetChildren(AeExprNode* l, AeExprNode* m, AeExprNode* r) {
  left = l;
  middle = m;
  right = r;
  UpdateHeight();
}

void AeExprConstant::CopyConstantInto(AeExprConstant& copy) const {
  CopyInto(copy);
  copy.segment = segment;
  copy.isLabel = isLabel;
  copy.locationDependent = locationDependent;
  copy.relocation = relocation;
  copy.isLocationCounter = isLocationCounter;
  copy.instruction = instruction;
}

AeExprNode* AeExprConstantInteger::Clone() const {
  auto* copy = new AeExprConstantInteger(value, range);
  CopyConstantInto(*copy);
  return copy;
}

AeExprNode* AeExprConstantFloat::Clone() const {
  auto* copy = new AeExprConstantFloat(value, range);
  CopyConstantInto(*copy);
  copy->attribute = attribute;
  return copy;
}

AeExprNode* AeExprConstantString::Clone() const {
  auto* copy = new AeExprConstantString(text, doubleQuoted, range);
  CopyConstantInto(*copy);
  return copy;
}

AeExprSymbol::AeExprSymbol(std::string symbolName, const DiSourceRange& nodeRange)
    : AeExprNode(nodeRange), name(std::move(symbolName)) {
  if (AcCore* core = AcCore::Current())
    if (AcSymbolTableInterface* table = core->SymbolTable()) table->Reference(name, nodeRange);
}

AeExprNode* AeExprSymbol::Clone() const {
  auto* copy = new AeExprSymbol(name, entry, range);
  CopyInto(*copy);
  return copy;
}

AeExprNode* AeExprOperator::Clone() const {
  auto* copy = new AeExprOperator(code, range);
  CopyInto(*copy);
  return copy;
}

void AddRefTree(AeExprNode* root) {
  std::vector<AeExprNode*> pending{root};
  while (!pending.empty()) {
    AeExprNode* node = pending.back();
    pending.pop_back();
    if (!node) continue;
    ++node->refCount;
    pending.insert(pending.end(), {node->left, node->middle, node->right});
  }
}

void DeleteTree(AeExprNode* root) {
  std::vector<AeExprNode*> pending{root};
  while (!pending.empty()) {
    AeExprNode* node = pending.back();
    pending.pop_back();
    if (!node) continue;
    if (node->refCount < 1)
      AsInternalErrorAt("AeExpression::DeleteTree",
                                            "Reference count is " + std::to_string(node->refCount) + ", must be > 0",
                                            node->range);
    pending.insert(pending.end(), {node->left, node->middle, node->right});
    if (--node->refCount == 0) delete node;
  }
}

DiSourceRange SourceRangeUnion(const DiSourceRange& a, const DiSourceRange& b) {
  if (!a.IsEmpty() && !b.IsEmpty() && a.Start().Sequence() == b.Start().Sequence() &&
      a.End().Sequence() == b.End().Sequence()) {
    bool sameFile = !a.Start().Sequence() || (a.Start().File() == b.Start().File() && a.End().File() == b.End().File());
    if (sameFile) {
      DiSourcePosition start = Less(b.Start(), a.Start()) ? b.Start() : a.Start();
      DiSourcePosition end = Less(a.End(), b.End()) ? b.End() : a.End();
      return DiSourceRange(start, end);
    }
  }
  if (b.IsEmpty() && !a.IsEmpty()) return a;
  return b;
}

AeExprOperator* NewOperatorNode(int32_t code, AeExprNode* l, AeExprNode* m, AeExprNode* r, const DiSourceRange& range) {
  uint32_t below = 0;
  for (const AeExprNode* child : {l, m, r})
    if (child) below = std::max(below, child->height);
  if (below >= kMaxExpressionDepth) {
    AsReportError(21, range, "Expression", std::to_string(kMaxExpressionDepth) + " levels");
    throw UserError();
  }
  auto* node = new AeExprOperator(code, range);
  for (AeExprNode* child : {l, m, r}) AddRefTree(child);
  node->SetChildren(l, m, r);
  return node;
}
