// Loop pragmas: a request written in the source that reaches the loop passes on the head
// label of the loop the IR builder made. A label owns at most one; a copied label gets its
// own copy.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>
#include <memory>

class GoPragma {
public:
  GoPragma() = default;
  GoPragma(const GoPragma&) = delete;
  GoPragma& operator=(const GoPragma&) = delete;
  virtual ~GoPragma() = default;
  virtual std::unique_ptr<GoPragma> Clone() const = 0;
};

// Unroll the loop `count` times (never 0); `range` is the loop statement's.
class GoPragmaUnroll final : public GoPragma {
public:
  GoPragmaUnroll(uint32_t count, const DiSourceRange& range) : count_(count), range_(range) {}
  std::unique_ptr<GoPragma> Clone() const override { return std::make_unique<GoPragmaUnroll>(count_, range_); }

  uint32_t Count() const { return count_; }
  void SetCount(uint32_t count) { count_ = count; }
  const DiSourceRange& Range() const { return range_; }

private:
  uint32_t count_;
  DiSourceRange range_;
};
