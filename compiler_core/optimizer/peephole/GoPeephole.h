// The peephole pass: simplifies the expression trees of a function bottom-up, steered by what
// each node's consumers need of its bits and by what is known of them, and moves operations
// into the narrowest integer type that keeps their value. Other passes use it on single
// statements or expressions.
#pragma once

#include <cstdint>
#include <memory>

class GoExprCvm;
class GoFunction;
class GoPeepholeImpl;
class GoRootCvm;

class GoPeephole {
public:
  explicit GoPeephole(GoFunction& function);
  ~GoPeephole();
  GoPeephole(const GoPeephole&) = delete;
  GoPeephole& operator=(const GoPeephole&) = delete;

  // Simplifies every statement of the function once; answers 0.
  int Optimize();
  void Simplify(GoRootCvm* root);
  // Walks the expression with only the bits of `mask` demanded; answers true as soon as a
  // rule changed the tree (the rest of it is then left unvisited).
  bool SimplifiesWithValue(GoExprCvm* expression, uint64_t mask);

  GoPeepholeImpl& Impl() { return *impl_; }

private:
  std::unique_ptr<GoPeepholeImpl> impl_;
};
