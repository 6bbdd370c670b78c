// Making, comparing and ordering location-expression nodes.
#include "compiler_core/output/locexpr/OgLocationNodes.h"

#include <map>
#include <tuple>
#include <utility>


namespace {

// The answers of one outermost comparison, by pair of nodes: trees built apart can share
// subtrees in the same places, and each pair is then compared once instead of once per path.
std::map<std::pair<const OgLocationExpr*, const OgLocationExpr*>, bool>* comparedPairs = nullptr;

}  // namespace

// Handles are equal when they share a node, or when kinds match and the node's own Equals agrees;
// a null handle equals only another null. Equals compares operands through this operator again, so
// the tree is walked by mutual recursion, and the pair table is consulted on the nested calls.
bool operator==(const OgLocationExprRef& a, const OgLocationExprRef& b) {
  if (a.Get() == b.Get()) return true;
  if (!a || !b || a->Kind() != b->Kind()) return false;
  // Only the outermost pair enters here. Its own answer is not stored, as the table lives no
  // longer than this call.
  if (!comparedPairs) {
    std::map<std::pair<const OgLocationExpr*, const OgLocationExpr*>, bool> pairs;
    comparedPairs = &pairs;
    // The destructor clears the pointer on return and also when Equals throws; a pointer left set
    // would lead the next comparison to a dead map. Declared after pairs, reset is destroyed
    // first.
    struct Reset {
      ~Reset() { comparedPairs = nullptr; }
    } reset;
    return a->Equals(*b);
  }
  // The pair is ordered, so (x, y) and (y, x) are separate entries. Raw addresses serve as keys
  // because the table does not outlast the trees being compared.
  const auto key = std::make_pair(a.Get(), b.Get());
  if (const auto known = comparedPairs->find(key); known != comparedPairs->end()) return known->second;
  // Equals may add entries for deeper pairs, so this answer is inserted only after the descent.
  const bool equal = a->Equals(*b);
  comparedPairs->emplace(key, equal);
  return equal;
}

// A total order over nodes: null comes before every node, then kinds by enumerator, then contents.
// Two nulls take the first return, so neither is less.
bool operator<(const OgLocationExprRef& a, const OgLocationExprRef& b) {
  if (a.Get() == b.Get() || !b) return false;
  if (!a) return true;
  // Less casts its argument to its own class without a check, so different kinds must be settled
  // before it is called.
  if (a->Kind() != b->Kind()) return a->Kind() < b->Kind();
  return a->Less(*b);
}

// Nodes are handed out only through handles, so the first reference is the maker's.
OgLocationExprRef OgLocationExpr::MakeRegister(OgCfiResourceRef resource) {
  return OgLocationExprRef(new OgLocationRegister(resource));
}

OgLocationExprRef OgLocationExpr::MakeUnsignedLiteral(std::uint32_t low, std::uint32_t high) {
  // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined. Low
  // 1 and high 2 give 0x200000001.
  return OgLocationExprRef(new OgLocationLiteral((std::uint64_t{high} << 32) | low, false));
}

// The upper half is zero, so 0xFFFFFFFF stays 4294967295 and does not become -1.
OgLocationExprRef OgLocationExpr::MakeLiteralHandle(std::uint32_t value) { return MakeUnsignedLiteral(value, 0); }

OgLocationExprRef OgLocationExpr::MakeSignedLiteral(std::int64_t value) {
  // The bits are kept in two's complement: -1 is stored as 64 one bits, with the signed flag set.
  return OgLocationExprRef(new OgLocationLiteral(static_cast<std::uint64_t>(value), true));
}

// The argument is sign-extended on the way to 64 bits, so -1 here and 0xFFFFFFFF given to
// MakeLiteralHandle make unequal literals.
OgLocationExprRef OgLocationExpr::MakeLiteral(std::int32_t value) { return MakeSignedLiteral(value); }

OgLocationExprRef OgLocationExpr::MakeFrameAddress(OgCfiFrameRef frame) {
  return OgLocationExprRef(new OgLocationFrameAddress(frame));
}

OgLocationExprRef OgLocationExpr::MakeUnary(std::int32_t op, OgLocationExprRef operand) {
  return OgLocationExprRef(new OgLocationUnaryOp(op, std::move(operand)));
}

OgLocationExprRef OgLocationExpr::MakeBinary(std::int32_t op, OgLocationExprRef left, OgLocationExprRef right) {
  return OgLocationExprRef(new OgLocationBinaryOp(op, std::move(left), std::move(right)));
}

OgLocationExprRef OgLocationExpr::MakeTrinary(std::int32_t op, OgLocationExprRef first, OgLocationExprRef second,
                                              OgLocationExprRef third) {
  return OgLocationExprRef(new OgLocationTrinaryOp(op, std::move(first), std::move(second), std::move(third)));
}

OgLocationExprRef OgLocationExpr::MakeLoad(OgLocationExprRef address, std::uint8_t size, std::int32_t segmentType) {
  return OgLocationExprRef(new OgLocationLoad(std::move(address), size, segmentType));
}

OgLocationExprRef OgLocationExpr::MakeLoad(OgLocationExprRef address, std::int32_t segmentType) {
  return MakeLoad(std::move(address), kDefaultLoadSize, segmentType);
}

// The node gets its own copy of the bytes, but the indices pointer is copied as a pointer and
// still refers to the caller's tables.
OgLocationExprRef OgLocationExpr::MakeCode(const OgLocationCodeData& code) {
  return OgLocationExprRef(new OgLocationCode(code));
}

// The null test makes a direct call with another kind answer false; calls from operator== have
// matched the kinds already.
bool OgLocationRegister::Equals(const OgLocationExpr& other) const {
  const OgLocationRegister* that = other.AsRegister();
  return that && resource_ == that->resource_;
}

// The other node must be a register: the cast result is used unchecked, here and in the Less of
// the other kinds.
bool OgLocationRegister::Less(const OgLocationExpr& other) const { return resource_ < other.AsRegister()->resource_; }

// Only the 64 bits count, so a signed -1 equals an unsigned literal whose halves are both
// 0xFFFFFFFF.
bool OgLocationLiteral::Equals(const OgLocationExpr& other) const {
  const OgLocationLiteral* that = other.AsLiteral();
  return that && value_ == that->value_;
}

// The comparison is unsigned, so a literal made from -1 sorts after one made from 1.
bool OgLocationLiteral::Less(const OgLocationExpr& other) const { return value_ < other.AsLiteral()->value_; }

bool OgLocationFrameAddress::Equals(const OgLocationExpr& other) const {
  const OgLocationFrameAddress* that = other.AsFrameAddress();
  return that && frame_ == that->frame_;
}

bool OgLocationFrameAddress::Less(const OgLocationExpr& other) const {
  return frame_ < other.AsFrameAddress()->frame_;
}

// The operator number is tested first because it is cheap; the operand test may walk a whole
// subtree.
bool OgLocationUnaryOp::Equals(const OgLocationExpr& other) const {
  const OgLocationUnaryOp* that = other.AsUnaryOp();
  return that && op_ == that->op_ && operand_ == that->operand_;
}

bool OgLocationUnaryOp::Less(const OgLocationExpr& other) const {
  const OgLocationUnaryOp& that = *other.AsUnaryOp();
  if (op_ != that.op_) return op_ < that.op_;
  return operand_ < that.operand_;
}

bool OgLocationBinaryOp::Equals(const OgLocationExpr& other) const {
  const OgLocationBinaryOp* that = other.AsBinaryOp();
  return that && op_ == that->op_ && left_ == that->left_ && right_ == that->right_;
}

// Lexicographic by operator, left, right. With one operator and literal operands, (1, 5) is less
// than (1, 7) because the lefts are equal and 5 < 7 decides.
bool OgLocationBinaryOp::Less(const OgLocationExpr& other) const {
  const OgLocationBinaryOp& that = *other.AsBinaryOp();
  if (op_ != that.op_) return op_ < that.op_;
  // Equality of the lefts is by content, not address, so equal subtrees built apart still pass the
  // decision on to the right operand. operator< sets up no pair table, so this test starts one of
  // its own.
  if (left_ == that.left_) return right_ < that.right_;
  return left_ < that.left_;
}

bool OgLocationTrinaryOp::Equals(const OgLocationExpr& other) const {
  const OgLocationTrinaryOp* that = other.AsTrinaryOp();
  return that && op_ == that->op_ && first_ == that->first_ && second_ == that->second_ && third_ == that->third_;
}

bool OgLocationTrinaryOp::Less(const OgLocationExpr& other) const {
  const OgLocationTrinaryOp& that = *other.AsTrinaryOp();
  if (op_ != that.op_) return op_ < that.op_;
  // Each operand decides only if the ones before it are equal; skipping a test would let both a <
  // b and b < a hold, which ordered containers cannot bear.
  if (!(first_ == that.first_)) return first_ < that.first_;
  if (!(second_ == that.second_)) return second_ < that.second_;
  return third_ < that.third_;
}

bool OgLocationLoad::Equals(const OgLocationExpr& other) const {
  const OgLocationLoad* that = other.AsLoad();
  return that && segmentType_ == that->segmentType_ && size_ == that->size_ && address_ == that->address_;
}

// The plain numbers are ordered before the address, so the address trees are walked only for loads
// of the same segment type and size.
bool OgLocationLoad::Less(const OgLocationExpr& other) const {
  const OgLocationLoad& that = *other.AsLoad();
  if (segmentType_ != that.segmentType_) return segmentType_ < that.segmentType_;
  if (size_ != that.size_) return size_ < that.size_;
  return address_ < that.address_;
}

bool OgLocationCode::Equals(const OgLocationExpr& other) const {
  const OgLocationCode* that = other.AsCode();
  return that && data_.littleEndian == that->data_.littleEndian && data_.addressSize == that->data_.addressSize &&
         data_.code == that->data_.code;
}

// The same three fields as in Equals, so two code nodes are equal exactly when neither is less.
// std::tie compares by reference without copying the bytes; false sorts before true, and a byte
// sequence sorts after its own proper prefix.
bool OgLocationCode::Less(const OgLocationExpr& other) const {
  const OgLocationCodeData& that = other.AsCode()->data_;
  return std::tie(data_.littleEndian, data_.addressSize, data_.code) <
         std::tie(that.littleEndian, that.addressSize, that.code);
}
