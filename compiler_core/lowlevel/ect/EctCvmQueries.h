// The questions the target's instruction templates ask about a code-generator tree:
// structural equality of two trees, a constant (through a cast when asked), a run of one-bits,
// the alignment of an address and a rotate. They are written over a view of the nodes, which
// names the node type and answers the accessors (kind, type code, operands, constant words,
// location, cast source type, update code, intrinsic number, a symbol's alignment and the
// alignment of what it points to), so that they hold for any tree that answers them.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The node kinds the queries know, by number.
struct EctCvmKind {
  enum : int {
    kIntrinsicCall = 1,
    kSubtraction = 15,
    kShiftLeft = 24,
    kShiftRight = 25,
    kRotate = 29,
    kCast = 34,
    kConstant = 39,
    kSymbol = 40,
    kSymbolReference = 43,
    kSymbolAccess = 48,
    kFirstUpdate = 50,
    kLastUpdate = 53,
    kSymbolPlusOffset = 57,
  };
  static bool IsSymbol(int kind) { return kind == kSymbol || kind == kSymbolReference; }
};

template <class View>
class EctCvmQueries {
public:
  using Node = typename View::Node;

  // Same shape, kinds, type codes and the data each kind holds, all the way down.
  static bool TreesEqual(const Node* a, const Node* b) {
    std::vector<std::pair<const Node*, const Node*>> pending{{a, b}};
    while (!pending.empty()) {
      auto [x, y] = pending.back();
      pending.pop_back();
      if (x == y) continue;
      if (!x || !y || !SameNode(*x, *y)) return false;
      pending.emplace_back(View::Second(*x), View::Second(*y));
      pending.emplace_back(View::First(*x), View::First(*y));
    }
    return true;
  }

  // The node itself when it is a constant; with the flag, the constant a cast converts.
  static const Node* AsConstant(const Node& node, bool lookThroughCasts) {
    if (View::Kind(node) == EctCvmKind::kConstant) return &node;
    if (!lookThroughCasts || View::Kind(node) != EctCvmKind::kCast) return nullptr;
    const Node* operand = View::First(node);
    return operand && View::Kind(*operand) == EctCvmKind::kConstant ? operand : nullptr;
  }

  static bool ConstantWord(const Node& node, bool lookThroughCasts, int32_t& out, int word) {
    const Node* constant = AsConstant(node, lookThroughCasts);
    if (!constant) return false;
    out = int32_t(View::Constant(*constant, word));
    return true;
  }

  // The constant is one run of `width` one-bits from bit `shift` up.
  static bool IsBitRun(const Node& node, bool lookThroughCasts, int& width, int& shift) {
    width = shift = 0;
    const Node* constant = AsConstant(node, lookThroughCasts);
    if (!constant) return false;
    uint64_t v = uint64_t(View::Constant(*constant, 1)) << 32 | View::Constant(*constant, 0);
    if (v == 0) return false;
    for (; (v & 1) == 0; v >>= 1) ++shift;
    for (; v & 1; v >>= 1) ++width;
    return v == 0;
  }

  // The alignment in bytes of the address the node computes.
  static bool Alignment(const Node& node, unsigned& out) {
    const int kind = View::Kind(node);
    const Node* first = View::First(node);
    const bool overSymbol = first && EctCvmKind::IsSymbol(View::Kind(*first));
    std::optional<unsigned> alignment;
    if (EctCvmKind::IsSymbol(kind)) {
      alignment = View::SymbolAlignment(node);
    } else if (kind == EctCvmKind::kSymbolAccess && overSymbol) {
      alignment = View::PointedToAlignment(*first);
    } else if (kind == EctCvmKind::kSymbolPlusOffset && overSymbol && View::Second(node) &&
               View::Kind(*View::Second(node)) == EctCvmKind::kConstant) {
      alignment = View::SymbolAlignment(*first);
      if (alignment && *alignment > 0) {
        const auto offset = int64_t(int32_t(View::Constant(*View::Second(node), 0)));
        const auto rest = uint64_t((offset % int64_t(*alignment) + int64_t(*alignment)) % int64_t(*alignment));
        alignment = rest & 1 ? 1u : rest & 2 ? 2u : rest & 4 ? 4u : *alignment;
      }
    }
    if (!alignment) return false;
    out = *alignment;
    return true;
  }

  // A shift left and a shift right of one value by amounts that add up to the width.
  static bool IsRotate(const Node& node, unsigned width) {
    if (View::Kind(node) != EctCvmKind::kRotate || !View::First(node) || !View::Second(node)) return false;
    const Node* left = View::First(node);
    const Node* right = View::Second(node);
    if (View::Kind(*left) == EctCvmKind::kShiftRight) std::swap(left, right);
    if (View::Kind(*left) != EctCvmKind::kShiftLeft || View::Kind(*right) != EctCvmKind::kShiftRight) return false;
    if (!TreesEqual(View::First(*left), View::First(*right))) return false;
    const Node* leftAmount = View::Second(*left);
    const Node* rightAmount = View::Second(*right);
    if (!leftAmount || !rightAmount) return false;
    if (IsConstant(*leftAmount) && IsConstant(*rightAmount))
      return uint64_t(View::Constant(*leftAmount, 0)) + View::Constant(*rightAmount, 0) == width;
    return IsWidthLess(*leftAmount, *rightAmount, width) || IsWidthLess(*rightAmount, *leftAmount, width);
  }

private:
  static bool IsConstant(const Node& node) { return View::Kind(node) == EctCvmKind::kConstant; }

  // amount is width - other.
  static bool IsWidthLess(const Node& amount, const Node& other, unsigned width) {
    if (View::Kind(amount) != EctCvmKind::kSubtraction || !View::First(amount)) return false;
    const Node& minuend = *View::First(amount);
    return IsConstant(minuend) && View::Constant(minuend, 0) == width && TreesEqual(View::Second(amount), &other);
  }

  static bool SameNode(const Node& a, const Node& b) {
    const int kind = View::Kind(a);
    if (kind != View::Kind(b) || View::Parst(a) != View::Parst(b)) return false;
    if (kind == EctCvmKind::kIntrinsicCall) return View::IntrinsicNumber(a) == View::IntrinsicNumber(b);
    if (kind == EctCvmKind::kCast) return View::FromType(a) == View::FromType(b);
    if (kind == EctCvmKind::kConstant) return View::Constant(a, 0) == View::Constant(b, 0);
    if (EctCvmKind::IsSymbol(kind)) return View::Location(a) == View::Location(b);
    if (kind >= EctCvmKind::kFirstUpdate && kind <= EctCvmKind::kLastUpdate) return View::Update(a) == View::Update(b);
    return true;
  }
};
