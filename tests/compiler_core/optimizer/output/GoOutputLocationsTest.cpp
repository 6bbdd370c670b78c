// Where the output says variables live: register candidacy by flag 8 and volatility, for
// variables and parameters, and the location sets of accesses and debug steps.
#include "tests/compiler_core/optimizer/output/OutputFixture.h"

#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

using OutputLocations = OutputFixture;

TEST_F(OutputLocations, RegisterCandidacyNeedsFlagEightAndNoVolatility) {
  GoFunctionImpl& function = universe.Function();
  GoVar* parameter = function.VarTab().NewTemporary(universe.TypeNamed("int"));
  function.SetEntryInfo(nullptr, {parameter}, GoOptimizeSettings(), nullptr, {}, 0, {});
  Read("expr (store int var=v2 off=0 (varaddr int* v2) (load int var=v1 off=0 (varaddr int* v1)))\n");
  GoVar* shaky = function.VarTab().NewTemporary(universe.TypeNamed("int")->AddVolatile());
  Read("expr (store int var=v3 off=0 (varaddr int* v3) (const int 1))\n");
  ASSERT_TRUE(shaky->Type()->IsVolatile());

  const std::string on = Listing(OutputFlags{true, false});
  EXPECT_NE(on.find("l1 = ParameterVariable int - copy=1 variable=1 0"), std::string::npos) << on;
  EXPECT_NE(on.find("l2 = NewVariableLocation int fresh=1 - 1 "), std::string::npos) << on;
  EXPECT_NE(on.find("l3 = NewVariableLocation int fresh=1 - 0 "), std::string::npos) << on;

  const std::string off = Listing(OutputFlags{false, false});
  EXPECT_NE(off.find("l1 = ParameterVariable int - copy=0 variable=1 0"), std::string::npos) << off;
  EXPECT_NE(off.find("l2 = NewVariableLocation int fresh=1 - 0 "), std::string::npos) << off;
}

// With flag 9 a parameter whose value nothing reads before it is written needs no variable; a
// data flow older than the statements, or none, keeps every parameter's variable.
TEST_F(OutputLocations, WithFlagNineOnlyParametersLiveOnEntryKeepTheirVariables) {
  GoFunctionImpl& function = universe.Function();
  GoVar* read = function.VarTab().NewTemporary(universe.TypeNamed("int"));
  GoVar* overwritten = function.VarTab().NewTemporary(universe.TypeNamed("int"));
  function.SetEntryInfo(nullptr, {read, overwritten}, GoOptimizeSettings(), nullptr, {}, 0, {});
  Read("expr (store int var=v2 off=0 (varaddr int* v2) (load int var=v1 off=0 (varaddr int* v1)))\n"
       "expr (store int var=v3 off=0 (varaddr int* v3) (load int var=v2 off=0 (varaddr int* v2)))\n");
  function.BuildControlFlow();
  const std::string stale = Listing(OutputFlags{true, true});
  EXPECT_NE(stale.find("ParameterVariable int - copy=1 variable=1 1"), std::string::npos) << stale;

  function.UpdateDataFlow();
  ASSERT_FALSE(function.DataFlowStale());
  const struct {
    bool flag9;
    const char* first;
    const char* second;
  } cases[] = {
      {true, "ParameterVariable int - copy=1 variable=1 0", "ParameterVariable int - copy=0 variable=0 1"},
      {false, "ParameterVariable int - copy=1 variable=1 0", "ParameterVariable int - copy=1 variable=1 1"},
  };
  for (const auto& each : cases) {
    const std::string listing = Listing(OutputFlags{true, each.flag9});
    EXPECT_NE(listing.find(each.first), std::string::npos) << each.flag9 << "\n" << listing;
    EXPECT_NE(listing.find(each.second), std::string::npos) << each.flag9 << "\n" << listing;
  }
}

TEST_F(OutputLocations, AWholeVariableAccessTouchesItsLocationAloneAndStepsWithoutSetsGetEmptyOnes) {
  const std::string listing =
      Listing("sync Return\nexpr (store int var=v1 off=0 (varaddr int* v1) (const int 1))\nsync Return\n",
              OutputFlags{true, true});
  EXPECT_NE(listing.find("Indirect 49 int n1 n2 int* {l1} -"), std::string::npos) << listing;
  size_t steps = 0;
  for (size_t at = listing.find("Annotate step {}\n"); at != std::string::npos; at = listing.find("Annotate step {}\n", at + 1))
    ++steps;
  EXPECT_EQ(steps, 2u) << listing;
}

}  // namespace

namespace {

using OutputPartLocations = OutputFixture;

// v2 is the int at offset 2 of the long v1. A whole copy of v1 and a whole access of v2 share
// memory, so each access's location set holds the other's variable; an int nothing encloses
// keeps its location alone.
TEST_F(OutputPartLocations, AWholeAccessOfAPartAndOneOfItsWholeOverlap) {
  GoVarTab& table = universe.Function().VarTab();
  GoVar::Common* whole = table.NewTemporary(universe.TypeNamed("long"));
  table.NewSubVariable(whole, universe.TypeNamed("int"), "b", 2);
  table.AdmitPending();
  const std::string listing =
      Listing("expr (store long var=v1 off=0 (varaddr long* v1) (load long var=v3 off=0 (varaddr long* v3)))\n"
              "expr (store int var=v4 off=0 (varaddr int* v4) "
              "(load int var=v2 off=0 (addradd int* (varaddr int* v1) (const int 2))))\n");
  EXPECT_NE(listing.find("n4 = Indirect 49 long n1 n3 long* {l1 l3} -"), std::string::npos) << listing;
  EXPECT_NE(listing.find("n10 = Indirect 48 int n9 - int* {l1 l3} -"), std::string::npos) << listing;
  EXPECT_NE(listing.find("n11 = Indirect 49 int n6 n10 int* {l4} -"), std::string::npos) << listing;
}

}  // namespace
