// Functions built with the maker over variables of the front end's symbols (statics and
// globals), with full optimization settings, a callee nothing describes, and the text of their
// loads, stores and constants.
#pragma once

#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"
#include "tests/compiler_core/parser/tqf_specific/debug/NamedSymbol.h"
#include "tests/support/TestSymbols.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class SymbolFunctionFixture : public IrFixture {
public:
  SymbolFunctionFixture() {
    GoMain::Instance().ResetTargetSettings();
    PaPointerType::InsertIndexType(near_memory, sint);
    GoFlagArray flags{};
    GoFlagFillAll(flags);
    settings.Init(go_level_high, go_goal_balanced, flags);
    callee = std::make_unique<TestFunction>(Facts("g"));
  }
  ~SymbolFunctionFixture() override {
    functions_.clear();
    PaPointerType::ClearIndexTypes();
    GoMain::Instance().ResetTargetSettings();
  }
  static TestSymbolFacts Facts(const char* name) {
    TestSymbolFacts facts;
    facts.name = name;
    return facts;
  }

  // A variable of static storage; `internal` makes it a static of the unit.
  NamedVariableSymbol& Object(const std::string& name, PaType* type, bool internal) {
    NamedVariableSymbol& symbol = objects_.emplace_back(name, false, type);
    symbol.internal = internal;
    symbol.size = type->Size();
    return symbol;
  }

  // The function under construction; statements go at its end. A routine the interpreter
  // runs needs a symbol with its type in place of the plain name.
  GoFunctionImpl& Begin(PaSymbol* routine = nullptr) {
    functions_.push_back(std::make_unique<GoFunctionImpl>(routine ? routine : &name_));
    GoFunctionImpl& made = *functions_.back();
    made.SetEntryInfo(nullptr, {}, settings, nullptr, {}, 0, {});
    build = std::make_unique<GoMakerBase>(&made);
    made.RootList().Splice(build->MakeEnter(nullptr));
    return made;
  }
  void Add(GoRootCvm* root) { functions_.back()->RootList().Splice(root); }
  GoExprCvm* Address(NamedVariableSymbol& object, bool asVolatile = false) {
    PaType* type = asVolatile ? object.Type()->AddVolatile() : object.Type();
    return build->MakeSymbolAddr(&object, type->WithMemoryAttribute(near_memory)->PointerToAsIs(), 0);
  }
  GoExprCvm* Load(NamedVariableSymbol& object, bool asVolatile = false) {
    return build->MakeAccess(go_load, object.Type(), Address(object, asVolatile), nullptr, nullptr);
  }
  GoExprCvm* Constant(int64_t value) { return build->MakeConst(value, sint); }
  void Store(NamedVariableSymbol& object, GoExprCvm* value, bool asVolatile = false) {
    Add(build->MakeRootExpr(build->MakeStore(object.Type(), Address(object, asVolatile), value, nullptr)));
  }
  void Return(GoExprCvm* value) { Add(build->MakeReturnValue(value)); }
  // if (condition) then; else otherwise (when given); then the rest.
  void IfElse(GoExprCvm* condition, const std::function<void()>& then, const std::function<void()>& otherwise) {
    GoLabelCvm* elseLabel = build->MakeLabel(0);
    GoLabelCvm* join = build->MakeLabel(0);
    Add(build->MakeJumpOfKind(go_jump_if_false, elseLabel, condition));
    then();
    Add(build->MakeJump(join));
    Add(elseLabel);
    if (otherwise) otherwise();
    Add(join);
  }
  void CallCallee() {
    Add(build->MakeRootExpr(build->MakeFCallPlain(nullptr, sint, build->MakeFuncAddr(callee.get(), intPointer),
                                                  build->MakeLeaf(), nullptr)));
  }
  // Ends the function and builds its blocks.
  GoFunctionImpl& End() {
    GoFunctionImpl& made = *functions_.back();
    made.RootList().Splice(build->MakeLeave(2));
    made.BuildControlFlow();
    made.MarkChangedAll();
    return made;
  }

  // Each statement's loads, stores and constants in evaluation order, "temporary" for a
  // variable without symbol; statements with none are left out.
  std::string Text() const {
    std::string text;
    GoFunctionImpl& made = *functions_.back();
    for (GoBasicBlock* block = made.Blocks().First(); block; block = block->NextBlock())
      for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
        std::string statement;
        for (GoExprCvm* node = root->FirstLeaf(); node; node = node->PostOrderNext()) {
          std::string word;
          if (const GoConstCvm* constant = node->AsConst()) word = std::to_string(constant->Value64());
          const GoIndExprCvm* access = node->AsIndExpr(go_any_kind);
          if (access && (node->Kind() == go_load || node->Kind() == go_store)) {
            const PaSymbol* symbol = access->Variable() ? access->Variable()->Symbol() : nullptr;
            word = std::string(node->Kind() == go_load ? "load " : "store ") + (symbol ? symbol->Name() : "temporary");
          }
          if (!word.empty()) statement += (statement.empty() ? "" : " ") + word;
        }
        if (!statement.empty()) text += (text.empty() ? "" : "; ") + statement;
      }
    return text;
  }
  GoFunctionImpl& Made() const { return *functions_.back(); }

  GoOptimizeSettings settings;
  std::unique_ptr<GoMakerBase> build;
  std::unique_ptr<TestFunction> callee;

private:
  NamedSymbol name_{"f"};
  std::deque<NamedVariableSymbol> objects_;
  std::vector<std::unique_ptr<GoFunctionImpl>> functions_;
};
