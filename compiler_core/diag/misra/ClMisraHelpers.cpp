// The required rules of both MISRA C versions, applied as if given in the option.
#include "compiler_core/diag/misra/ClMisraHelpers.h"

namespace {

const char kRequired1998[] =
    "1,5-9,11,14,16,17,19-21,24-26,29-35,37-39,42,43,45,46,50,52-54,56-59,61,62,64,65,68-80,83,84,87-91,94-96,"
    "98-100,103-127";
const char kRequired2004[] =
    "1.1-1.4,2.1-2.3,3.1,3.2,3.4-5.4,6.1,6.2,6.4-11.2,11.5,12.2-12.5,12.7-12.10,12.12,13.1,13.3-16.6,16.8-17.4,"
    "17.6-18,19.3-19.6,19.8-19.12,19.14-";
constexpr uint32_t kRuleCounts2004[] = {5, 4, 6, 2, 7, 5, 1, 12, 3, 6, 5, 13, 7, 10, 5, 10, 6, 4, 17, 12, 1};

}  // namespace

void ClMisrac1998Helper::ParseWord(const std::string& word, ClNumberRange& set) const {
  if (word == "required") {
    set.Parse(kRequired1998);
    return;
  }
  ClNumberRange::TyHelper::ParseWord(word, set);
}

void ClMisrac2004Helper::ParseWord(const std::string& word, ClNumberPairRange& set) const {
  if (word == "required") {
    set.Parse(kRequired2004);
    return;
  }
  ClNumberPairRange::TyHelper::ParseWord(word, set);
}

uint32_t ClMisrac2004Helper::LastRule(uint32_t chapter) const {
  if (chapter < 1 || chapter > 21) return 0;
  return kRuleCounts2004[chapter - 1];
}
