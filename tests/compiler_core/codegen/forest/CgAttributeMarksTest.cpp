// The attribute-use marks: an access through a pointer whose attributes the code pass did not
// consume stops the run; a variable's own access, an emptied root and a consumed access pass.
#include "compiler_core/codegen/forest/CgAttributeMarks.h"

#include "compiler_core/codegen/flow/CgFlowGraph.h"
#include "tests/compiler_core/codegen/TreeFixture.h"

#include <gtest/gtest.h>

namespace {

class CgAttributeMarksTest : public TreeFixture {
 protected:
  CgRootCvm* Root(CgCvm* tree) {
    CgRootCvm* root = maker.MakeQuitExpr(byte, tree);
    block->Append(root);
    return root;
  }
  std::string Check() {
    return Stop([&] { CgCheckAttributeMarks(graph); });
  }

  CgFlowGraph graph;
  CgBasicBlock* block = graph.AppendBlock(true);
};

TEST_F(CgAttributeMarksTest, AnAccessThroughAPointerMustHaveItsAttributesConsumed) {
  CgVariableLocation* pointer = Variable(byte->PointerTo());
  CgIndCvm* through = maker.MakeLoad(byte, LoadOf(pointer), byte->PointerTo(), CgAccessRef());
  CgRootCvm* root = Root(through);
  Root(LoadOf(Variable(byte)));  // a variable's own access is never checked
  const std::string report = Check();
  EXPECT_NE(report.find("Backend has not used all attributes, e.g. volatile"), std::string::npos) << report;

  BeCvmAttributes attributes;
  through->PrimaryAttributes(attributes, true);
  EXPECT_EQ(Check(), "");
  CgClearAttributeMarks(graph);
  EXPECT_NE(Check(), "");
  root->MakeEmpty();
  EXPECT_EQ(Check(), "");
}

}  // namespace
