// Temporaries forwarded into the one statement after them that reads them, over functions of
// the IR text form. The text form has no volatile types: these cases forward every temporary's
// value (the lower levels' mode); the volatile reads go through goirc's lit tests.
#include "compiler_core/optimizer/volatiles/GoVolatileImpl.h"
#include "tests/compiler_core/optimizer/dataflow/DataFlowFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace go_volatiles_test {

// v1 to v6 int temporaries; g a routine.
class Volatiles : public DataFlowFixture {
protected:
  Volatiles() { Var(6); }
  ~Volatiles() override { Shared().AdoptDataFlow(nullptr); }
  std::string Run(const std::string& text, bool allTemporaries = true) {
    Compute(text);
    Shared().AdoptDataFlow(flow.release());
    GoVolatileImpl::RunOnFunction(Shared(), allTemporaries);
    return GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe()));
  }
  // The text as the printer gives it.
  std::string Printed(const std::string& text) {
    Compute(text);
    return GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe()));
  }
};

using namespace ir_text;
std::string Op(const char* kind, const std::string& a, const std::string& b) {
  return std::string("(") + kind + " int " + a + " " + b + ")";
}
const std::string kCallValue = "(fcall int (funcaddr int* g) (argend void))";
const std::string kIncrement = "(postinc int var=v1 off=0 step=1 (varaddr int* v1))";
// The statements, the last of which returns the value.
std::string Body(const std::string& statements, const std::string& returned) {
  return kEnter + statements + Return(returned) + kLeave;
}

struct Case {
  const char* what;
  std::string in;
  std::string out;
};

TEST_F(Volatiles, AValueMovesIntoTheOneReadThatFollowsIt) {
  const Case cases[] = {
      {"t = a * b; return t + 1", Body(Store(6, Op("mul", Load(1), Load(2))), Op("add", Load(6), Const(1))),
       Body("", Op("add", Op("mul", Load(1), Load(2)), Const(1)))},
      {"t1 = a; t2 = b; return t1 + t2", Body(Store(5, Load(1)) + Store(6, Load(2)), Op("add", Load(5), Load(6))),
       Body("", Op("add", Load(1), Load(2)))},
      {"into a jump", kEnter + Store(6, Op("mul", Load(1), Load(2))) + "jumpt L1 " + Op("lt", Load(6), Const(4)) +
                          "\nlabel L1\n" + Return(Load(3)) + kLeave,
       kEnter + "jumpt L1 " + Op("lt", Op("mul", Load(1), Load(2)), Const(4)) + "\nlabel L1\n" + Return(Load(3)) + kLeave},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.in), Printed(c.out)) << c.what;
}

// Two reads, a read later in the block, a value with a call or an increment in it, a store
// that is not the statement right before: each keeps its temporary. Only temporaries holding
// a volatile read move at the higher levels.
TEST_F(Volatiles, WhatIsReadAgainOrHasEffectsStays) {
  const std::string product = Store(6, Op("mul", Load(1), Load(2)));
  const std::string texts[] = {
      Body(product, Op("add", Load(6), Load(6))),
      Body(product + Store(3, Op("add", Load(6), Const(1))), Load(6)),
      Body(Store(6, kCallValue), Op("add", Load(6), Const(1))),
      Body(Store(6, kIncrement), Op("add", Load(6), Const(1))),
      Body(product + "expr (store int (load int* var=v4 off=0 (varaddr int** v4)) (const int 2))\n",
           Op("add", Load(6), Const(1))),
  };
  for (const std::string& text : texts) EXPECT_EQ(Run(text), Printed(text)) << text;
  const std::string once = Body(product, Op("add", Load(6), Const(1)));
  EXPECT_EQ(Run(once, false), Printed(once));
}

// The value read twice stays, and the walk goes on to the statement before it.
TEST_F(Volatiles, TheBlockWalkGoesOnBeforeAKeptTemporary) {
  const std::string in = Body(Store(5, Load(1)) + Store(6, Op("add", Load(5), Const(1))), Op("add", Load(6), Load(6)));
  const std::string out = Body(Store(6, Op("add", Load(1), Const(1))), Op("add", Load(6), Load(6)));
  EXPECT_EQ(Run(in), Printed(out));
}

}  // namespace go_volatiles_test
