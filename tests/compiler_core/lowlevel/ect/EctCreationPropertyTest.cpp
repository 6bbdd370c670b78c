// The oracle against miscompiles of the creation rules: random requests of every operator
// over 8- and 16-bit unknowns and constants, nested so that rules feed rules, are made through
// creation; the value made and the request as written are evaluated under assignments of the
// unknowns (every assignment when only the two 8-bit unknowns occur) and must agree modulo
// 2^size. No request may end at the restart limit.
#include "compiler_core/lowlevel/ect/EctCreationLimit.h"
#include "compiler_core/lowlevel/ect/EctLeafKinds.h"
#include "tests/compiler_core/lowlevel/ect/EctValueTesting.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

namespace {

using Impl = EctValueNumberFactory::Impl;

bool IsConstant(const Ref& x) { return x.IsConstant(); }
uint64_t Bits(const Ref& x) { return x.GetValue64(64, false); }
uint64_t Mask(uint32_t size) { return size == 0 || size >= 64 ? ~uint64_t(0) : (uint64_t(1) << size) - 1; }
uint64_t SignExtend(uint64_t value, uint32_t bits) {
  if (bits == 0 || bits >= 64) return value;
  const uint64_t sign = uint64_t(1) << (bits - 1);
  return ((value & Mask(bits)) ^ sign) - sign;
}

bool IsComparison(int op) { return op >= Op::kCmpGt && op <= Op::kCmpNe; }

// Values of the unknowns by their Ids.
using Assignment = std::map<uint32_t, uint64_t>;
// A division by zero: the value is undefined and any answer is right.
struct Undefined {};

// What an operator gives for operand values at size s; `compareAt` is the width at which a
// comparison compares (the request's size for a request, the whole values for a node).
uint64_t Apply(int op, uint32_t s, uint64_t a, uint64_t b, uint32_t compareAt) {
  const uint64_t m = Mask(s);
  const uint64_t ra = a & m;
  const uint64_t rb = b & m;
  switch (op) {
  case Op::kNot: return ra == 0;
  case Op::kInv: return ~a & m;
  case Op::kNeg: return (0 - a) & m;
  case Op::kUCast: return a & Mask(uint32_t(std::min<uint64_t>(b, 64))) & m;
  case Op::kSCast: return SignExtend(a, uint32_t(std::min<uint64_t>(b, 64))) & m;
  case Op::kMul: return (a * b) & m;
  case Op::kDiv:
    if (rb == 0) throw Undefined();
    return ra / rb;
  case Op::kMod:
    if (rb == 0) throw Undefined();
    return ra % rb;
  case Op::kSDiv:
  case Op::kSMod: {
    const auto sa = int64_t(SignExtend(ra, s));
    const auto sb = int64_t(SignExtend(rb, s));
    if (sb == 0) throw Undefined();
    if (sa == INT64_MIN && sb == -1) return op == Op::kSDiv ? uint64_t(sa) & m : 0;
    return uint64_t(op == Op::kSDiv ? sa / sb : sa % sb) & m;
  }
  case Op::kAdd: return (a + b) & m;
  case Op::kSub: return (a - b) & m;
  case Op::kLSL: return b >= 64 ? 0 : (ra << b) & m;
  case Op::kLSR: return b >= 64 ? 0 : ra >> b;
  case Op::kASR: return uint64_t(int64_t(SignExtend(ra, s)) >> std::min<uint64_t>(b, 63)) & m;
  case Op::kAnd: return a & b & m;
  case Op::kXor: return (a ^ b) & m;
  case Op::kIor: return (a | b) & m;
  default: break;
  }
  const uint64_t ca = a & Mask(compareAt);
  const uint64_t cb = b & Mask(compareAt);
  switch (op) {
  case Op::kCmpGt: return ca > cb;
  case Op::kCmpGe: return ca >= cb;
  case Op::kCmpLt: return ca < cb;
  case Op::kCmpLe: return ca <= cb;
  case Op::kCmpEq: return ca == cb;
  case Op::kCmpNe: return ca != cb;
  default: ADD_FAILURE() << "no meaning for operator " << op; return 0;
  }
}

// The value of a node under the assignment.
uint64_t Evaluate(const EctValueNumber* node, const Assignment& values, std::map<const EctValueNumber*, uint64_t>& done) {
  if (node->IsConstant()) return node->GetValue64(64, false);
  if (node->IsUnknown()) return values.at(node->Id()) & Mask(node->Size());
  if (auto found = done.find(node); found != done.end()) return found->second;
  const uint64_t a = Evaluate(node->FirstOperand().Get(), values, done);
  const uint64_t b = node->SecondOperand() ? Evaluate(node->SecondOperand().Get(), values, done) : 0;
  const uint64_t value = Apply(node->Flag(), node->Size(), a, b, 64);
  done.emplace(node, value);
  return value;
}

// A request as written, with the value creation made of it.
struct Request {
  int op = -1;  // -1 for a leaf
  uint32_t size = 0;
  uint32_t compareSize = 64;  // the bits of the result that must agree
  std::shared_ptr<Request> first, second;
  Ref made;

  uint64_t Evaluate(const Assignment& values, std::map<const EctValueNumber*, uint64_t>& done) const {
    if (op < 0) return ::Evaluate(made.Get(), values, done);
    // Constants are unsized: a unary operator takes a folded operand whole, whatever size
    // the operand was asked at (the logical not of 0x100 is 0).
    const bool unary = op <= Op::kNeg;
    const uint64_t a = unary && first->made.IsConstant() ? first->made.GetValue64(64, false)
                                                         : first->Evaluate(values, done);
    const uint64_t b = second ? second->Evaluate(values, done) : 0;
    return Apply(op, size, a, b, size);
  }
  std::string Text() const {
    if (op < 0) return made.Text();
    std::string text = std::string("(") + (EctValueNumber::OperatorName(op) + 1) + " " + std::to_string(size) + " " +
                       first->Text();
    if (second) text += " " + second->Text();
    return text + ")";
  }
};
using RequestRef = std::shared_ptr<Request>;

class Generator {
public:
  explicit Generator(uint32_t seed) : random_(seed) {}

  // A request of the size (8 or 16 bits) with at most `depth` operators. Its operands have the
  // size too, or are 8-bit values extended to 16 bits by a cast (values are meaningful modulo
  // 2^size, so a wider use goes through an extension, as the target's semantics do); only the
  // top request may be narrower than its operands. With `narrow` only the 8-bit unknowns occur.
  RequestRef Make(int depth, bool narrow, uint32_t size) {
    if (depth == 0 || Chance(25)) return Leaf(narrow, size);
    auto request = std::make_shared<Request>();
    const int op = int(Pick(24));
    request->op = op;
    request->size = size;
    request->compareSize = IsComparison(op) ? 1 : size;
    if (op <= Op::kNeg) {
      request->first = Make(depth - 1, narrow, size);
      // Unary creation works at its operand's size.
      request->size = request->first->made.Size() ? request->first->made.Size() : 64;
      request->compareSize = std::min(request->size, request->first->compareSize);
      request->made = EctValueNumber::Create(op, request->first->made, 10);
      return request;
    }
    const uint32_t operandSize = narrow ? 8 : Chance(30) ? 8 : 16;
    if (op == Op::kUCast || op == Op::kSCast) {
      request->first = Make(depth - 1, narrow, std::min(operandSize, size));
      request->second = ConstantLeaf(1 + Pick(std::min(operandSize, size)));
    } else if (op >= Op::kLSL && op <= Op::kASR) {
      request->first = Operand(depth - 1, narrow, size);
      request->second = Chance(80) ? ConstantLeaf(ShiftCount()) : Leaf(true, 8);
    } else {
      request->first = Operand(depth - 1, narrow, size);
      request->second = Operand(depth - 1, narrow, size);
    }
    if ((op == Op::kUCast || op == Op::kSCast) && Chance(50)) {
      // The same extension through the cast routine the handle's Cast uses.
      const auto from = uint32_t(Bits(request->second->made));
      request->made = EctValueNumber::CreateCast(size, from, op == Op::kSCast, request->first->made, 10);
      return request;
    }
    if (op == Op::kAnd && IsConstant(request->second->made) && Chance(30)) {
      // The low bits through the routine of the handle's LowBits.
      const unsigned n = 1 + unsigned(Pick(size));
      request->second = ConstantLeaf(n == 64 ? ~uint64_t(0) : (uint64_t(1) << n) - 1);
      request->size = n;
      request->compareSize = n;
      request->made = EctValueNumber::CreateLowBits(request->first->made, n, 10);
      return request;
    }
    request->made = EctValueNumber::Create(op, size, request->first->made, request->second->made, 10);
    return request;
  }

  // A request narrower than its operands.
  RequestRef MakeNarrowing(int depth) {
    auto request = std::make_shared<Request>();
    static const int kOperators[] = {Op::kAdd, Op::kSub, Op::kMul, Op::kAnd, Op::kIor, Op::kXor, Op::kLSR,
                                     Op::kDiv, Op::kMod, Op::kASR, Op::kSDiv, Op::kCmpEq, Op::kCmpLt};
    request->op = kOperators[Pick(std::size(kOperators))];
    request->size = 8;
    request->compareSize = IsComparison(request->op) ? 1 : 8;
    request->first = Make(depth - 1, false, 16);
    request->second = request->op == Op::kLSR || request->op == Op::kASR ? ConstantLeaf(ShiftCount())
                                                                           : Make(depth - 1, false, 16);
    request->made = EctValueNumber::Create(request->op, 8, request->first->made, request->second->made, 10);
    return request;
  }

  std::vector<Ref> unknowns8{Unknown(8), Unknown(8)};
  std::vector<Ref> unknowns16{Unknown(16), Unknown(16)};

  uint64_t Value() { return random_(); }
  bool Chance(int percent) { return int(Pick(100)) < percent; }
  uint64_t Pick(uint64_t n) { return random_() % n; }

private:
  // An operand of a request of the size: of the size, or an 8-bit value extended to 16 bits.
  RequestRef Operand(int depth, bool narrow, uint32_t size) {
    if (size != 16 || !Chance(30)) return Make(depth, narrow, size);
    auto cast = std::make_shared<Request>();
    cast->op = Chance(50) ? Op::kUCast : Op::kSCast;
    cast->size = 16;
    cast->compareSize = 16;
    cast->first = Make(depth, narrow, 8);
    cast->second = ConstantLeaf(8);
    cast->made = EctValueNumber::Create(cast->op, 16, cast->first->made, cast->second->made, 10);
    return cast;
  }

  uint64_t ShiftCount() {
    static const uint64_t kCounts[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 63, 64, 70};
    return kCounts[Pick(std::size(kCounts))];
  }
  RequestRef ConstantLeaf(uint64_t value) {
    auto leaf = std::make_shared<Request>();
    leaf->made = Constant(value);
    return leaf;
  }
  RequestRef Leaf(bool narrow, uint32_t size) {
    if (Chance(35)) {
      static const uint64_t kConstants[] = {0,    1,      2,      3,      4,      5,      7,   8,
                                            0x0F, 0xF0,   0x7F,   0x80,   0xFF,   0x100,  0xFFFB, 0x7FFF,
                                            0x8000, 0xFFFF, 0x1FF, 0xFF00, ~uint64_t(0), ~uint64_t(0) - 4};
      return ConstantLeaf(kConstants[Pick(std::size(kConstants))]);
    }
    auto leaf = std::make_shared<Request>();
    leaf->made = narrow || size == 8 ? unknowns8[Pick(2)] : unknowns16[Pick(2)];
    leaf->compareSize = leaf->made.Size();
    return leaf;
  }

  std::mt19937_64 random_;
};

// The first assignment under which the made value and the request disagree, as a text.
std::optional<std::string> Disagreement(const Request& request, const Assignment& values) {
  std::map<const EctValueNumber*, uint64_t> done;
  uint64_t expected = 0;
  try {
    expected = request.Evaluate(values, done);
  } catch (const Undefined&) {
    return std::nullopt;
  }
  uint64_t made = 0;
  done.clear();
  try {
    made = Evaluate(request.made.Get(), values, done);
  } catch (const Undefined&) {
    return "the value made divides by zero";
  }
  const uint32_t size = request.compareSize;
  if (((made ^ expected) & Mask(size)) == 0) return std::nullopt;
  std::ostringstream text;
  text << std::hex << "expected 0x" << (expected & Mask(size)) << ", made 0x" << (made & Mask(size)) << " with";
  for (const auto& [id, value] : values) text << " #" << std::dec << id << "=0x" << std::hex << value;
  return text.str();
}

TEST(EctCreationPropertyTest, TheValueMadeEqualsTheRequestUnderEveryAssignment) {
  const uint64_t limitHits = EctCreationLimit::Counted().count;
  int exhaustive = 0;
  // A deeper run: ECT_PROPERTY_SEEDS=1000.
  const char* seeds = std::getenv("ECT_PROPERTY_SEEDS");
  const uint32_t seedCount = seeds ? uint32_t(std::strtoul(seeds, nullptr, 10)) : 40;
  for (uint32_t seed = 1; seed <= seedCount; ++seed) {
    Generator generator(seed);
    const auto& x = generator.unknowns8;
    const auto& u = generator.unknowns16;
    static const uint64_t kEdges[] = {0, 1, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFF};
    for (int i = 0; i < 400; ++i) {
      const bool narrow = i % 4 == 0;
      const RequestRef request = i % 5 == 3 ? generator.MakeNarrowing(i % 4 + 2)
                                            : generator.Make(i % 4 + 2, narrow, narrow || i % 2 ? 8 : 16);
      if (request->op < 0) continue;
      std::optional<std::string> failure;
      if (narrow && exhaustive < 60) {
        ++exhaustive;
        for (uint64_t a = 0; a < 256 && !failure; ++a)
          for (uint64_t b = 0; b < 256 && !failure; ++b)
            failure = Disagreement(*request, {{x[0]->Id(), a}, {x[1]->Id(), b}, {u[0]->Id(), 0}, {u[1]->Id(), 0}});
      } else {
        for (int k = 0; k < 200 && !failure; ++k) {
          auto value = [&](uint32_t bits) {
            return k < 64 ? kEdges[(k + bits) % std::size(kEdges)] & Mask(bits) : generator.Value() & Mask(bits);
          };
          failure = Disagreement(*request, {{x[0]->Id(), value(8)},
                                            {x[1]->Id(), kEdges[k % std::size(kEdges)] & 0xFF},
                                            {u[0]->Id(), value(16)},
                                            {u[1]->Id(), generator.Value() & 0xFFFF}});
        }
      }
      if (failure) ADD_FAILURE() << request->Text() << "\n  made " << request->made.Text() << "\n  " << *failure;
    }
  }
  EXPECT_EQ(EctCreationLimit::Counted().count, limitHits)
      << "a request kept changing between " << EctValueNumber::OperatorName(EctCreationLimit::Counted().fromOperator)
      << " and " << EctValueNumber::OperatorName(EctCreationLimit::Counted().toOperator);
}

}  // namespace
