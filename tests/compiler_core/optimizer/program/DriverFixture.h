// A phase driver over functions whose statements come from the IR text form, with the passes
// still to come replaced by stand-ins that change nothing, and generation recorded by name.
#pragma once

#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/inliner/GoInlinePhase1.h"
#include "compiler_core/optimizer/program/GoPhaseDriver.h"
#include "tests/compiler_core/optimizer/controlflow/FlowFixture.h"
#include "tests/support/TestSymbols.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

class DriverFixture : public FlowFixture {
protected:
  DriverFixture() {
    generated().clear();
    for (GoPassId id : {GoPassId::canonicalize, GoPassId::data_flow})
      saved_.emplace_back(id, GoPassRegistry::Instance().Install(id, [](GoFunctionImpl&, const GoPassArgs&) {
                            return false;
                          }));
    GoInstallInliner();
    GoSetCodeGeneration([](GoFunctionObject& object, BeBackend*) { generated().push_back(object.Symbol()->Name()); },
                        [](GoDataObject& object, BeBackend*) { generated().push_back(object.Symbol()->Name()); });
  }
  ~DriverFixture() override {
    for (auto& [id, run] : saved_) GoPassRegistry::Instance().Install(id, run);
    GoSetCodeGeneration(nullptr, nullptr);
    GoSetPhase1(nullptr);
    GoSetInliningPhase(nullptr);
    GoMain::Instance().ResetTargetSettings();
  }

  // Lives as long as the test; section, root attribute and removability as given.
  TestFunction& Symbol(const std::string& name, const std::string& section = "", bool root = false,
                       bool removable = false) {
    TestSymbolFacts facts;
    facts.name = name;
    facts.section = section;
    facts.root = root;
    facts.removable = removable;
    TestFunction& symbol = symbols_.emplace_back(facts);
    Universe().NameFunction(name, &symbol);
    return symbol;
  }
  GoFunctionImpl& Add(TestFunction& symbol, const std::string& text) {
    auto function = std::make_unique<GoFunctionImpl>(&symbol);
    function->SetEntryInfo(nullptr, {}, GoOptimizeSettings(), nullptr, {}, 0, {});
    GoCvmList roots;
    std::string error;
    EXPECT_TRUE(GoIrRead(text, Universe(), roots, &error)) << error;
    while (GoRootCvm* root = roots.TakeFirst()) function->RootList().Splice(root);
    GoFunctionImpl& added = *function;
    driver.Program().AddFunction(std::move(function), {});
    return added;
  }
  std::string BlocksOf(const GoFunctionImpl& function) const {
    return GoIrPrintBlocks(function.Blocks().First(), GoIrNamerOf(Universe()));
  }

  static std::vector<std::string>& generated() {
    static std::vector<std::string> names;
    return names;
  }

private:
  std::vector<std::pair<GoPassId, GoPassRun>> saved_;
  // Before the driver: the code objects go first.
  std::deque<TestFunction> symbols_;

protected:
  GoPhaseDriver driver;
};
