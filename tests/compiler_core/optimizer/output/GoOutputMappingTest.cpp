// The trees that hand-made statements give through the recording back end: which factory
// operation each kind reaches with which operator, and the kinds and forms that stop the
// compiler with status 3.
#include "tests/compiler_core/optimizer/output/OutputFixture.h"

#include "compiler_core/optimizer/entry/GoCseGroup.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tools/goir/GoIrOutputCheck.h"

#include <vector>

namespace {

using OutputMapping = OutputFixture;

// v1 is a pointer, v2 an int: a serial keeps its type from row to row.
const char* const kPointerLoad = "(load int* var=v1 off=0 (varaddr int** v1))";

TEST_F(OutputMapping, EachStatementReachesItsFactoryOperation) {
  struct Case {
    const char* what;
    std::string statements;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  const Case cases[] = {
      {"a label nothing jumps to", "label L1\nleave 0\n", {"n1 = Expression 11 void - -", "AddRoot n1 prologue=0"}, {"LabelNode"}},
      {"a label a jump uses",
       "jump L1\nlabel L1\nleave 0\n",
       {"n1 = LabelNode 0", "n2 = Jump 6 n1 -", "AddRoot n2 prologue=0", "AddRoot n1 prologue=0"},
       {}},
      {"a plain return", "leave 2\n", {"FinishFunction"}, {"AddRoot"}},
      {"an unwinding leave", "leave 3\n", {"n1 = ExceptionLeave 0", "AddRoot n1 prologue=0"}, {}},
      {"a leave to a handler", "leave 4\n", {"n1 = ExceptionLeave 1"}, {}},
      {"a leave to a cleanup", "leave 5\n", {"n1 = ExceptionLeave 2"}, {}},
      {"an address plus 0 of its own type",
       std::string("return (addradd int* ") + kPointerLoad + " (const int 0))\n",
       {"n2 = Indirect 48 int* n1 - int** {l1} -", "n3 = Expression 46 int* n2 -"},
       {"Expression 57", "ConstantNode"}},
      {"an address plus 2",
       std::string("return (addradd int* ") + kPointerLoad + " (const int 2))\n",
       {"n3 = ConstantNode int 2", "n4 = Expression 57 int* n2 n3"},
       {}},
      {"a conditional jump on a compare",
       "jumpt L1 (lt int (load int var=v2 off=0 (varaddr int* v2)) (const int 4))\nlabel L1\n",
       {"n4 = Expression 35 int n2 n3", "n5 = LabelNode 0", "n6 = Jump 7 n5 n4"},
       {}},
      {"a call's argument, which the code generator reads through a pointer to its type",
       std::string("expr (fcall int ") + kPointerLoad + " (arg int (argend void) (const int 7)))\n",
       {"n3 = Expression 2 void - -", "n4 = ConstantNode int 7", "n5 = Expression 44 int* n3 n4"},
       {"Expression 44 int "}},
      {"an increment", "expr (postdec int var=v2 off=0 step=2 (varaddr int* v2))\n", {"n2 = IncDec 51 int n1 int* -2 {l1}"}, {}},
  };
  for (const Case& c : cases) {
    const std::string listing = Listing(c.statements);
    for (const std::string& line : c.present) EXPECT_NE(listing.find(line + "\n"), std::string::npos) << c.what << ":\n" << listing;
    for (const std::string& text : c.absent) EXPECT_EQ(listing.find(text), std::string::npos) << c.what << ":\n" << listing;
    // The next case starts from the enter node alone.
    GoCvmList& roots = universe.Function().RootList();
    while (roots.First()->Next() != roots.First()) delete roots.First()->Next();
  }
}

// The code generator takes a label of kind 1 for the start of code only exceptions reach: the
// kind is the label's exception flag, whatever the label's place among the function's labels.
TEST_F(OutputMapping, ALabelsKindIsItsExceptionFlag) {
  Read("jump L1\nlabel L1\njump L2\nlabel L2 flag=1\njump L3\nlabel L3\n");
  const std::string listing = Listing();
  for (const char* line : {"n1 = LabelNode 0\n", "n3 = LabelNode 1\n", "n5 = LabelNode 0\n"})
    EXPECT_NE(listing.find(line), std::string::npos) << line << "in\n" << listing;
}

TEST_F(OutputMapping, AReversedFloatingCompareIsOutputOnlyWhereTheProgramAllowsIt) {
  Read("jumpt L1 (lt float rev=1 (load float var=v1 off=0 (varaddr float* v1)) (load float var=v2 off=0 (varaddr float* v2)))\nlabel L1\n");
  SetProgramFlag(23, true);
  EXPECT_NE(Listing().find("Jump 7"), std::string::npos);
}

TEST_F(OutputMapping, APartAddressIsItsParentsAddress) {
  // v2's load reaches it as a part of v1 (a cluster member through its base).
  Read("expr (load int var=v1 off=0 (varaddr int* v1))\n");
  GoRootCvm* root = Read("expr (load int var=v2 off=0 (varaddr int* v2))\n");
  GoExprCvm* address = root->Op1()->Op1();
  const GoVarAddrCvm* own = address->AsVarAddr();
  GoVar* parent = static_cast<GoIndExprCvm*>(root->Prev()->Op1())->Variable();
  delete address->ReplaceWith(new GoVarAddrCvm(own->Type(), own->Variable(), parent, nullptr, 0, own->Flag()));
  const std::string listing = Listing();
  EXPECT_NE(listing.find("n1 = CvmVariable 43 int* l1\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("n4 = CvmVariable 43 int* l1\n"), std::string::npos) << listing;
}

// A sub-variable has no memory of its own: its address, whether named directly or as a part
// of its whole, is the whole's address plus its offset.
TEST_F(OutputMapping, ASubVariablesAddressIsItsWholesPlusItsOffset) {
  // The target's offsets into near memory are ints.
  PaPointerType::InsertIndexType(universe.TypeNamed("int*")->PointedToType()->MemoryAttribute(), universe.TypeNamed("int"));
  GoVarTab& table = universe.Function().VarTab();
  GoVar::Common* whole = table.NewTemporary(universe.TypeNamed("long"));
  GoVar* part = table.NewSubVariable(whole, universe.TypeNamed("int"), "b", 2);
  table.AdmitPending();
  Read("expr (store long var=v1 off=0 (varaddr long* v1) (const long 0))\n");
  GoRootCvm* direct = Read("expr (load int var=v2 off=0 (varaddr int* v2))\n");
  GoRootCvm* named = Read("expr (load int var=v2 off=0 (varaddr int* v2))\n");
  const GoVarAddrCvm* own = named->Op1()->Op1()->AsVarAddr();
  delete named->Op1()->Op1()->ReplaceWith(new GoVarAddrCvm(own->Type(), part, whole, nullptr, 2, own->Flag()));
  ASSERT_EQ(direct->Op1()->Op1()->AsVarAddr()->Variable(), part);
  const std::string listing = Listing();
  EXPECT_NE(listing.find("n1 = CvmVariable 43 long* l1\n"), std::string::npos) << listing;
  for (const char* line : {"n5 = CvmVariable 43 int* l1\nn6 = ConstantNode int 2\nn7 = Expression 57 int* n5 n6\n",
                           "n10 = CvmVariable 43 int* l1\nn11 = ConstantNode int 2\nn12 = Expression 57 int* n10 n11\n"})
    EXPECT_NE(listing.find(line), std::string::npos) << line << "in\n" << listing;
  PaPointerType::ClearIndexTypes();
}

// The code generator decides after allocation whether a read of a CSE temporary in the frame
// is better computed again; the mark word global CSE gave the load is what it decides by.
TEST_F(OutputMapping, ADependentLoadHandsItsMarkWordToTheCodeGenerator) {
  GoRootCvm* root = Read("expr (store int var=v1 off=0 (varaddr int* v1) (dload int var=v2 off=0 (varaddr int* v2) "
                         "(load int var=v3 off=0 (varaddr int* v3))))\n");
  GoDependentLoadCvm* load = root->Op1()->Op2()->AsDependentLoad(go_any_kind);
  ASSERT_NE(load, nullptr);
  GoCseGroup::SetMask(load, 0x0B);
  const std::string listing = Listing();
  EXPECT_NE(listing.find("n5 = Indirect 63 int n2 n4 int* {l2} mask=11\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("n4 = Indirect 48 int n3 - int* {l3} -\n"), std::string::npos) << listing;
}

TEST_F(OutputMapping, RefusedFormsStopWithStatusThree) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  for (int32_t leaveKind : {1, 6, 7, 8})
    EXPECT_EXIT(RunAsTheCompiler([&] { Listing("leave " + std::to_string(leaveKind) + "\n"); }),
                testing::ExitedWithCode(3), "GoOutput::BuildTree - cannot handle leave[[:space:]]+kind")
        << "leave kind " << leaveKind;
  EXPECT_EXIT(RunAsTheCompiler([&] {
                SetProgramFlag(23, false);
                Listing("jumpt L1 (lt float rev=1 (load float var=v1 off=0 (varaddr float* v1)) (load float var=v2 off=0 (varaddr float* v2)))\n"
                        "label L1\n");
              }),
              testing::ExitedWithCode(3), "Unexpected reversed test found.");
  std::vector<int32_t> refused = {37, 40, 80, 81, 82, 85, 86, 87, 89, 91, 92, 93};
  for (int32_t kind = 61; kind <= 75; ++kind) refused.push_back(kind);
  PaType* type = universe.TypeNamed("int");
  for (int32_t kind : refused)
    EXPECT_EXIT(RunAsTheCompiler([&] {
                  GoRootCvm* root = Read("expr (const int 0)\n");
                  GoMakerBase& maker = universe.Maker();
                  auto* node = maker.MakeBinaryTyped(kind, type, maker.MakeConst(1, type), maker.MakeConst(2, type));
                  delete root->Op1()->ReplaceWith(node);
                  Listing();
                }),
                testing::ExitedWithCode(3), "Illegal CVM \\(" + std::to_string(kind) + "\\)")
        << "kind " << kind;
}

}  // namespace

namespace {

using OutputReadiness = OutputFixture;

TEST_F(OutputReadiness, TheVerifierFindsWhatTheOutputWouldRefuse) {
  Read("expr (store int var=v1 off=0 (varaddr int* v1) (gt int (load int var=v2 off=0 (varaddr int* v2)) (const int 1)))\n"
       "jumpt L1 (lt float rev=1 (load float var=v3 off=0 (varaddr float* v3)) (load float var=v4 off=0 (varaddr float* "
       "v4)))\nlabel L1\n");
  SetProgramFlag(23, false);
  const std::vector<std::string> refused = GoIrOutputFindings(universe.Function());
  ASSERT_EQ(refused.size(), 2u);
  EXPECT_NE(refused[0].find("no tree for gt"), std::string::npos) << refused[0];
  EXPECT_NE(refused[1].find("reversed floating compare lt"), std::string::npos) << refused[1];
  SetProgramFlag(23, true);
  EXPECT_EQ(GoIrOutputFindings(universe.Function()).size(), 1u);
}

}  // namespace
