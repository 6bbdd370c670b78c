// Branch conditions: names, inversion and the flags they test.
#include "compiler_core/stm8/model/TaCondition.h"

#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/model/TaReport.h"

#include <initializer_list>

namespace TaCondition {

// Relies on the numbering of the codes: names are indexed by code, and a condition and its
// opposite differ only in the lowest bit. Name answers "?" for a code out of range, while Invert
// and UseDefAsSrc stop.
const char* Name(int32_t code) {
  static const char* const kNames[] = {"T",  "F",  "UGT", "ULE", "NC",  "C",  "NE", "EQ", "NV", "V", "PL",
                                       "MI", "SGT", "SLE", "SGE", "SLT", "NH", "H", "NM", "M", "IL", "IH"};
  return code >= 0 && code <= kIh ? kNames[code] : "?";
}

int32_t Invert(int32_t code) {
  if (code < 0 || code > kIh) TaInternalError("TaCondition::Invert", "Illegal condition code");
  // Flipping the lowest bit turns kEq (7) into kNe (6) and back.
  return code ^ 1;
}

void UseDefAsSrc(int32_t code, SmallBitSet& used) {
  if (code < 0 || code > kIh) TaInternalError("TaCondition::UseDefAsSrc", "Illegal condition code");
  const auto use = [&used](std::initializer_list<uint32_t> flags) {
    for (uint32_t flag : flags) used.Insert(flag);
  };
  // A condition and its opposite read the same flags, so clearing the lowest bit lets one case
  // serve both: kSle (13) is handled as kSgt (12).
  switch (code & ~1) {
    case kUgt: return use({TaReg::kFlagZ, TaReg::kFlagC});
    case kNc: return use({TaReg::kFlagC});
    case kNe: return use({TaReg::kFlagZ});
    case kNv: return use({TaReg::kFlagV});
    case kPl: return use({TaReg::kFlagN});
    case kSgt: return use({TaReg::kFlagZ, TaReg::kFlagN, TaReg::kFlagV});
    case kSge: return use({TaReg::kFlagN, TaReg::kFlagV});
    case kNh: return use({TaReg::kFlagH});
    case kNm: return use({TaReg::kFlagI0, TaReg::kFlagI1});
    default: return;  // T, F, IL and IH read no flag
  }
}

}  // namespace TaCondition
