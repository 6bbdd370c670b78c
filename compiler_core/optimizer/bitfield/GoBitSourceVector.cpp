#include "compiler_core/optimizer/bitfield/GoBitSourceVector.h"

void GoBitSourceVector::FromConstant(uint64_t value) {
  for (int32_t k = 0; k < Width(); ++k)
    (*this)[k] = {k < 64 && ((value >> k) & 1) ? GoBitSource::one : GoBitSource::zero, nullptr, -1};
}

void GoBitSourceVector::FromNode(GoExprCvm* node, uint64_t maybe) {
  for (int32_t k = 0; k < Width(); ++k)
    (*this)[k] = k < 64 && ((maybe >> k) & 1) ? GoBitSource{GoBitSource::node, node, k} : GoBitSource{GoBitSource::zero};
}

// For an or, a 0 on the other side keeps this side and a 1 on this side stays; for an and, a 1
// on the other side keeps this side and a 0 here stays. Otherwise the other side decides,
// unless neither side is a constant.
bool GoBitSourceVector::Combine(const GoBitSourceVector& other, uint64_t demanded, GoBitSource::State keeps,
                                GoBitSource::State stays) {
  for (int32_t k = 0; k < Width(); ++k) {
    GoBitSource& mine = (*this)[k];
    const GoBitSource& theirs = other[k];
    const bool mineConstant = mine.state == GoBitSource::zero || mine.state == GoBitSource::one;
    const bool theirsConstant = theirs.state == GoBitSource::zero || theirs.state == GoBitSource::one;
    if (theirs.state == keeps || mine.state == stays) continue;
    if (mineConstant || theirsConstant) {
      mine = theirs;
      continue;
    }
    if (k < 64 && ((demanded >> k) & 1)) return false;
    mine = GoBitSource{};
  }
  return true;
}

bool GoBitSourceVector::AndWith(const GoBitSourceVector& other, uint64_t demanded) {
  return Combine(other, demanded, GoBitSource::one, GoBitSource::zero);
}

bool GoBitSourceVector::OrWith(const GoBitSourceVector& other, uint64_t demanded) {
  return Combine(other, demanded, GoBitSource::zero, GoBitSource::one);
}

void GoBitSourceVector::MoveUp(int32_t count) {
  for (int32_t k = Width() - 1; k >= 0; --k) (*this)[k] = k >= count ? (*this)[k - count] : GoBitSource{GoBitSource::zero};
}

void GoBitSourceVector::MoveDown(int32_t count, bool fillUnknown) {
  for (int32_t k = 0; k < Width(); ++k)
    (*this)[k] = k + count < Width() ? (*this)[k + count]
                 : fillUnknown       ? GoBitSource{}
                                     : GoBitSource{GoBitSource::zero};
}
