// Construction of idiom descriptors; matching comes with the loop optimizer's recogniser.
#include "compiler_core/optimizer/entry/GoLoopIdiomDescriptor.h"

#include "compiler_core/util/FatalGeneralError.h"

GoLoopIdiomDescriptor::GoLoopIdiomDescriptor(int32_t kind, PaSymbol* routine, uint16_t typeCode,
                                             uint16_t countTypeCode, int32_t countMultiplier)
    : kind_(kind), routine_(routine), typeCodes_{typeCode, typeCode, countTypeCode},
      countMultiplier_(countMultiplier) {}

GoLoopIdiomDescriptor::GoLoopIdiomDescriptor(int32_t kind, PaSymbol* routine, uint16_t typeCode1,
                                             uint16_t typeCode2, uint16_t typeCode3, uint16_t memory1,
                                             uint16_t memory2, uint16_t memory3)
    : kind_(kind), routine_(routine), typeCodes_{typeCode1, typeCode2, typeCode3}, memory_{memory1, memory2, memory3} {}

bool GoLoopIdiomDescriptor::Match(const GoLoopIdiomCandidate&, GoLoopIdiomMatch&) const {
  FatalGeneralError("GoLoopIdiomDescriptor::Match: not built yet");
}

int32_t GoLoopIdiomCandidateKind(const GoLoopIdiomCandidate&) {
  FatalGeneralError("GoLoopIdiomCandidateKind: not built yet");
}
