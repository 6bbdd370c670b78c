// Terms that describe the value of a statement inside a loop as a combination of array
// elements, invariants and scalar variables, built bottom-up by the loop-idiom recogniser and
// asked for their parts. A term is owned by whoever made it.
#pragma once

#include <cstdint>
#include <memory>

class GoExprCvm;

class GoExprTerm {
public:
  // Leaf kinds.
  static constexpr uint32_t kElement = 1;
  static constexpr uint32_t kInvariant = 2;
  static constexpr uint32_t kScalar = 3;

  GoExprTerm(const GoExprCvm* node, uint32_t kind, const GoExprTerm* left, const GoExprTerm* right)
      : node_(node), kind_(kind), left_(left), right_(right) {}

  static std::unique_ptr<GoExprTerm> Leaf(const GoExprCvm* node, uint32_t kind) {
    return std::make_unique<GoExprTerm>(node, kind, nullptr, nullptr);
  }
  // The term of an operator over one or two terms; null for a combination without a kind.
  static std::unique_ptr<GoExprTerm> Combine(const GoExprCvm* node, int32_t op, const GoExprTerm* left,
                                             const GoExprTerm* right);
  // A call of an intrinsic over a term; null when the call has no intrinsic number or the
  // term's kind no call kind.
  static std::unique_ptr<GoExprTerm> WrapCall(const GoExprCvm* call, const GoExprTerm* term);
  // The intrinsic number of a call term.
  static bool Split(const GoExprTerm* term, int32_t& number);

  // The node of the scalar variable, the invariant, the first and the second array element.
  static const GoExprCvm* Operand(const GoExprTerm* term);
  static const GoExprCvm* Invariant(const GoExprTerm* term);
  static const GoExprCvm* Base(const GoExprTerm* term);
  static const GoExprCvm* Index(const GoExprTerm* term);

  const GoExprCvm* Node() const { return node_; }
  uint32_t Kind() const { return kind_; }
  const GoExprTerm* Left() const { return left_; }
  const GoExprTerm* Right() const { return right_; }

private:
  const GoExprCvm* node_;
  uint32_t kind_;
  const GoExprTerm* left_;
  const GoExprTerm* right_;
};

// The intrinsic number of a call: an intrinsic call's own. A direct call of a routine with an
// intrinsic attribute has none here: the front end answers no such question.
bool GoCallIntrinsicNumber(const GoExprCvm* call, int32_t& number);
