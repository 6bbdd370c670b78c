// Where each bit of a stored value comes from: a constant 0 or 1, a bit of some node of the
// tree, or nobody knows. The bit-field pass builds one per store it rebuilds through the
// target's bit-field controller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class GoExprCvm;

struct GoBitSource {
  enum State : uint8_t { unknown = 0, zero = 1, one = 2, node = 3 };
  State state = unknown;
  GoExprCvm* from = nullptr;
  int32_t bit = -1;
};

class GoBitSourceVector {
public:
  explicit GoBitSourceVector(int32_t width) : bits_(static_cast<size_t>(width)) {}

  int32_t Width() const { return static_cast<int32_t>(bits_.size()); }
  const GoBitSource& operator[](int32_t k) const { return bits_[static_cast<size_t>(k)]; }
  GoBitSource& operator[](int32_t k) { return bits_[static_cast<size_t>(k)]; }

  void FromConstant(uint64_t value);
  // Bit k is bit k of the node where it may be non-zero, else 0.
  void FromNode(GoExprCvm* node, uint64_t maybe);
  // Combine with the other side's sources; false when a bit of `demanded` would need two
  // sources that are not constants.
  bool AndWith(const GoBitSourceVector& other, uint64_t demanded);
  bool OrWith(const GoBitSourceVector& other, uint64_t demanded);
  // Moved up by the count, with zeros below; moved down, with zeros or (for a signed value)
  // unknown bits above.
  void MoveUp(int32_t count);
  void MoveDown(int32_t count, bool fillUnknown);

private:
  // Bit k of `this` combined with `theirs` when `theirs` decides: `keeps` keeps ours, `stays` is
  // the constant of ours that stays.
  bool Combine(const GoBitSourceVector& other, uint64_t demanded, GoBitSource::State keeps, GoBitSource::State stays);

  std::vector<GoBitSource> bits_;
};
