// A function of the IR text form with its control flow and block trees and one data-flow
// computation over it, the sets of that computation in the text form's variable names, and the
// volatile objects the text form cannot write.
#pragma once

#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/function/GoPassRegistry.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockList.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tests/compiler_core/optimizer/controlflow/FlowFixture.h"
#include "tests/support/TestSymbols.h"

#include <memory>
#include <regex>
#include <string>
#include <vector>

// Loads and stores of the text form's int variable vN, constants, the entry, the return and
// the leave: the statements most tests are made of.
namespace ir_text {
inline std::string Load(int v) {
  const std::string name = "v" + std::to_string(v);
  return "(load int var=" + name + " off=0 (varaddr int* " + name + "))";
}
inline std::string Store(int v, const std::string& value) {
  const std::string name = "v" + std::to_string(v);
  return "expr (store int var=" + name + " off=0 (varaddr int* " + name + ") " + value + ")\n";
}
inline std::string Const(int value) { return "(const int " + std::to_string(value) + ")"; }
inline std::string Return(const std::string& value) { return "return " + value + "\n"; }
inline const std::string kEnter = "enter\n";
inline const std::string kLeave = "leave 2\n";
}  // namespace ir_text

class DataFlowFixture : public FlowFixture {
public:
  // The variables of the text form live in the universe's function, so the data flow runs there.
  static GoFunctionImpl& Shared() { return Universe().Function(); }

protected:
  // "g" names a routine nothing describes.
  DataFlowFixture() {
    static TestFunction routine(Named("g"));
    Universe().NameFunction("g", &routine);
  }
  // The computation and the statements go before the universe's function does.
  ~DataFlowFixture() override {
    flow.reset();
    Shared().AdoptControlFlow(nullptr);
    Shared().RootList().Clear();
  }
  static TestSymbolFacts Named(const char* name) {
    TestSymbolFacts facts;
    facts.name = name;
    return facts;
  }

  GoDataFlowImpl& Compute(const std::string& text) {
    Shared().AdoptControlFlow(nullptr);
    Shared().RootList().Clear();
    GoCvmList roots;
    std::string error;
    EXPECT_TRUE(GoIrRead(text, Universe(), roots, &error)) << error;
    while (GoRootCvm* root = roots.TakeFirst()) Shared().RootList().Splice(root);
    return Analyse();
  }
  // The control flow, block trees and data flow of the statements the function holds.
  GoDataFlowImpl& Analyse() {
    Shared().BuildControlFlow();
    // The block orders (blocks no path reaches go) and the dominator tree, which the merge
    // definitions and the scans walk.
    GoPassRegistry::Instance().Run(GoPassId::remove_unreachable, Shared(), {});
    GoPassRegistry::Instance().Run(GoPassId::build_trees, Shared(), {});
    flow = std::make_unique<GoDataFlowImpl>(Shared());
    flow->Compute();
    return *flow;
  }
  // The text form has no volatile types: the variable's addresses point to a volatile object
  // once read, and the data flow is computed again.
  void MakeVolatile(GoVar& variable) {
    std::vector<GoVarAddrCvm*> addresses;
    for (GoBasicBlock* block = Shared().Blocks().First(); block; block = block->NextBlock())
      for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
        for (GoExprCvm* node = root->FirstLeaf(); node; node = node->PostOrderNext())
          if (GoVarAddrCvm* address = node->AsVarAddr(); address && address->Variable() == &variable)
            addresses.push_back(address);
    for (GoVarAddrCvm* address : addresses) {
      PaType* pointed = address->Type()->PointedToType()->AddVolatile();
      delete address->ReplaceWith(Universe().Maker().MakeVarAddr(&variable, pointed->PointerToAsIs()));
    }
    if (addresses.empty()) return;
    flow = std::make_unique<GoDataFlowImpl>(Shared());
    flow->Compute();
  }
  // The variable the text names vN.
  static GoVar::Common& Var(uint32_t serial) {
    GoVarTab& table = Shared().VarTab();
    while (table.ByCreation().size() < serial) table.NewTemporary(Universe().TypeNamed("int"));
    return *table.BySerial(serial);
  }
  // vN of the named type; the serials before it, when new, are ints. A vN made already with
  // another type is refused, as the text reader refuses it: the test would mean another
  // program than it says.
  static GoVar::Common& Var(uint32_t serial, const char* type) {
    if (serial > 1) Var(serial - 1);
    GoVarTab& table = Shared().VarTab();
    if (table.ByCreation().size() < serial) table.NewTemporary(Universe().TypeNamed(type));
    GoVar::Common& variable = *table.BySerial(serial);
    const std::string has = Universe().NameOf(variable.Type());
    if (has != type) ADD_FAILURE() << "v" << serial << " has type " << (has.empty() ? "the text cannot name" : has)
                                   << ", asked for as " << type;
    return variable;
  }
  static uint32_t Number(uint32_t serial) { return static_cast<uint32_t>(Var(serial).Number()); }
  // The set as the text form's names, "{v1 v3}", in serial order.
  static std::string Names(const SmallBitSet& set) {
    std::string text;
    const GoVarTab& table = Shared().VarTab();
    for (uint32_t n : set)
      text += (text.empty() ? "v" : " v") + std::to_string(table.At(static_cast<int32_t>(n))->Serial());
    return "{" + text + "}";
  }
  // The blocks as text, leaving out which indirect variable an access of the memory behind a
  // pointer names: that serial depends on how many cases before made one in the shared table.
  static std::string BlocksWithoutMemoryVariables() {
    std::string text = GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe()));
    for (const GoVar::Common* variable : Shared().VarTab().ByCreation())
      if (variable->AsIndirect())
        text = std::regex_replace(text, std::regex("var=v" + std::to_string(variable->Serial()) + " off=-?[0-9]+ "), "");
    return text;
  }
  static const GoBasicBlock& Block(int32_t number) { return *Shared().Blocks().ByNumber(number); }
  // The statement at `index` (from 0) of the block.
  static const GoRootCvm& Statement(int32_t block, int32_t index) {
    const GoBasicBlock& holder = Block(block);
    const GoRootCvm* root = holder.Roots().First();
    while (index-- > 0) root = holder.NextRoot(root);
    return *root;
  }

  std::unique_ptr<GoDataFlowImpl> flow;
};
