// One question of jump threading: does `a kind b` hold, given the tests on the way to where it
// is asked? The collector takes the facts of the dominating tests one at a time, nearest first,
// answers from the implication tables when a fact names the question's numbers, narrows a value
// range when the question compares with a constant, and records what it cannot use yet.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

class GoConstCvm;
class GoExprCvm;
class GoJumpThreading;
class GoValueNumberJumpTransformer;
class PaType;

class GoValueNumberTestCollector {
public:
  // `constant` is operand 2's constant when it is one.
  GoValueNumberTestCollector(GoJumpThreading& threading, uint32_t first, uint32_t second, const GoConstCvm* constant,
                             int32_t kind, PaType* type, GoValueNumberJumpTransformer* transformer);

  // The kind that holds when `kind` does not: 38 and 39, 41 and 42.
  static int32_t Inverse(int32_t kind);
  // What a fact a `fact` b says of the question a `question` b (swapped: of b `question` a):
  // 1 or 0, or -1 for nothing.
  static int32_t Implies(int32_t fact, int32_t question, bool swapped);

  // Takes the fact `x kind y` that holds where the question is asked; answers whether it
  // decided the question (and queued the transformer).
  bool Test(const GoExprCvm* x, const GoExprCvm* y, int32_t kind);

  // The range operand 1 may take, when the question compares with a constant.
  bool HasRange() const { return range_.has_value(); }
  int64_t Min() const { return range_->first; }
  int64_t Max() const { return range_->second; }

private:
  struct Operand {
    uint32_t number;
    const GoConstCvm* constant;
  };
  // x > y as a fact the tables know: x >= y + 1 for a constant y, else y < x. False when y + 1
  // does not exist in the type.
  bool Greater(Operand& x, Operand& y, int32_t& kind) const;
  // Narrows the range by `operand 1 kind value`.
  void Narrow(int32_t kind, int64_t value);
  // The answer the range gives, or -1.
  int32_t FromRange() const;
  bool Answer(int32_t outcome);
  bool Recorded(uint32_t x, uint32_t y, int32_t kind) const { return facts_.count({x, y, kind}) != 0; }

  GoJumpThreading& threading_;
  uint32_t first_;
  uint32_t second_;
  std::optional<int64_t> constant_;
  int32_t kind_;
  PaType* type_;
  GoValueNumberJumpTransformer* transformer_;
  std::set<std::tuple<uint32_t, uint32_t, int32_t>> facts_;
  std::optional<std::pair<int64_t, int64_t>> range_;
};

// The value of an integer constant in its type's signedness, when the range arithmetic holds
// every value of the type and one beyond each end (types below 64 bits).
std::optional<int64_t> GoRangeValue(const GoConstCvm* constant);
// The lowest and highest value of an integer type the range arithmetic can hold.
std::optional<std::pair<int64_t, int64_t>> GoTypeRange(PaType* type);
