// Where the prologue copies of parameters end up once the forest is prepared over T8: a
// parameter arriving in a register is read in place only when nothing is evaluated before its
// read, a stack parameter is read in place wherever its single read lies.
#include "compiler_core/codegen/BeCvmFactory.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/codegen/flow/CgFlowGraph.h"
#include "compiler_core/codegen/forest/CgCvmFactory.h"
#include "compiler_core/codegen/forest/CgCvmForest.h"
#include "compiler_core/codegen/forest/CgParameterCopy.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "tests/compiler_core/codegen/TreeFixture.h"
#include "tests/compiler_core/codegen/t8/T8Interface.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class ParameterPlacementTest : public TreeFixture {
 protected:
  // A new function `uchar f(uchar a, uchar b)` at an optimizing level: T8 passes a in A and b
  // on the stack; each is copied into a variable of its own at the entry.
  void Begin() {
    routine_entry* routine = alloc_routine();
    routine->header.name = "f";
    type_entry* parameter = byte->FrontEndType();
    routine->type = make_routine_type_with_params(byte->FrontEndType(), parameter, parameter, nullptr, nullptr);
    BeFunctionDescription description;
    description.function = FunctionSymbolFor(routine);
    description.levelClass = 2;
    forests.emplace_back(static_cast<CgCvmForest*>(factory.BeginFunction(description)));
    a = Parameter(0);
    b = Parameter(1);
  }
  BeLocation* Parameter(int32_t index) {
    variable_entry* record = alloc_variable(2);  // automatic
    record->type = byte->FrontEndType();
    return factory.ParameterVariable(byte, VariableSymbolFor(record), true, true, index, false);
  }
  BeCvm* Address(BeLocation* location) { return factory.CvmVariable(43, byte->PointerTo(), location); }
  BeCvm* Load(BeLocation* location) {
    return factory.Indirect(48, byte, Address(location), nullptr, byte->PointerTo(), nullptr, 0);
  }
  BeCvm* Sum(BeCvm* left, BeCvm* right) { return factory.Expression(57, byte, left, right); }
  // A store into a fresh local.
  void Store(BeCvm* value) {
    BeLocation* local = factory.NewVariableLocation(byte, true, nullptr, 0, 0, false, nullptr);
    BeCvm* store = factory.Indirect(49, byte, Address(local), value, byte->PointerTo(), nullptr, 0);
    factory.AddRoot(factory.Expression(47, byte, store, nullptr), false);
  }
  // Whether the entry block still copies parameter `index` into its variable.
  bool CopiedAtEntry(uint32_t index) const {
    const CgCvmForest& forest = *forests.back();
    const CgVariableLocation* parameter = forest.Table().ParameterAt(index).location;
    for (CgRootCvm* root = forest.Blocks().StartBlock()->FirstRoot(); root; root = root->NextRoot()) {
      ParameterCopy copy;
      if (CgIsParameterCopy(root, copy) && copy.parameter->VariableLocation() == parameter) return true;
    }
    return false;
  }

  CgCvmFactory factory{new T8Interface, 0};
  std::vector<std::unique_ptr<CgCvmForest>> forests;
  BeLocation* a = nullptr;
  BeLocation* b = nullptr;
};

TEST_F(ParameterPlacementTest, ARegisterParameterIsReadInPlaceOnlyBeforeAnyOtherEvaluation) {
  const struct {
    const char* body;
    std::function<void()> emit;
    bool registerCopyStays;
  } cases[] = {
      {"x = a + 1; y = b",
       [this] {
         Store(Sum(Load(a), factory.ConstantNode(byte, Value(1))));
         Store(Load(b));
       },
       false},
      // The read of b beside a's could want A before a is read.
      {"x = a + b", [this] { Store(Sum(Load(a), Load(b))); }, true},
      {"x = 1; y = a; z = b",
       [this] {
         Store(factory.ConstantNode(byte, Value(1)));
         Store(Load(a));
         Store(Load(b));
       },
       true},
  };
  for (const auto& c : cases) {
    Begin();
    c.emit();
    factory.FinishFunction();
    // The storage of the first round, as a run sets it up, tells where a parameter arrives.
    CgCvmForest& forest = *forests.back();
    forest.EnsureDefaultAllocators();
    forest.Table().AssignInitial();
    ASSERT_TRUE(forest.Prepare()) << c.body;
    EXPECT_EQ(CopiedAtEntry(0), c.registerCopyStays) << c.body;
    // The stack parameter's single read is in place, whatever comes before it.
    EXPECT_FALSE(CopiedAtEntry(1)) << c.body;
  }
}

}  // namespace
