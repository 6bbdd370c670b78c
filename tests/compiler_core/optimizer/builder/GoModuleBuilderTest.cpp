// The module builder: functions handed on in declaration order whatever the order they were
// built in, each block made once, and the module information passed on at once.
#include "tests/compiler_core/optimizer/builder/BuilderFixture.h"

namespace {

using Module = BuilderFixture;

// Only the line varies between these ranges, so in the tests below it alone can decide the order.
DiSourceRange At(uint32_t line) { return DiSourceRange(DiSourcePosition(line, 1, nullptr)); }

TEST_F(Module, FunctionsAndDataGoOnInDeclarationOrder) {
  NamedSymbol late("late", At(9)), early("early", At(3)), twin("twin", At(9));
  NamedVariableSymbol parameter("p", true);
  GoBuilder lateBuilder(&late, DiSourceRange(), DiSourceRange(), module);
  lateBuilder.RegisterParameter(&parameter);
  GoBuilder earlyBuilder(&early, DiSourceRange(), DiSourceRange(), module);
  GoBuilder twinBuilder(&twin, DiSourceRange(), DiSourceRange(), module);
  module.QueueFunction(lateBuilder, 0, {}, 1, {});
  module.QueueFunction(earlyBuilder, 0, {}, 0, {});
  module.QueueFunction(twinBuilder, 0, {}, 0, {});
  NamedSymbol table("table", At(5)), buffer("buffer", At(1));
  module.QueueDataObject(&table, 7, {&early});
  module.QueueDataObject(&buffer, 0, {});
  module.Flush();
  EXPECT_EQ(input.calls, (std::vector<std::string>{
                             "module 0",
                             "data buffer 0 refs 0",
                             "data table 7 refs 1",
                             "function early params 0 forwards 0 companion 0",
                             "function late params 1 forwards 0 companion 1",
                             "function twin params 0 forwards 0 companion 0",
                             "run",
                         }));
}

TEST_F(Module, AQueuedBuilderItKeepsStaysAliveUntilTheRun) {
  NamedSymbol kept("kept");
  // The module takes ownership here. Flush reads the builder only after this statement has ended,
  // so a module that did not hold on to it would read a destroyed object.
  module.QueueFunction(std::make_unique<GoBuilder>(&kept, DiSourceRange(), DiSourceRange(), module), 0, {}, 0, {});
  module.Flush();
  EXPECT_EQ(input.calls, (std::vector<std::string>{"module 0", "function kept params 0 forwards 0 companion 0", "run"}));
}

TEST_F(Module, EachBlockIsMadeOnce) {
  NamedSymbol g("g");
  // The block is looked up by symbol, so a second request for g has to return the same pointer
  // rather than an equal block.
  DiFunctionBlock* block = module.FunctionBlockFor(DiSourceRange(), &g);
  EXPECT_EQ(module.FunctionBlockFor(DiSourceRange(), &g), block);
  EXPECT_EQ(block->FunctionSymbol(), &g);
  EXPECT_EQ(module.FunctionBlockFor(DiSourceRange(), &function), builder.FunctionBlock());
  // A builder keyed by another symbol shares that symbol's block.
  GoBuilder keyed(&g, DiSourceRange(), DiSourceRange(), module, &function);
  // By now g has a block of its own from the first request, yet the builder must take the one
  // belonging to its last argument.
  EXPECT_EQ(keyed.FunctionBlock(), builder.FunctionBlock());
}

TEST_F(Module, TypedefsAndMacrosReachTheDebugContainer) {
  // The undefinition is announced before the definition of the same name, so a container that
  // sorted or paired the macros would show up in the result.
  module.AnnounceMacroUndefinition("N", DiSourceRange());
  module.AnnounceMacroDefinition("N", "", "1", DiSourceRange());
  module.AnnounceTypedef(type("int"));
  // One letter per callback records the order of the records and not just their number.
  struct Count : DiDebugStuffEnumerator {
    void Typedef(PaType*) override { text += "t"; }
    void DefineMacro(const std::string&, const std::string&, const std::string&, const DiSourceRange&) override {
      text += "d";
    }
    void UndefineMacro(const std::string&, const DiSourceRange&) override { text += "u"; }
    std::string text;
  } count;
  // No Flush comes before this, so the records must already be in the container. The typedef,
  // announced last, is enumerated first, and the two macros keep the order of their announcement.
  debug.Enumerate(count);
  EXPECT_EQ(count.text, "tud");
}

}  // namespace
