// Data clustering over functions that load and store the unit's static objects, with a target
// that gives every object one key and a reach by access width: which objects share a cluster,
// where each member lies, and what becomes of their accesses.
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/entry/GoTargetControl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoCvmList.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/program/GoCallGraphObjects.h"
#include "compiler_core/optimizer/program/GoClusteredDataObject.h"
#include "compiler_core/parser/tqf_specific/objects/PaDeclareRoutine.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"
#include "tests/compiler_core/parser/tqf_specific/debug/NamedSymbol.h"
#include "tests/support/ConsoleStop.h"
#include "tools/goir/GoIrInterpreter.h"

#include <gmock/gmock.h>

#include <deque>
#include <sstream>
#include <string>
#include <vector>

namespace go_data_clustering_test {

// Byte accesses reach `narrowReach` bytes past the base, wider ones `reach`.
class ClusterControl final : public GoTargetControl {
public:
  int32_t IndirectOffsetRange(PaType* type, PaSymbol*) override {
    return type && type->BitWidth() == 8 ? narrowReach : reach;
  }
  int32_t ClusterKey(PaSymbol*, GoWord) override { return 7; }

  int32_t reach = 255;
  int32_t narrowReach = 255;
};

std::string& GeneratedText() {
  static std::string text;
  return text;
}

class RecordingBuilder final : public GoClusterBuilder {
public:
  void Add(GoDataObject& member, uint32_t offset) override {
    GeneratedText() += member.Symbol()->Name() + "@" + std::to_string(offset) + " ";
  }
  void Generate(uint32_t alignment) override { GeneratedText() += "align " + std::to_string(alignment); }
};

class DataClustering : public IrFixture {
protected:
  DataClustering() {
    GoMain::Instance().ResetTargetSettings();
    // The settings own the control.
    GoMain::Instance().TargetSettings().SetTargetControl(control);
    GoMain::Instance().TargetSettings().EnableFlag(19);
    PaPointerType::InsertIndexType(near_memory, sint);
    GoFlagArray flags{};
    GoFlagFillAll(flags);
    // Its type system has no memory for temporaries, which global CSE would make.
    GoFlagClear(flags, 2);
    settings.Init(go_level_high, go_goal_balanced, flags);
  }
  ~DataClustering() override {
    PaPointerType::ClearIndexTypes();
    GoMain::Instance().ResetTargetSettings();
    GoSetClusterGeneration(nullptr);
  }

  NamedVariableSymbol& Static(const std::string& name, uint64_t size, uint32_t alignment = 1) {
    NamedVariableSymbol& symbol = statics_.emplace_back(name, false, sint);
    symbol.size = size;
    symbol.alignment = alignment;
    program.AddDataObject(&symbol);
    return symbol;
  }
  // Loads each object through an access of the paired type, then stores 5 into the first one.
  GoFunctionImpl& Function(const std::string& name, std::vector<std::pair<NamedVariableSymbol*, PaType*>> loads) {
    NamedSymbol& symbol = functions_.emplace_back(name);
    auto function = std::make_unique<GoFunctionImpl>(&symbol);
    function->SetEntryInfo(nullptr, {}, settings, nullptr, {}, 0, {});
    GoFunctionImpl& made = *function;
    GoMakerBase build{&made};
    GoBasicBlock* block = made.Blocks().Append(nullptr);
    std::vector<GoRootCvm*> roots;
    for (auto [object, type] : loads)
      roots.push_back(
          build.MakeRootExpr(build.MakeAccess(go_load, type, Address(build, *object, type), nullptr, nullptr)));
    auto [first, type] = loads.front();
    roots.push_back(
        build.MakeRootExpr(build.MakeStore(type, Address(build, *first, type), build.MakeConst(5, type), nullptr)));
    for (GoRootCvm* root : roots) {
      block->Roots().Splice(root);
      root->SetBlock(block);
    }
    program.AddFunction(std::move(function), {});
    return made;
  }
  GoExprCvm* Address(GoMakerBase& build, NamedVariableSymbol& object, PaType* type) {
    return build.MakeSymbolAddr(&object, type->WithMemoryAttribute(near_memory)->PointerToAsIs(), 0);
  }
  GoDataObject& Object(const NamedVariableSymbol& symbol) { return *program.DataObject(&symbol); }
  // The code objects in list order: a cluster as its members with their offsets.
  std::string Objects() {
    std::ostringstream text;
    for (const auto& object : program.CodeObjects()) {
      if (object->Function()) continue;
      if (auto* cluster = dynamic_cast<GoClusteredDataObject*>(object.get())) {
        text << "{";
        for (auto [member, offset] : cluster->Layout()) text << " " << member->Symbol()->Name() << "@" << offset;
        text << " } ";
      } else {
        text << object->Symbol()->Name() << " ";
      }
    }
    return text.str();
  }
  // The accesses of the function's block, each as its variable's name and offset.
  static std::string Accesses(GoFunctionImpl& function) {
    std::ostringstream text;
    for (GoRootCvm* root = function.Blocks().First()->Roots().First(); root;
         root = function.Blocks().First()->NextRoot(root)) {
      const GoIndExprCvm* access = root->Op1()->AsIndExpr(go_any_kind);
      const bool rewritten = access->Op1()->Kind() == go_addr_add;
      text << (rewritten ? "+" : "") << access->Variable()->Symbol()->Name() << "@" << access->Offset() << " ";
    }
    return text.str();
  }

  ClusterControl* control = new ClusterControl;
  GoOptimizeSettings settings;
  std::deque<NamedSymbol> functions_;
  std::deque<NamedVariableSymbol> statics_;
  GoCallGraphObjects program;
};

TEST_F(DataClustering, WithTheFlagClearNothingChanges) {
  GoMain::Instance().TargetSettings().DisableFlag(19);
  NamedVariableSymbol &x = Static("x", 2), &y = Static("y", 2);
  GoFunctionImpl& f = Function("f", {{&x, sint}, {&y, sint}});
  program.ClusterData();
  EXPECT_EQ(Objects(), "x y ");
  EXPECT_EQ(Accesses(f), "x@0 y@0 x@0 ");
  EXPECT_TRUE(program.StaticAccesses().empty());
  EXPECT_EQ(Object(x).addressUses, 0);
}

TEST_F(DataClustering, ObjectsOfOneFunctionAloneMergeWithoutTheReachCheckSharedOnesOnlyWhenTheyFit) {
  control->reach = 5;
  NamedVariableSymbol &x = Static("x", 3), &y = Static("y", 4);
  Function("f", {{&x, sint}, {&y, sint}});
  NamedVariableSymbol &u = Static("u", 3), &v = Static("v", 4);
  Function("g", {{&u, sint}, {&v, sint}});
  Function("h", {{&u, sint}, {&v, sint}});
  program.ClusterData();
  // x and y are f's alone; u and v would need 7 bytes where both must start below 5.
  EXPECT_EQ(Objects(), "{ x@0 y@3 } u v ");
}

TEST_F(DataClustering, AWeakObjectNeverJoins) {
  NamedVariableSymbol &x = Static("x", 2), &weak = Static("weak", 2), &y = Static("y", 2);
  weak.weak = true;
  Function("f", {{&x, sint}, {&weak, sint}, {&y, sint}});
  program.ClusterData();
  EXPECT_EQ(Object(weak).clusterKey, GoDataObject::kNoCluster);
  EXPECT_EQ(Objects(), "{ x@0 y@2 } weak ");
}

TEST_F(DataClustering, MembersAreLaidOutByReachThenAlignmentAndOnlyTheBaseKeepsItsAccesses) {
  control->reach = 10;
  control->narrowReach = 0;
  NamedVariableSymbol &a = Static("a", 2, 1), &b = Static("b", 2, 2);
  // Two functions share them, so the pair is merged by affinity with the reach check.
  GoFunctionImpl& f = Function("f", {{&a, sint}, {&b, uchar}});
  GoFunctionImpl& g = Function("g", {{&b, uchar}, {&a, sint}});
  program.ClusterData();
  EXPECT_EQ(Objects(), "{ b@0 a@2 } ");
  // a's load and store now lie in b, two bytes in; b's accesses are as they were.
  EXPECT_EQ(Accesses(f), "+b@2 b@0 +b@2 ");
  EXPECT_EQ(Accesses(g), "b@0 +b@2 b@0 ");
  EXPECT_EQ(f.VarTab().GetVariable(&b)->Alignment(), 2u);
  EXPECT_EQ(f.VarTab().GetVariable(&a)->CommonPart()->ClusterBase(), f.VarTab().GetVariable(&b)->AsReal());
  GeneratedText().clear();
  GoSetClusterGeneration(
      [](BeBackend*) -> std::unique_ptr<GoClusterBuilder> { return std::make_unique<RecordingBuilder>(); });
  for (const auto& object : program.CodeObjects())
    if (dynamic_cast<GoClusteredDataObject*>(object.get())) object->Generate(nullptr);
  EXPECT_EQ(GeneratedText(), "b@0 a@2 align 2");
}

// After clustering the optimizer's phase 3 reads and writes a member through the base: the
// member two bytes in must stay its own bytes, apart from the base's, in every pass, and a run
// of the optimized code must find each value where it was stored.
TEST_F(DataClustering, AMemberTwoBytesInIsItsOwnBytesThroughPhaseThree) {
  control->reach = 10;
  control->narrowReach = 0;
  // The passes look for narrower types of the same signedness.
  PaIntegerType::Register(integer(ik_signed_char)->AsInteger(), uchar->AsInteger());
  PaIntegerType::Register(sint->AsInteger(), uint->AsInteger());
  NamedVariableSymbol &a = Static("a", 2, 1), &b = Static("b", 2, 2);
  PaFunctionSymbol* symbol = DefineLocalRoutine("main", sint, {});
  auto made = std::make_unique<GoFunctionImpl>(symbol);
  made->SetEntryInfo(nullptr, {}, settings, nullptr, {}, 0, {});
  GoFunctionImpl& main = *made;
  GoMakerBase build{&main};
  auto at = [&](NamedVariableSymbol& object, PaType* type) { return Address(build, object, type); };
  auto load = [&](NamedVariableSymbol& object, PaType* type) {
    return build.MakeAccess(go_load, type, at(object, type), nullptr, nullptr);
  };
  // b = 3; a = 40; a = a + b; return a;
  for (GoRootCvm* root : std::initializer_list<GoRootCvm*>{
           build.MakeEnter(nullptr),
           build.MakeRootExpr(build.MakeStore(uchar, at(b, uchar), build.MakeConst(3, uchar), nullptr)),
           build.MakeRootExpr(build.MakeStore(sint, at(a, sint), build.MakeConst(40, sint), nullptr)),
           build.MakeRootExpr(build.MakeStore(
               sint, at(a, sint), build.MakeBinary(go_add, load(a, sint), build.MakeUnary(load(b, uchar), sint, 0)),
               nullptr)),
           build.MakeReturnValue(load(a, sint)), build.MakeLeave(2)})
    main.RootList().Splice(root);
  program.AddFunction(std::move(made), {});
  main.Canonicalize();
  main.BuildControlFlow();
  program.ClusterData();
  ASSERT_EQ(Objects(), "{ b@0 a@2 } ");
  main.Phase3();
  main.Phase3Passes();
  // Every access of a names the base two bytes in.
  std::vector<std::string> wide;
  const GoRootCvm* head = main.RootList().First();
  for (GoRootCvm* root = main.RootList().First(); root; root = root->NextOrNull(head))
    for (std::vector<GoExprCvm*> work{root->Op1()}; !work.empty();) {
      GoExprCvm* node = work.back();
      work.pop_back();
      if (!node) continue;
      const GoIndExprCvm* access = node->AsIndExpr(go_any_kind);
      if (access && access->Variable() && node->Type()->Size() == 2)
        wide.push_back(access->Variable()->Symbol()->Name() + "@" + std::to_string(access->Offset()));
      work.push_back(node->Op1());
      work.push_back(node->Op2());
    }
  EXPECT_THAT(wide, testing::Each(testing::Eq("b@2")));
  EXPECT_FALSE(wide.empty());

  GoIrInterpreter interpreter({&main}, {}, false, false, {{{&b, 0}, {&a, 2}}});
  const GoIrRunResult run = interpreter.Run("main", 10'000);
  ASSERT_EQ(run.status, GoIrRunResult::Status::finished) << run.message;
  EXPECT_EQ(run.exitValue, 43);
  ASSERT_NE(interpreter.Memory().StaticBytes("b"), nullptr);
  EXPECT_EQ(*interpreter.Memory().StaticBytes("b"), (std::vector<uint8_t>{3, 0, 0, 43}));
}

TEST_F(DataClustering, AMemberThatPaddingPushesBeyondItsReachKeepsThePairApart) {
  // Two bytes would fit below the limit, but b's alignment puts it at 4.
  control->reach = 2;
  NamedVariableSymbol &a = Static("a", 1), &b = Static("b", 1, 4);
  Function("f", {{&a, sint}, {&b, sint}});
  Function("g", {{&a, sint}, {&b, sint}});
  program.ClusterData();
  EXPECT_EQ(Objects(), "a b ");
}

TEST_F(DataClustering, TheMostUsedPairMergesFirst) {
  // Any two fit, three do not: b and c, used together twice, win over a with either.
  control->reach = 2;
  NamedVariableSymbol &a = Static("a", 1), &b = Static("b", 1), &c = Static("c", 1);
  Function("f", {{&a, sint}, {&b, sint}, {&c, sint}});
  Function("g", {{&b, sint}, {&c, sint}});
  program.ClusterData();
  EXPECT_EQ(Objects(), "a { b@0 c@1 } ");
}

TEST_F(DataClustering, OfEquallyUsedPairsTheSmallerMergesFirst) {
  control->reach = 3;
  NamedVariableSymbol &a = Static("a", 2), &b = Static("b", 2), &c = Static("c", 1), &d = Static("d", 1);
  // a-b is used most but needs 4 bytes; of the pairs used twice, a-c, b-c and b-d are the
  // smallest, a-c the first of them; b then no longer fits beside a and c and goes with d.
  Function("f", {{&a, sint}, {&b, sint}, {&c, sint}});
  Function("g", {{&a, sint}, {&b, sint}, {&c, sint}});
  Function("h", {{&a, sint}, {&b, sint}});
  Function("k", {{&d, sint}, {&b, sint}});
  Function("m", {{&d, sint}, {&b, sint}});
  program.ClusterData();
  EXPECT_EQ(Objects(), "{ a@0 c@2 } { b@0 d@2 } ");
}

TEST_F(DataClustering, TheGenericTargetCannotSayHowFarAnAccessReaches) {
  GoMain::Instance().TargetSettings().SetTargetControl(new GoTargetControl);
  NamedVariableSymbol& x = Static("x", 2);
  Function("f", {{&x, sint}});
  EXPECT_THAT(StopReport([&] { program.ClusterData(); }),
              testing::AllOf(testing::HasSubstr("GoTargetControl::IndirectOffsetRange"),
                             testing::HasSubstr("Must override this if enabling eitherCSE Pointer ranges or static "
                                                "clustering.")));
}

}  // namespace go_data_clustering_test
