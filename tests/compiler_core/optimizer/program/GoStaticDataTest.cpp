// The static-data phase over functions that load, store and take the address of the unit's
// statics: the statics one function uses alone, the offers made under the program-wide flag 26
// (seen by a stand-in conversion that makes every static of its own-read list its own), and the
// stores other functions make into a converted static, which then go into temporaries.
#include "compiler_core/optimizer/dataflow/GoFunctionEffects.h"
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/function/GoPassRegistry.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoStaticOffer.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/program/GoCallGraphObjects.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"
#include "tests/compiler_core/parser/tqf_specific/debug/NamedSymbol.h"

#include <gmock/gmock.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace go_static_data_test {

std::map<std::string, std::string>& OffersSeen() {
  static std::map<std::string, std::string> offers;
  return offers;
}

std::string Names(const std::vector<PaSymbol*>& symbols) {
  std::string text;
  for (const PaSymbol* symbol : symbols) text += (text.empty() ? "" : " ") + symbol->Name();
  return text;
}

bool RecordOffer(GoFunctionImpl& function, const GoPassArgs& args) {
  const GoStaticUseLists& lists = *args.lists;
  OffersSeen()[function.Symbol()->Name()] =
      "written: " + Names(lists.writtenOnly) + "; read: " + Names(lists.readOnly) + "; own: " + Names(lists.ownRead);
  for (PaSymbol* symbol : lists.ownRead) args.shared->converted[symbol] = &function;
  return false;
}

enum class Use { load, store, address, bit_read };

class StaticData : public IrFixture {
protected:
  StaticData() {
    GoMain::Instance().ResetTargetSettings();
    GoMain::Instance().TargetSettings().EnableFlag(26);
    PaPointerType::InsertIndexType(near_memory, sint);
    GoFlagArray flags{};
    GoFlagFillAll(flags);
    settings.Init(go_level_high, go_goal_balanced, flags);
    OffersSeen().clear();
    GoFunctionEffectsTable::Instance().Clear();
    saved_ = GoPassRegistry::Instance().Install(GoPassId::static_to_auto, RecordOffer);
  }
  ~StaticData() override {
    GoPassRegistry::Instance().Install(GoPassId::static_to_auto, saved_);
    GoFunctionEffectsTable::Instance().Clear();
    PaPointerType::ClearIndexTypes();
    GoMain::Instance().ResetTargetSettings();
  }

  NamedVariableSymbol& Static(const std::string& name) {
    NamedVariableSymbol& symbol = statics_.emplace_back(name, false, sint);
    symbol.internal = true;
    symbol.size = 2;
    program.AddDataObject(&symbol);
    return symbol;
  }
  // One statement per use, in order: a load, a store of 5, the address alone, or a read of its
  // bit 0.
  GoFunctionImpl& Function(const std::string& name, std::vector<std::pair<Use, NamedVariableSymbol*>> uses) {
    NamedSymbol& symbol = functions_.emplace_back(name);
    auto function = std::make_unique<GoFunctionImpl>(&symbol);
    function->SetEntryInfo(nullptr, {}, settings, nullptr, {}, 0, {});
    GoFunctionImpl& made = *function;
    GoMakerBase build{&made};
    made.RootList().Splice(build.MakeEnter(nullptr));
    for (auto [use, object] : uses) {
      GoExprCvm* address = build.MakeSymbolAddr(object, intPointer, 0);
      GoExprCvm* node = use == Use::load       ? build.MakeAccess(go_load, sint, address, nullptr, nullptr)
                        : use == Use::store    ? build.MakeStore(sint, address, build.MakeConst(5, sint), nullptr)
                        : use == Use::bit_read ? build.CreateBit(go_bit_load, sint, 0, 1, address, nullptr, nullptr)
                                               : address;
      made.RootList().Splice(build.MakeRootExpr(node));
    }
    made.RootList().Splice(build.MakeLeave(3));
    made.BuildControlFlow();
    program.AddFunction(std::move(function), {});
    return made;
  }
  // What each statement stores into, or loads: a variable's name, "temporary" for one without.
  static std::string Accesses(GoFunctionImpl& function) {
    std::string text;
    for (GoBasicBlock* block = function.Blocks().First(); block; block = block->NextBlock())
      for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
        const GoIndExprCvm* access = root->Op1() ? root->Op1()->AsIndExpr(go_any_kind) : nullptr;
        if (!access) continue;
        const PaSymbol* symbol = access->Variable() ? access->Variable()->Symbol() : nullptr;
        text += std::string(access->Kind() == go_store ? "store " : "load ") + (symbol ? symbol->Name() : "temporary") +
                " ";
      }
    return text;
  }
  static bool IsLocal(const PaSymbol& symbol) { return GoFunctionEffectsTable::Instance().IsLocalStatic(&symbol); }

  GoOptimizeSettings settings;
  std::deque<NamedSymbol> functions_;
  std::deque<NamedVariableSymbol> statics_;
  GoCallGraphObjects program;

private:
  GoPassRun saved_;
};

TEST_F(StaticData, EachFunctionIsOfferedWhatItAloneReadsWritesOnlyOrOnlyReads) {
  NamedVariableSymbol &own = Static("own"), &written = Static("written"), &read = Static("read"),
                      &escaped = Static("escaped"), &shared = Static("shared"), &held = Static("held");
  // A static initializer holds the address of `held`.
  program.DataObject(&held)->addressInInitializer = 1;
  GoFunctionImpl& f = Function("f", {{Use::store, &own},
                                     {Use::load, &own},
                                     {Use::store, &held},
                                     {Use::load, &held},
                                     {Use::store, &written},
                                     {Use::load, &read},
                                     {Use::address, &escaped},
                                     {Use::load, &shared},
                                     {Use::store, &shared}});
  GoFunctionImpl& g =
      Function("g", {{Use::store, &own}, {Use::store, &written}, {Use::load, &read}, {Use::load, &shared}});
  Function("h", {{Use::store, &escaped}});
  program.AnalyzeStaticData();
  // Two functions read `shared`; `escaped` has an address that is neither loaded nor stored;
  // an initializer may reach `held`.
  EXPECT_THAT(OffersSeen(), testing::ElementsAre(testing::Pair("f", "written: written; read: read; own: own"),
                                                 testing::Pair("g", "written: written; read: read; own: "),
                                                 testing::Pair("h", "written: ; read: ; own: ")));
  // f made `own` its own: g's store into it goes into a temporary of g's, f's stay.
  EXPECT_EQ(Accesses(g), "store temporary store written load read load shared ");
  EXPECT_THAT(Accesses(f), testing::StartsWith("store own load own "));
  EXPECT_FALSE(IsLocal(own));
  EXPECT_FALSE(IsLocal(held));
  EXPECT_TRUE(program.StaticAccesses().empty());
  EXPECT_TRUE(program.DataObject(&own)->Accesses().empty());
}

TEST_F(StaticData, OneFunctionsStaticsAreLocalWithTheFlagClearAndNothingIsConverted) {
  GoMain::Instance().TargetSettings().DisableFlag(26);
  NamedVariableSymbol &alone = Static("alone"), &shared = Static("shared"), &placed = Static("placed"),
                      &visible = Static("visible"), &unused = Static("unused");
  placed.pinned = true;
  visible.internal = false;
  Function(
      "f",
      {{Use::store, &alone}, {Use::load, &alone}, {Use::load, &shared}, {Use::load, &placed}, {Use::load, &visible}});
  GoFunctionImpl& g = Function("g", {{Use::store, &shared}});
  program.AnalyzeStaticData();
  EXPECT_TRUE(OffersSeen().empty());
  EXPECT_EQ(Accesses(g), "store shared ");
  EXPECT_TRUE(IsLocal(alone));
  for (const NamedVariableSymbol* other : {&shared, &placed, &visible, &unused})
    EXPECT_FALSE(IsLocal(*other)) << other->Name();
}

// A bit-field read is neither a plain load nor a plain store: a static one function stores and
// another reads so is not "written only", and its stores keep going into it.
TEST_F(StaticData, ABitFieldReadIsNoPlainAccess) {
  NamedVariableSymbol &flags = Static("flags"), &own = Static("own");
  GoFunctionImpl& f = Function("f", {{Use::store, &flags}, {Use::store, &own}, {Use::load, &own}});
  Function("g", {{Use::bit_read, &flags}});
  Function("h", {{Use::bit_read, &own}});
  program.AnalyzeStaticData();
  EXPECT_THAT(OffersSeen(), testing::ElementsAre(testing::Pair("f", "written: ; read: ; own: "),
                                                 testing::Pair("g", "written: ; read: ; own: "),
                                                 testing::Pair("h", "written: ; read: ; own: ")));
  EXPECT_EQ(Accesses(f), "store flags store own load own ");
}

}  // namespace go_static_data_test
