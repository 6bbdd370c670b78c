// The rule that names every single-register class, so that the allocator knows them all; no
// derivation may take it. Its allocation makes one live node per class in register order and
// releases them; its emission takes them back and stops.
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"

#include <iterator>

namespace {

constexpr int32_t kClasses[] = {4,  5,  20, 21, 22, 7,  8,  14, 23, 19, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
                                34, 35, 36, 17, 37, 15, 38, 39, 40, 41, 42, 11, 16, 43, 44, 12, 13, 45, 46};

}  // namespace

void Stm8AllocateDummy(void*, void*) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* nodes[std::size(kClasses)];
  for (size_t i = 0; i < std::size(kClasses); ++i) nodes[i] = regal.NewRegvar(kClasses[i], true);
  for (C01::reg_node* node : nodes) regal.Release(node);
}

void Stm8EmitDummy(void*, void*) {
  for (size_t i = 0; i < std::size(kClasses); ++i) TaRuleRegal::Current().GetNextReg();
  FatalGeneralError("Thou shalt not trigger the dummy rule!");
}
