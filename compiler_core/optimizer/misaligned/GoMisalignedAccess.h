// Whether an indirect access may miss the alignment of its type, from what its address
// shows: the structure it reaches into, a named variable's own alignment, and the residues of
// the offsets added to the base.
#pragma once

#include <cstdint>

class GoExprCvm;
class GoIndExprCvm;
class PaType;

// An integer known to equal k + g * m for some integer m: (0, 1) knows nothing, (c, 0) is c.
struct GoResidue {
  int32_t k = 0;
  int32_t g = 1;
};

int32_t GoResidueGcd(int32_t a, int32_t b);
GoResidue GoIndexResidue(const GoExprCvm* index);
GoResidue GoAddressResidue(const GoExprCvm* address, const GoExprCvm* base);
int32_t GoAddressAlignment(const GoExprCvm* address, const GoExprCvm* base);
bool GoIsTransparentPointerConversion(PaType* from, PaType* to);

// `structure` and `index` receive the structure type met on the way down the address and the
// index type of the pointer that reaches it (or of the access's own pointer); null when none.
// A misaligned access met while the ALF output is written stops the compiler.
bool GoIsMisalignedAccess(const GoIndExprCvm& access, PaType** structure, PaType** index);
