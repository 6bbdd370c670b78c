// Call-result forwarding over functions of the IR text form: a call-jump storing into v4, the
// block it goes on to copying v4 into v3, and the call's landing.
#include "compiler_core/optimizer/cleanups/GoCallResultForwarding.h"
#include "tests/compiler_core/optimizer/cleanups/CleanupFixture.h"
#include "tests/compiler_core/parser/tqf_specific/debug/NamedSymbol.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ir_text::Load;
using ir_text::Store;

const std::string kCall = "(fcall int unwind=L9 (funcaddr int* g) (argend void))";

// t = g(); goto L1; L1: x = t; `rest`; then the landing `landing`.
std::string Forwarded(const std::string& rest, const std::string& landing = "leave 6\n",
                      const std::string& entry = "") {
  return ir_text::kEnter + entry + "calljump L9 (store int var=v4 off=0 (varaddr int* v4) " + kCall +
         ")\njump L1\nlabel L1\n" + Store(3, Load(4)) + rest + "label L9\n" + landing;
}

// v6: a variable with static storage, which a call may read.
NamedVariableSymbol kStatic("kept", false);

class CallResults : public CleanupFixture {
protected:
  CallResults() {
    Var(5);
    GoVarTab& table = Shared().VarTab();
    if (table.ByCreation().size() < 6) table.CreateVariable(&kStatic, 0)->SetType(Universe().TypeNamed("int"));
  }
  ~CallResults() override { Shared().AdoptDataFlow(nullptr); }
  std::string Run(const std::string& text, bool* changed) {
    Compute(text);
    Shared().AdoptDataFlow(flow.release());
    *changed = GoCallResultForwarding::Run(Shared());
    return GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe()));
  }
};

TEST_F(CallResults, TheCallStoresIntoTheCopysVariable) {
  const std::string rest = ir_text::Return(Load(3)) + ir_text::kLeave;
  bool changed = false;
  const std::string after = Run(Forwarded(rest), &changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(after, Printed(ir_text::kEnter + "calljump L9 (store int var=v3 off=0 (varaddr int* v3) " + kCall +
                           ")\njump L1\nlabel L1\n" + rest + "label L9\nleave 6\n"));
}

// t read again after the copy, x read where the call's exception lands, a second way into the
// copy's block, t written only in part after the copy: nothing changes.
TEST_F(CallResults, WhatStillNeedsTheResultOrTheCopyStays) {
  const std::string back = ir_text::Return(Load(3)) + ir_text::kLeave;
  const std::string texts[] = {
      Forwarded(ir_text::Return("(add int " + Load(3) + " " + Load(4) + ")") + ir_text::kLeave),
      Forwarded(back, Store(5, Load(3)) + "leave 6\n"),
      Forwarded(back, "leave 6\n", "jumpt L1 " + Load(5) + "\n"),
      Forwarded("expr (store uchar var=v4 off=0 (conv uchar* (varaddr int* v4)) (const uchar 1))\n" +
                ir_text::Return(Load(4)) + ir_text::kLeave),
  };
  for (const std::string& text : texts) {
    bool changed = true;
    EXPECT_EQ(Run(text, &changed), Printed(text)) << text;
    EXPECT_FALSE(changed) << text;
  }
}

// A static result read by a call after the copy, then overwritten: the call must see the result.
TEST_F(CallResults, AResultOutsideTheFrameStays) {
  const std::string text = ir_text::kEnter + "calljump L9 (store int var=v6 off=0 (varaddr int* v6) " + kCall +
                           ")\njump L1\nlabel L1\n" + Store(3, Load(6)) +
                           "expr (fcall int (funcaddr int* g) (argend void))\n" + Store(6, ir_text::Const(0)) +
                           ir_text::Return(Load(3)) + ir_text::kLeave + "label L9\nleave 6\n";
  bool changed = true;
  EXPECT_EQ(Run(text, &changed), Printed(text));
  EXPECT_FALSE(changed);
}

}  // namespace
