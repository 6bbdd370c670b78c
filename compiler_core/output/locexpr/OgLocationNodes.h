// The node kinds of location expressions: registers, literals, frame addresses, operators,
// loads and encoded location code. Nodes hold their operands through counted handles and
// never change after construction.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "compiler_core/output/locexpr/OgLocationExpr.h"
#include "compiler_core/output/cfi/names/OgCfiNames.h"
#include "compiler_core/output/cfi/names/OgKobinCfiIndices.h"

// Expressions form trees whose inner nodes are operators and loads and whose leaves are registers,
// literals, frame addresses and encoded code. Nodes are made by the Make functions of
// OgLocationExpr, which return them in counted handles, so one subtree may serve several parents.
// A consumer reaches the concrete type through Accept and a visitor, or through the As function of
// that kind. Comparison starts at the handle operators, which match kinds first and then call
// Equals or Less; those compare operands through the handles again.
class OgLocationRegister : public OgLocationExpr {
 public:
  explicit OgLocationRegister(OgCfiResourceRef resource) : resource_(resource) {}
  OgCfiResourceRef Resource() const { return resource_; }

  // The body is repeated in each class because the static type of this selects the visitor's
  // overload; one shared body in the base class could not do that.
  void Accept(OgLocationExprVisitor& visitor) const override { visitor.Visit(this); }
  const OgLocationRegister* AsRegister() const override { return this; }
  bool Equals(const OgLocationExpr& other) const override;
  // Each class must return a kind of its own: operator< relies on equal kinds meaning equal
  // classes before Less casts.
  NodeKind Kind() const override { return kRegister; }
  bool Less(const OgLocationExpr& other) const override;

 private:
  OgCfiResourceRef resource_;
};

// A 64-bit constant held as raw bits; a negative number is kept in two's complement.
class OgLocationLiteral : public OgLocationExpr {
 public:
  OgLocationLiteral(std::uint64_t value, bool isSigned) : value_(value), signed_(isSigned) {}
  std::uint64_t Value() const { return value_; }
  // Low and High undo MakeUnsignedLiteral: 0x100000002 gives Low 2 and High 1.
  std::uint32_t Low() const { return static_cast<std::uint32_t>(value_); }
  std::uint32_t High() const { return static_cast<std::uint32_t>(value_ >> 32); }
  // How the value was made; it takes no part in equality or order.
  bool IsSigned() const { return signed_; }

  void Accept(OgLocationExprVisitor& visitor) const override { visitor.Visit(this); }
  const OgLocationLiteral* AsLiteral() const override { return this; }
  bool Equals(const OgLocationExpr& other) const override;
  NodeKind Kind() const override { return kLiteral; }
  bool Less(const OgLocationExpr& other) const override;

 private:
  std::uint64_t value_;
  bool signed_;
};

// A leaf like the register: it has no operand handles, so comparing it ends the recursion.
class OgLocationFrameAddress : public OgLocationExpr {
 public:
  explicit OgLocationFrameAddress(OgCfiFrameRef frame) : frame_(frame) {}
  OgCfiFrameRef Frame() const { return frame_; }

  void Accept(OgLocationExprVisitor& visitor) const override { visitor.Visit(this); }
  const OgLocationFrameAddress* AsFrameAddress() const override { return this; }
  bool Equals(const OgLocationExpr& other) const override;
  NodeKind Kind() const override { return kFrameAddress; }
  bool Less(const OgLocationExpr& other) const override;

 private:
  OgCfiFrameRef frame_;
};

// The operator is a plain number that the node stores without checking; it matters here only for
// equality and order.
class OgLocationUnaryOp : public OgLocationExpr {
 public:
  // The handle is taken by value and moved into the member, so a caller that moves its own handle
  // in hands over its reference.
  OgLocationUnaryOp(std::int32_t op, OgLocationExprRef operand) : op_(op), operand_(std::move(operand)) {}
  std::int32_t Operator() const { return op_; }
  // Refers to the node's own handle; copy it to keep the operand beyond the life of this node.
  const OgLocationExprRef& Operand() const { return operand_; }

  void Accept(OgLocationExprVisitor& visitor) const override { visitor.Visit(this); }
  const OgLocationUnaryOp* AsUnaryOp() const override { return this; }
  bool Equals(const OgLocationExpr& other) const override;
  NodeKind Kind() const override { return kUnaryOp; }
  bool Less(const OgLocationExpr& other) const override;

 private:
  std::int32_t op_;
  OgLocationExprRef operand_;
};

// Operand order is part of the identity: 2 op 3 and 3 op 2 are different nodes for every operator,
// even a commutative one.
class OgLocationBinaryOp : public OgLocationExpr {
 public:
  OgLocationBinaryOp(std::int32_t op, OgLocationExprRef left, OgLocationExprRef right)
      : op_(op), left_(std::move(left)), right_(std::move(right)) {}
  std::int32_t Operator() const { return op_; }
  const OgLocationExprRef& Left() const { return left_; }
  const OgLocationExprRef& Right() const { return right_; }

  void Accept(OgLocationExprVisitor& visitor) const override { visitor.Visit(this); }
  const OgLocationBinaryOp* AsBinaryOp() const override { return this; }
  bool Equals(const OgLocationExpr& other) const override;
  NodeKind Kind() const override { return kBinaryOp; }
  bool Less(const OgLocationExpr& other) const override;

 private:
  std::int32_t op_;
  OgLocationExprRef left_;
  OgLocationExprRef right_;
};

// The operands are compared in the order first, second, third, so the condition weighs most after
// the operator number.
class OgLocationTrinaryOp : public OgLocationExpr {
 public:
  OgLocationTrinaryOp(std::int32_t op, OgLocationExprRef first, OgLocationExprRef second, OgLocationExprRef third)
      : op_(op), first_(std::move(first)), second_(std::move(second)), third_(std::move(third)) {}
  std::int32_t Operator() const { return op_; }
  // The condition, the value when it is non-zero, the value when it is zero.
  const OgLocationExprRef& First() const { return first_; }
  const OgLocationExprRef& Second() const { return second_; }
  const OgLocationExprRef& Third() const { return third_; }

  void Accept(OgLocationExprVisitor& visitor) const override { visitor.Visit(this); }
  const OgLocationTrinaryOp* AsTrinaryOp() const override { return this; }
  bool Equals(const OgLocationExpr& other) const override;
  NodeKind Kind() const override { return kTrinaryOp; }
  bool Less(const OgLocationExpr& other) const override;

 private:
  std::int32_t op_;
  OgLocationExprRef first_;
  OgLocationExprRef second_;
  OgLocationExprRef third_;
};

// A read through a computed address. Loads of one address that differ in size or segment type are
// different nodes.
class OgLocationLoad : public OgLocationExpr {
 public:
  OgLocationLoad(OgLocationExprRef address, std::uint8_t size, std::int32_t segmentType)
      : address_(std::move(address)), size_(size), segmentType_(segmentType) {}
  const OgLocationExprRef& Address() const { return address_; }
  std::uint8_t Size() const { return size_; }
  std::int32_t SegmentType() const { return segmentType_; }

  void Accept(OgLocationExprVisitor& visitor) const override { visitor.Visit(this); }
  const OgLocationLoad* AsLoad() const override { return this; }
  bool Equals(const OgLocationExpr& other) const override;
  NodeKind Kind() const override { return kLoad; }
  bool Less(const OgLocationExpr& other) const override;

 private:
  OgLocationExprRef address_;
  // One byte wide, so sizes above 255 cannot be expressed.
  std::uint8_t size_;
  std::int32_t segmentType_;
};

// Location code as an object file carries it: DWARF stack-machine operations with the
// settings needed to read them. With the immediate-space form a load names its memory space
// in the code, and div, mod and the shifts take their operands in the other order.
struct OgLocationCodeData {
  // A record left at its defaults describes big-endian code with 4-byte addresses, so code of
  // another layout needs both fields set.
  bool littleEndian = false;
  std::uint8_t addressSize = 4;
  bool immediateSpace = false;
  // Not owned: copying the record, as MakeCode does, copies only the pointer.
  const OgKobinCfiIndices* indices = nullptr;  // register and frame numbers; none resolves nothing
  std::vector<std::uint8_t> code;
};

// A leaf as far as the tree is concerned: the operations inside the bytes are not nodes, and two
// codes that compute the same value with different bytes are unequal.
class OgLocationCode : public OgLocationExpr {
 public:
  // MakeCode passes a const reference, so the bytes are copied once into the parameter and then
  // moved into the node.
  explicit OgLocationCode(OgLocationCodeData data) : data_(std::move(data)) {}
  const OgLocationCodeData& Data() const { return data_; }

  void Accept(OgLocationExprVisitor& visitor) const override { visitor.Visit(this); }
  const OgLocationCode* AsCode() const override { return this; }
  // The immediate-space flag does not change what the code computes, so it is not compared.
  bool Equals(const OgLocationExpr& other) const override;
  NodeKind Kind() const override { return kCode; }
  bool Less(const OgLocationExpr& other) const override;

 private:
  OgLocationCodeData data_;
};
