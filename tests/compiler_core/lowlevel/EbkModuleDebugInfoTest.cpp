// The module debug step on T8 modules: code no function shares keeps its code and loses only
// the sync points nothing needs; shared code is told apart and stops until its outlines can
// be kept right.
#include "tests/compiler_core/lowlevel/ModuleFixture.h"

#include "compiler_core/lowlevel/EbkModuleDebugInfo.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class EbkModuleDebugInfoTest : public ModuleFixture {};

TEST_F(EbkModuleDebugInfoTest, CodeNoFunctionSharesKeepsItsCodeAndLosesOnlyUnneededSyncPoints) {
  EbkGraph& f = Function("f");
  EbkSyncNode* statement = f.EmitStatementSync(EbkSyncInfo::New({}), nullptr);
  f.EmitCallPointSync(EbkSyncInfo::New({}), nullptr);
  f.EmitReturnPointSync(EbkSyncInfo::New({}), nullptr);
  EbkCodeNode* ret = Emit(f, "RET");
  f.EmitStatementSync(EbkSyncInfo::New({}), nullptr);
  EbkGraph& g = Function("g");
  EbkSyncNode* first = g.EmitStatementSync(EbkSyncInfo::New({}), nullptr);
  EbkSyncNode* call = g.EmitCallPointSync(EbkSyncInfo::New({}), nullptr);
  EbkCodeNode* callF = Emit(g, "CALL f");
  EbkSyncNode* back = g.EmitReturnPointSync(EbkSyncInfo::New({}), nullptr);
  EbkCodeNode* gRet = Emit(g, "RET");
  Done();
  ModuleDebugInfo(handler->GraphOrder());
  EXPECT_THAT(Nodes(f), ElementsAre(statement, ret));
  EXPECT_THAT(Nodes(g), ElementsAre(first, call, callF, back, gRet));
}

TEST_F(EbkModuleDebugInfoTest, SharedCodeStopsLoudly) {
  EbkGraph& f = Function("f");
  f.EmitStatementSync(EbkSyncInfo::New({}), nullptr);
  Emit(f, "NOP");
  EbkGraph& g = Function("g");
  Emit(g, "RET");
  Done();
  // f runs into g: the caller's outline would have to continue in g's code.
  EXPECT_THAT(StopReport([&] { ModuleDebugInfo(handler->GraphOrder()); }),
              HasSubstr("EbkUpdateOutlineInformationExporter: not built yet"));
}

}  // namespace
