// The switch-code generator prototypes.
#include "compiler_core/stm8/TaTargetObjects.h"

#include "compiler_core/codegen/CgSwitchGenerators.h"


namespace {

// The six ways of generating a switch: compare chains for 8/16-bit and for 32-bit values, a
// subtract-and-branch chain, value-lookup tables with 8-bit and 16-bit values, and an indexed
// table of addresses. The generators' estimates and code come with the target model.
class TaSwitchGenerator final : public TtSwitchGenerator {
 public:
  explicit TaSwitchGenerator(int kind) : kind_(kind) {}
  int Kind() const override { return kind_; }

 private:
  int kind_;
};

}  // namespace

void RegisterSwitchGenerators() {
  for (int kind = 1; kind <= 6; ++kind)
    CgSwitchGeneratorRegistry::Instance().Register(std::make_unique<TaSwitchGenerator>(kind));
}
