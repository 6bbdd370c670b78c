// The numbers of one value-numbering run: two expression nodes get one number when they
// compute one value. Leaves (constants, function and variable addresses) are numbered by
// their structure, operators by their kind, type and the numbers of their operands, a
// variable's merge at a block by the phi's node, and
// everything whose value the dictionary cannot know (a load the contents do not answer, a
// call) by a fresh number of its own. Numbers are handed out in the order of the walk, so
// two runs over one function number alike; nothing here is iterated to decide anything. The
// numbers live beside the nodes, by creation number: the nodes' attribute words mean other
// things to the output (a callee's parameter index).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

class GoConstCvm;
class GoExprCvm;
class PaType;

class ValueNumberDictionary {
public:
  // What stands behind a number: the first node that got it and the numbers of its operands
  // (0 where there is none). A fresh number has no node.
  struct Record {
    int32_t kind = -1;
    const GoExprCvm* node = nullptr;
    uint32_t op1 = 0;
    uint32_t op2 = 0;
  };

  ValueNumberDictionary();

  // The number of a node whose operands are numbered already, which the node then carries.
  // Kinds without a structural number stop the compilation.
  uint32_t Lookup(GoExprCvm* node);
  // A number nothing else shares.
  uint32_t NewNumber();
  // The number a node carries from this run; 0 for none.
  uint32_t NumberOf(const GoExprCvm* node) const;
  void SetNumber(const GoExprCvm* node, uint32_t number);

  const Record& RecordOf(uint32_t number) const;
  // The constant behind a number, or null.
  const GoConstCvm* ConstantOf(uint32_t number) const;
  // The operand of a unary number of the kind, or 0.
  uint32_t UnaryOperand(uint32_t number, int32_t kind) const;
  // Whether the number is an operator of the kind with `operand` as one of its operands.
  bool HasOperand(uint32_t number, int32_t kind, uint32_t operand) const;
  // Whether one number is the complement of the other.
  bool IsComplementPair(uint32_t a, uint32_t b) const;
  // Whether two numbers certainly stand for different values: different constants, or x + c
  // against x + d (and x itself) with different constants c, d.
  bool KnownDifferent(uint32_t a, uint32_t b) const;
  // An over-estimate of the bits the number's value may have set, as a value of its type
  // (sign-extended for a signed one): a constant's own, and what ands, ors and integer
  // conversions make of their operands' estimates; false when nothing is known.
  bool PossibleBits(uint32_t number, int64_t& bits) const;
  // The bits of `mask` (within the width of the number's type) of the number's value, when
  // they are known whatever the unknown operands hold: (y & c2) | c1 outside c2 has c1's
  // bits, y & c none outside c. False when they are not known.
  bool MaskedConstant(uint32_t number, uint64_t mask, uint64_t& value) const;
  uint32_t NextNumber() const { return static_cast<uint32_t>(records_.size()); }

private:
  // What tells two types apart here: the target's code of a scalar (with its pointer-ness;
  // the boolean type apart from every other), any other type itself.
  using TypeClass = std::pair<uint32_t, const PaType*>;
  // Kind, type class, operand numbers and the kind's own byte (a compare's reversal, a
  // conversion's flag, a sign extension's width).
  using Key = std::tuple<int32_t, TypeClass, uint32_t, uint32_t, int64_t>;
  // Constants by type class and value, addresses by their structure.
  struct LeafLess {
    bool operator()(const GoExprCvm* a, const GoExprCvm* b) const;
  };
  static TypeClass ClassOf(PaType* type);

  uint32_t Enter(const Record& record);
  uint32_t Leaf(GoExprCvm* node);
  uint32_t Operator(GoExprCvm* node);
  // x + c as its base x and offset c; any other number is its own base at offset 0.
  void OffsetFrom(uint32_t number, uint32_t& base, int64_t& offset) const;
  // The possible bits of a record, from those of its operands (which come before it).
  std::optional<int64_t> EstimateOf(const Record& record) const;

  std::vector<Record> records_;
  // By number, what PossibleBits answers: taken when the record is entered.
  std::vector<std::optional<int64_t>> estimates_;
  std::map<const GoExprCvm*, uint32_t, LeafLess> leaves_;
  std::map<Key, uint32_t> operators_;
  std::unordered_map<uint64_t, uint32_t> numbers_;
};

// Operators whose operands may be swapped; compares only on integers (a floating compare
// with a NaN operand keeps its order visible to the code generator's reversal).
bool GoVnCommutes(const GoExprCvm* node);
