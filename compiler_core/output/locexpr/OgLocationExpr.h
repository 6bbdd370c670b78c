// Location expressions: where a value lives or how an address is computed on the target, as
// immutable reference-counted trees whose subtrees may be shared. Every operation over a tree
// (printing, evaluation, encoding) is a visitor; the nodes themselves only compare.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>

#include "compiler_core/util/GeRcObjectShare.h"
#include "compiler_core/util/GeRcPtr.h"

class OgCfiFrameRef;
class OgCfiResourceRef;
class OgLocationExprRef;
class OgLocationEvalContext;
class OgLocationExprVisitor;
class OgLocationPieceSink;
class OgLocationRegister;
class OgLocationLiteral;
class OgLocationFrameAddress;
class OgLocationUnaryOp;
class OgLocationBinaryOp;
class OgLocationTrinaryOp;
class OgLocationLoad;
class OgLocationCode;
struct OgLocationCodeData;

class OgLocationExpr : public GeRcObjectShare {
 public:
  enum NodeKind : int { kRegister = 1, kLiteral, kFrameAddress, kUnaryOp, kBinaryOp, kTrinaryOp, kLoad, kCode };
  enum UnaryOperator : std::int32_t { kNegate = 1, kComplement, kLogicalNot, kAbs };
  enum BinaryOperator : std::int32_t {
    kAdd = 1, kSub, kMul, kDiv, kMod, kXor, kAnd, kOr, kLShift, kRShiftL, kRShiftA,
    kEq, kNe, kLt, kLe, kGt, kGe,
  };
  enum TrinaryOperator : std::int32_t { kIf = 1 };
  static constexpr std::int32_t kDataSegment = 3;
  static constexpr std::uint8_t kDefaultLoadSize = 4;

  class Printer;

  static OgLocationExprRef MakeRegister(OgCfiResourceRef resource);
  static OgLocationExprRef MakeUnsignedLiteral(std::uint32_t low, std::uint32_t high);
  static OgLocationExprRef MakeLiteralHandle(std::uint32_t value);
  static OgLocationExprRef MakeSignedLiteral(std::int64_t value);
  static OgLocationExprRef MakeLiteral(std::int32_t value);
  static OgLocationExprRef MakeFrameAddress(OgCfiFrameRef frame);
  static OgLocationExprRef MakeUnary(std::int32_t op, OgLocationExprRef operand);
  static OgLocationExprRef MakeBinary(std::int32_t op, OgLocationExprRef left, OgLocationExprRef right);
  static OgLocationExprRef MakeTrinary(std::int32_t op, OgLocationExprRef first, OgLocationExprRef second,
                                       OgLocationExprRef third);
  static OgLocationExprRef MakeLoad(OgLocationExprRef address, std::uint8_t size, std::int32_t segmentType);
  static OgLocationExprRef MakeLoad(OgLocationExprRef address, std::int32_t segmentType);
  static OgLocationExprRef MakeCode(const OgLocationCodeData& code);

  // Calls the visitor's Visit for this node's class; does not descend into operands.
  virtual void Accept(OgLocationExprVisitor& visitor) const = 0;
  virtual const OgLocationRegister* AsRegister() const { return nullptr; }
  virtual const OgLocationLiteral* AsLiteral() const { return nullptr; }
  virtual const OgLocationFrameAddress* AsFrameAddress() const { return nullptr; }
  virtual const OgLocationUnaryOp* AsUnaryOp() const { return nullptr; }
  virtual const OgLocationBinaryOp* AsBinaryOp() const { return nullptr; }
  virtual const OgLocationTrinaryOp* AsTrinaryOp() const { return nullptr; }
  virtual const OgLocationLoad* AsLoad() const { return nullptr; }
  virtual const OgLocationCode* AsCode() const { return nullptr; }
  // Structural equality; the ordering is only asked of two nodes of the same kind.
  virtual bool Equals(const OgLocationExpr& other) const = 0;
  virtual NodeKind Kind() const = 0;
  virtual bool Less(const OgLocationExpr& other) const = 0;

  class NameFilter;
  class AsmPrinter;
  class Evaluator;
  class VisitLocationsVisitor;

  // The text form, for list files and dumps: infix operators, parentheses only where needed.
  void Print(std::ostream& stream) const;
  // The form of the assembler's call-frame directives; the filter, when given, names registers.
  void PrintAsm(std::ostream& stream, const NameFilter* filter) const;
  std::uint64_t Evaluate(OgLocationEvalContext& context) const;
  // Reports where the pieces of a value of byteSize bytes, located by this expression, live.
  void VisitLocations(OgLocationEvalContext& context, OgLocationPieceSink& sink, std::uint64_t byteSize,
                      std::int32_t segmentType) const;
};

// The counted handle through which every node is held; an empty handle holds none.
class OgLocationExprRef {
 public:
  OgLocationExprRef() = default;
  explicit OgLocationExprRef(OgLocationExpr* node) : node_(node) {}
  // A further handle to a node some handle holds.
  explicit OgLocationExprRef(const OgLocationExpr* node) : node_(const_cast<OgLocationExpr*>(node)) {}

  const OgLocationExpr* Get() const { return node_.Get(); }
  const OgLocationExpr* operator->() const { return node_.Get(); }
  const OgLocationExpr& operator*() const { return *node_; }
  explicit operator bool() const { return static_cast<bool>(node_); }
  void Accept(OgLocationExprVisitor& visitor) const { node_->Accept(visitor); }

  // Nodes for the call-frame analysis and the assembler's call-frame expressions; they build
  // and never simplify.
  OgLocationExprRef Select(OgLocationExprRef whenNonZero, OgLocationExprRef whenZero) const;
  OgLocationExprRef Deref() const;
  OgLocationExprRef Deref(std::uint8_t size) const;
  OgLocationExprRef DerefIn(std::int32_t segmentType) const;
  OgLocationExprRef Deref(std::uint8_t size, std::int32_t segmentType) const;
  // The value loaded from this address plus the index.
  OgLocationExprRef operator[](OgLocationExprRef index) const;
  // Sign-extends from the given bit of a 32-bit value: shifted left, then arithmetically right
  // by 32 - bits, one node for that count serving both shifts.
  void SignExtend(OgLocationExprRef bits);
  OgLocationExprRef SignExtended(OgLocationExprRef bits) const;
  OgLocationExprRef& operator++();
  OgLocationExprRef& operator--();
  OgLocationExprRef operator++(int);
  OgLocationExprRef operator--(int);

  // Both empty, or both set and structurally equal. A node shared by both sides is equal
  // without a walk, which keeps comparisons of trees with shared subtrees linear.
  friend bool operator==(const OgLocationExprRef& a, const OgLocationExprRef& b);
  // Empty first, then by node kind, then by the kind's own order.
  friend bool operator<(const OgLocationExprRef& a, const OgLocationExprRef& b);

 private:
  GeRcPtr<OgLocationExpr> node_;
};

// Unary and binary nodes over handles. Equality and order of handles are structural, so the
// comparison nodes are named functions.
OgLocationExprRef operator-(OgLocationExprRef x);
OgLocationExprRef operator~(OgLocationExprRef x);
OgLocationExprRef LogicalNot(OgLocationExprRef x);
OgLocationExprRef operator+(OgLocationExprRef a, OgLocationExprRef b);
OgLocationExprRef operator-(OgLocationExprRef a, OgLocationExprRef b);
OgLocationExprRef operator*(OgLocationExprRef a, OgLocationExprRef b);
OgLocationExprRef operator/(OgLocationExprRef a, OgLocationExprRef b);
OgLocationExprRef operator%(OgLocationExprRef a, OgLocationExprRef b);
OgLocationExprRef operator^(OgLocationExprRef a, OgLocationExprRef b);
OgLocationExprRef operator&(OgLocationExprRef a, OgLocationExprRef b);
OgLocationExprRef operator|(OgLocationExprRef a, OgLocationExprRef b);
OgLocationExprRef operator<<(OgLocationExprRef a, OgLocationExprRef b);
OgLocationExprRef operator>>(OgLocationExprRef a, OgLocationExprRef b);  // logical
OgLocationExprRef RShiftA(OgLocationExprRef a, OgLocationExprRef b);
OgLocationExprRef& operator+=(OgLocationExprRef& x, OgLocationExprRef a);
OgLocationExprRef& operator-=(OgLocationExprRef& x, OgLocationExprRef a);
OgLocationExprRef& operator*=(OgLocationExprRef& x, OgLocationExprRef a);
OgLocationExprRef& operator/=(OgLocationExprRef& x, OgLocationExprRef a);
OgLocationExprRef& operator%=(OgLocationExprRef& x, OgLocationExprRef a);
OgLocationExprRef& operator^=(OgLocationExprRef& x, OgLocationExprRef a);
OgLocationExprRef& operator&=(OgLocationExprRef& x, OgLocationExprRef a);
OgLocationExprRef& operator|=(OgLocationExprRef& x, OgLocationExprRef a);
OgLocationExprRef& operator<<=(OgLocationExprRef& x, OgLocationExprRef a);
OgLocationExprRef& operator>>=(OgLocationExprRef& x, OgLocationExprRef a);
OgLocationExprRef& RShiftAAssign(OgLocationExprRef& x, OgLocationExprRef a);
OgLocationExprRef Eq(OgLocationExprRef a, OgLocationExprRef b);
OgLocationExprRef Ne(OgLocationExprRef a, OgLocationExprRef b);
OgLocationExprRef Lt(OgLocationExprRef a, OgLocationExprRef b);
OgLocationExprRef Le(OgLocationExprRef a, OgLocationExprRef b);
OgLocationExprRef Gt(OgLocationExprRef a, OgLocationExprRef b);
OgLocationExprRef Ge(OgLocationExprRef a, OgLocationExprRef b);

class OgLocationExprVisitor {
 public:
  virtual ~OgLocationExprVisitor() = default;
  virtual void Visit(const OgLocationCode* node) = 0;
  virtual void Visit(const OgLocationLoad* node) = 0;
  virtual void Visit(const OgLocationTrinaryOp* node) = 0;
  virtual void Visit(const OgLocationBinaryOp* node) = 0;
  virtual void Visit(const OgLocationUnaryOp* node) = 0;
  virtual void Visit(const OgLocationFrameAddress* node) = 0;
  virtual void Visit(const OgLocationLiteral* node) = 0;
  virtual void Visit(const OgLocationRegister* node) = 0;
};

class OgLocationExpr::Printer {
 public:
  class Sub;

  // With numbering on, every node is written after its number (in the order nodes are first
  // met, from 0) and "#"; a node met before is written as its number alone, so a shared
  // subtree is printed once.
  Printer(std::ostream& stream, bool numberNodes) : stream_(stream), numberNodes_(numberNodes) {}

  // Holds a reference to node while it prints; nodes whose precedence is below the context's
  // are parenthesised.
  void Print(const OgLocationExprRef& node, int contextPrecedence);
  std::ostream& Stream() { return stream_; }

 private:
  static constexpr int kNumberedPrecedence = 14;

  std::ostream& stream_;
  bool numberNodes_;
  std::map<const OgLocationExpr*, int> numbers_;
};

class OgLocationExpr::NameFilter {
 public:
  virtual ~NameFilter() = default;
  virtual void WriteName(std::ostream& stream, OgCfiResourceRef resource) const = 0;
};
