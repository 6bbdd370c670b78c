// The target's inspector over one code-generator node: the questions its instruction templates
// ask about the tree below it (same value as another tree, a constant through a cast, a run of
// one-bits, the alignment of an address, a rotate), answered by the context tracker's queries.
#pragma once

#include <cstdint>

class CgCvm;

class TtCvmInspector {
public:
  explicit TtCvmInspector(const CgCvm& node) : node_(node) {}

  // The two trees compute the same value: same shape, kinds, types and data.
  bool Equals(const CgCvm* other) const;
  // The node when it is a constant; with the flag, also the constant a cast converts.
  const CgCvm* AsConstant(bool lookThroughCasts) const;
  bool ConstantWord(bool lookThroughCasts, int32_t& out, int word) const;
  // Only a constant node itself.
  bool ConstantWord(int32_t& out, int word) const { return ConstantWord(false, out, word); }
  // The constant is one run of `width` one-bits starting at bit `shift`.
  bool IsBitRun(bool lookThroughCasts, int& width, int& shift) const;
  bool IsBitRun(int& width, int& shift) const { return IsBitRun(false, width, shift); }
  bool IsBitRun(bool lookThroughCasts) const;
  bool IsBitRun() const { return IsBitRun(false); }
  // The alignment in bytes of the address the node computes, when it is known.
  bool Alignment(unsigned& out) const;
  // A shift left and a shift right of one value that rotate it by `width` bits.
  bool IsRotate(unsigned width) const;

private:
  const CgCvm& node_;
};
