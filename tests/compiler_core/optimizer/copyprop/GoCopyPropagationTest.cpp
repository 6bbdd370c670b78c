// Copy propagation over the IR text form: which copies it may take at which level class, and
// which reads of a copy keep it from being propagated anywhere.
#include "compiler_core/optimizer/copyprop/GoCopyPropagation.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "tests/compiler_core/optimizer/dataflow/DataFlowFixture.h"
#include "tests/compiler_core/parser/tqf_specific/debug/NamedSymbol.h"

#include <gmock/gmock.h>

namespace {

using namespace ir_text;

class CopyPropagation : public DataFlowFixture {
protected:
  // One iteration over `text` at the level class; the function's own settings come back.
  std::string Propagated(int32_t levelClass, const std::string& text) {
    const GoOptimizeSettings saved = Shared().Settings();
    GoOptimizeSettings settings;
    settings.Init(levelClass, saved.Goal(), saved.Flags());
    Shared().SetSettings(settings);
    Compute(text);
    Shared().AdoptDataFlow(flow.release());
    GoCopyPropagation::RunIteration(Shared());
    Shared().SetSettings(saved);
    return GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe()));
  }
  // The serial of an automatic variable of a name, made once after the temporaries v1-v3.
  static int Named() {
    Var(3);
    static NamedVariableSymbol symbol("r", true, Universe().TypeNamed("int"));
    return static_cast<int>(Shared().VarTab().CreateVariable(&symbol)->Serial());
  }
};

TEST_F(CopyPropagation, ATemporaryCopiedIntoANamedVariableIsPropagatedOnlyAtTheHighClass) {
  const int r = Named();
  // v1 = 7 + v3 (v1 a temporary); r = v1; v2 = r + 1; return r
  const std::string text = kEnter + Store(1, "(add int (const int 7) " + Load(3) + ")") + Store(r, Load(1)) +
                           Store(2, "(add int " + Load(r) + " (const int 1))") + Return(Load(r)) + kLeave;
  const std::string medium = Propagated(go_level_medium, text);
  EXPECT_THAT(medium, testing::HasSubstr("return " + Load(r)));
  const std::string high = Propagated(go_level_high, text);
  EXPECT_THAT(high, testing::HasSubstr("return " + Load(1)));
  EXPECT_THAT(high, testing::HasSubstr("(add int " + Load(1) + " (const int 1))"));
  // The copy itself stays for dead code elimination.
  EXPECT_THAT(high, testing::HasSubstr(Store(r, Load(1))));
}

TEST_F(CopyPropagation, AReadBeyondTheCopysSizeKeepsEveryReadOfIt) {
  // v2 = v1; then a whole read of v2 and, in the other case, a read of two bytes from its
  // second byte on, which runs past the end of the int.
  const std::string whole = "return " + Load(2) + "\n";
  const std::string beyond =
      "expr (store int var=v3 off=0 (varaddr int* v3) (load int var=v2 off=1 (addradd int* (varaddr int* v2) "
      "(const int 1))))\n";
  const std::string copy = kEnter + Store(2, Load(1));
  EXPECT_THAT(Propagated(go_level_high, copy + whole + kLeave), testing::HasSubstr("return " + Load(1)));
  const std::string kept = Propagated(go_level_high, copy + beyond + whole + kLeave);
  EXPECT_THAT(kept, testing::HasSubstr("return " + Load(2)));
  EXPECT_THAT(kept, testing::HasSubstr("(load int var=v2 off=1"));
}

}  // namespace
