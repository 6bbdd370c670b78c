// Returned-address reuse over functions of the IR text form: v1 an int object, "keep" a routine
// that the function-effects pragma says returns its first argument, "g" one nothing describes;
// v2 and v3 ints, v4 an int pointer.
#include "compiler_core/optimizer/addressreuse/GoReturnedAddressReuse.h"
#include "compiler_core/parser/tqf_specific/target_pragmas/PaRoutinePragmas.h"
#include "tests/compiler_core/optimizer/dataflow/DataFlowFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ir_text;

// Writes small functions as IR text, runs the returned-address reuse pass on them and compares the
// printed result with expected text. The string helpers nest into one another: arguments into
// calls, calls into statements, statements into a body. The fixture describes keep to the pass,
// reads the text and prints the blocks, with the pass or without it. One table of cases expects a
// later call to load the first call's result from a temporary; the other expects the code to come
// back as it went in.
const std::string kObject = "(varaddr int* v1)";

// The chain is built from the inside out: argend is innermost and the first argument is the
// outermost node. With two arguments the first is typed uchar* and the second int*; a lone
// argument is int*.
std::string Arguments(const std::string& first, const std::string& second = "") {
  if (second.empty()) return "(arg int* (argend void) " + first + ")";
  return "(arg uchar* (arg int* (argend void) " + second + ") " + first + ")";
}
// The result type can differ from the argument's int*, which the refusal cases use with void and
// uint.
std::string Keep(const std::string& argument = kObject, const char* type = "int*") {
  return std::string("(fcall ") + type + " (funcaddr int* keep) " + Arguments(argument) + ")";
}
std::string G(const std::string& arguments) { return "(fcall int (funcaddr int* g) " + arguments + ")"; }
std::string Expr(const std::string& expression) { return "expr " + expression + "\n"; }
std::string Body(const std::string& statements) { return kEnter + statements + kLeave; }

class AddressReuse : public DataFlowFixture {
protected:
  AddressReuse() {
    // Static, so the address given to NameFunction stays valid after the constructor returns.
    static TestFunction keep = Returning();
    Universe().NameFunction("keep", &keep);
    Var(4, "int*");
  }
  static TestFunction Returning() {
    TestSymbolFacts facts = Named("keep");
    // This bit is what tells the pass that keep hands its argument back; without it there would be
    // no result to reuse.
    facts.effects[1] = uint8_t(1u << pa_effect_returns_shift);
    return TestFunction(facts);
  }
  std::string Run(const std::string& text, bool* changed) {
    Compute(text);
    GoReturnedAddressReuse reuse(Universe().Maker());
    *changed = reuse.Run(Shared().Blocks());
    return GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe()));
  }
  // Reads and prints without running the pass, so expected text gets the same formatting as the
  // result and the comparison does not hang on spelling.
  std::string Printed(const std::string& text) {
    Compute(text);
    return GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe()));
  }
  // The serial the next temporary gets, as the text form names it.
  static std::string NextTemporary(uint32_t ahead = 0) {
    // Depends on how many variables exist at the time of the call, so ask before Run, which adds
    // temporaries. With six variables the next is v7, and v8 with ahead = 1.
    return "v" + std::to_string(Shared().VarTab().ByCreation().size() + 1 + ahead);
  }
};

// The store wraps the call in the call's own statement, so the temporary is filled as soon as the
// call returns.
std::string Kept(const std::string& t, const std::string& call) {
  return "(store int* var=" + t + " off=0 (varaddr int** " + t + ") " + call + ")";
}
std::string LoadOf(const std::string& t, const char* type = "int*") {
  return std::string("(load ") + type + " var=" + t + " off=0 (varaddr " + type + "* " + t + "))";
}

TEST_F(AddressReuse, TheSecondCallLoadsTheResultOfTheFirst) {
  struct Case {
    const char* what;
    std::string in;
    // `out` of the temporaries the pass makes, the first and the second.
    std::string (*out)(const std::string& t, const std::string& t2);
  };
  const Case cases[] = {
      {"the same block, the result stored by the second", Body(Expr(Keep()) + Store(2, G(Arguments(kObject)))),
       [](const std::string& t, const std::string&) {
         // The argument of g changes and nothing else in the statement: its own result still goes
         // to v2.
         return Body(Expr(Kept(t, Keep())) + Store(2, G(Arguments(LoadOf(t)))));
       }},
      {"a statement without a call in between, then a chain of three",
       Body(Expr(Keep()) + Store(2, Const(1)) + Expr(Keep()) + Expr(G(Arguments(kObject)))),
       [](const std::string& t, const std::string&) {
         // The middle call takes its argument from the temporary, but its own result is not kept,
         // so the third call still gets the object's address.
         return Body(Expr(Kept(t, Keep())) + Store(2, Const(1)) + Expr(Keep(LoadOf(t))) +
                     Expr(G(Arguments(kObject))));
       }},
      {"the start of the only successor",
       Body(Expr(Keep()) + "jump L1\nlabel L1\n" + Expr(G(Arguments(kObject)))),
       [](const std::string& t, const std::string&) {
         // The first block has one successor and L1 one predecessor, so the temporary is sure to
         // be filled when g runs.
         return Body(Expr(Kept(t, Keep())) + "jump L1\nlabel L1\n" + Expr(G(Arguments(LoadOf(t)))));
       }},
      {"a conversion to the second call's type goes into a temporary of its own",
       Body(Expr(Keep()) + Expr(G(Arguments("(conv uchar* " + kObject + ")", Const(0))))),
       [](const std::string& t, const std::string& t2) {
         // The temporary holds an int* while g wants a uchar*. The conversion is therefore stored
         // into the second temporary by a statement placed before the call, and the call loads
         // that one; its other argument stays as it was.
         return Body(Expr(Kept(t, Keep())) + "expr (store uchar* var=" + t2 + " off=0 (varaddr uchar** " + t2 +
                     ") (conv uchar* flag=1 " + LoadOf(t) + "))\n" +
                     Expr(G(Arguments(LoadOf(t2, "uchar*"), Const(0)))));
       }},
  };
  for (const Case& c : cases) {
    // Both names are taken before the pass runs, since its new temporaries would shift the count.
    const std::string t = NextTemporary(), t2 = NextTemporary(1);
    bool changed = false;
    const std::string after = Run(c.in, &changed);
    EXPECT_TRUE(changed) << c.what;
    EXPECT_EQ(after, Printed(c.out(t, t2))) << c.what;
  }
}

TEST_F(AddressReuse, WhatCannotTakeTheResultKeepsItsAddress) {
  // The candidate for reuse in most rows: g given the same address that keep was given.
  const std::string second = Expr(G(Arguments(kObject)));
  struct Case {
    const char* what;
    std::string text;
  };
  // At the join both paths to L1 come after the first call, yet its block ends in a branch and L1
  // has two predecessors, so the address stays. In the row with two positions, one call of g wants
  // the object both as uchar* and as int*.
  const Case cases[] = {
      {"a call of another routine in between", Body(Expr(Keep()) + Expr(G("(argend void)")) + second)},
      {"a join", Body(Expr(Keep()) + "jumpt L2 " + Load(3) + "\njump L1\nlabel L2\njump L1\nlabel L1\n" + second)},
      {"the first result already stored",
       Body("expr (store int* var=v4 off=0 (varaddr int** v4) " + Keep() + ")\n" + second)},
      {"two positions of different types",
       Body(Expr(Keep()) + Expr(G(Arguments("(conv uchar* " + kObject + ")", kObject))))},
      {"another object's address", Body(Expr(Keep()) + Expr(G(Arguments("(varaddr int* v3)"))))},
      // A constructor's call is void here: there is no result to keep.
      {"a void call", Body(Expr(Keep(kObject, "void")) + second)},
      {"a result of another type than the argument", Body(Expr(Keep(kObject, "uint")) + second)},
      // The landing runs when the first call did not complete: the temporary holds nothing.
      // The call names no landing of its own here, so the calljump is the label's one use.
      {"the landing of the first call",
       kEnter + "calljump L9 (fcall int* (funcaddr int* keep) " + Arguments(kObject) +
           ")\njump L1\nlabel L1\nleave 2\nlabel L9\n" + second + kLeave},
  };
  for (const Case& c : cases) {
    bool changed = true;
    const std::string text = c.text;
    EXPECT_EQ(Run(text, &changed), Printed(text)) << c.what;
    // Checked apart from the text, as a pass that reported a change without making one would still
    // print the same code.
    EXPECT_FALSE(changed) << c.what;
  }
}

}  // namespace
