// The one-word view through which the target's control objects see an optimizer node: its
// operator number, type, operands and parent, and the few node facts a target may ask for.
// A question that does not fit the node is an internal error naming the question.
#pragma once

#include <cstdint>
#include <string>

class GoCvm;
class PaSymbol;
class PaType;

class GoCvmAdapter {
public:
  GoCvmAdapter() = default;
  explicit GoCvmAdapter(const GoCvm* node) : node_(node) {}

  const GoCvm* Node() const { return node_; }
  bool IsEmpty() const { return node_ == nullptr; }

  int32_t Operator() const;
  // Null for a node that is not an expression.
  PaType* Type() const;
  // The operands, with their representation-keeping wrappers stripped when asked.
  GoCvmAdapter Op1(bool strip) const;
  GoCvmAdapter Op2(bool strip) const;
  bool HasOp1() const;
  bool HasOp2() const;
  // With skip, the no-op wrappers above the node are passed over.
  GoCvmAdapter Parent(bool skip) const;
  bool HasParent(bool skip) const;
  bool IsFirstOperandOfParent(bool strip) const;
  bool IsSecondOperandOfParent(bool strip) const;
  // Part 0 is the low 32 bits of the constant's value, part 1 the high.
  int32_t Constant(int part) const;
  PaType* FunctionType() const;
  // The text of an inline-assembler argument.
  std::string InlineAsmArgInfo() const;
  int32_t IntrinsicNumber() const;
  // The variable of a variable address or the routine of a function address.
  PaSymbol* Symbol() const;
  uint32_t Attributes() const;

private:
  const GoCvm* node_ = nullptr;
};
