// Parser expression nodes: their registry, their makers and their conversion into assembler
// expression trees.
#include "compiler_core/assembler/ApExprNode.h"

#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcScanSource.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/ApRegistry.h"
#include "compiler_core/assembler/AsMessages.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

// Keeps the parser's expression nodes and turns them into assembler trees. The ApExprValue makers
// build nodes bottom-up, each operator recording its height from its operands, and ToExprTree
// later walks the tree recursively, asking each node for its own assembler node and attaching the
// converted operands. Names are folded as nodes are made. The nodes stay in a registry until they
// are released together, so a tree never deletes its operands.
std::string ApTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler returns a malloc'ed buffer, so it is released with free. If demangling fails,
  // the raw type name is used.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

ApLocation ApDefaultLocation() {
  DiSourcePosition first(1, 1, AcScanSource::Instance().StartPosition().Sequence());
  return ApLocation(first, first);
}

std::string ApFoldName(const std::string& name) {
  AcCore* core = AcCore::Current();
  // Without a current core the name is kept as written, as in case-sensitive mode; otherwise
  // "Loop1" becomes "LOOP1".
  if (!core || core->Settings().caseSensitive) return name;
  std::string folded = name;
  // The cast matters for bytes above 127: passing a negative char to toupper is undefined.
  for (char& c : folded) c = char(std::toupper(static_cast<unsigned char>(c)));
  return folded;
}

// Action nodes point at these nodes through their expression values, so lists must be read before
// this runs.
void ReleaseApExprNodes() { ApRegistry<ApExprNode>::Release(); }

void ApExprNode::Register() { ApRegistry<ApExprNode>::Add(this); }

size_t ApExprNodeCount() { return ApRegistry<ApExprNode>::Count(); }

void ApExprNode::SetOperands(ApExprNode* l, ApExprNode* m, ApExprNode* r) {
  left = l;
  middle = m;
  right = r;
  for (const ApExprNode* operand : {l, m, r})
    if (operand) height = std::max(height, operand->height + 1);
}

AeExprNode* ApExprNode::ToExprTree() const {
  // The parser bounds its own nesting; this keeps the walk below shallow whoever built the tree.
  if (height > kMaxExpressionDepth) {
    AsReportError(21, location, "Expression", std::to_string(kMaxExpressionDepth) + " levels");
    throw UserError();
  }
  AeExprNode* operands[3] = {};
  const ApExprNode* mine[3] = {left, middle, right};
  // Absent operands stay null in their own slot, so a binary operator keeps its right operand
  // third.
  for (int i = 0; i < 3; ++i)
    if (mine[i]) operands[i] = mine[i]->ToExprTree();
  AeExprNode* node = ToExprNode();
  if (!node) {
    // The converted operands have no parent yet, so they are deleted here or they would leak.
    for (AeExprNode* operand : operands) DeleteTree(operand);
    return nullptr;
  }
  node->SetChildren(operands[0], operands[1], operands[2]);
  return node;
}

AeExprNode* ApExprEmpty::ToExprNode() const {
  // An empty node has no assembler counterpart, so converting one is an internal error.
  AsInternalErrorAt("ApExprNode::ToExprNode", "Type " + ApTypeName(typeid(*this)) + " not implemented", location);
}

AeExprNode* ApExprConstantInteger::ToExprNode() const { return new AeExprConstantInteger(value, location); }

AeExprNode* ApExprConstantFloat::ToExprNode() const { return new AeExprConstantFloat(value, location); }

AeExprNode* ApExprConstantString::ToExprNode() const {
  return new AeExprConstantString(text, doubleQuoted, location);
}

AeExprNode* ApExprSymbol::ToExprNode() const { return new AeExprSymbol(name, location); }

AeExprNode* ApExprOperator::ToExprNode() const { return new AeExprOperator(code, location); }

AeExprNode* ApExprPlc::ToExprNode() const {
  // Every use of "$" shares the counter's tree.
  AeExprNode* root = expression ? expression->Tree() : nullptr;
  // The extra reference is for the tree being built; the counter keeps its own. With no counter or
  // no tree the result is null, and ToExprTree then returns null as well.
  if (root) AddRefTree(root);
  return root;
}

ApExprSymbol::ApExprSymbol(const std::string& symbolName, const ApLocation& where)
    : ApExprNode(where), name(ApFoldName(symbolName)) {}

// In this and the following makers the node carries the place, while the value's own range stays
// empty until ApAction::MakeExpression sets it.
ApExprValue ApExprValue::Empty() { return {new ApExprEmpty(ApDefaultLocation()), {}}; }

ApExprValue ApExprValue::Symbol(const std::string& name, const ApLocation& where) {
  return {new ApExprSymbol(name, where), {}};
}

ApExprValue ApExprValue::Integer(int64_t value, const ApLocation& where) {
  return {new ApExprConstantInteger(value, where), {}};
}

ApExprValue ApExprValue::Float(const SsValue& value, const ApLocation& where) {
  return {new ApExprConstantFloat(value, where), {}};
}

ApExprValue ApExprValue::String(const std::string& text, const ApLocation& where, bool doubleQuoted) {
  return {new ApExprConstantString(text, doubleQuoted, where), {}};
}

ApExprValue ApExprValue::Plc(AeExpression* counter, const ApLocation& where) {
  return {new ApExprPlc(counter, where), {}};
}

ApExprValue ApExprValue::Unary(int32_t code, const ApLocation& where, ApExprValue operand) {
  // The single operand goes in the left slot. Only the operand's node is used, here and in the
  // binary and ternary makers; its value range is dropped.
  return {new ApExprOperator(code, where, operand.node, nullptr, nullptr), {}};
}

ApExprValue ApExprValue::Binary(ApExprValue left, int32_t code, const ApLocation& where, ApExprValue right) {
  return {new ApExprOperator(code, where, left.node, nullptr, right.node), {}};
}

ApExprValue ApExprValue::Ternary(int32_t code, const ApLocation& where, ApExprValue left, ApExprValue middle,
                                 ApExprValue right) {
  return {new ApExprOperator(code, where, left.node, middle.node, right.node), {}};
}
