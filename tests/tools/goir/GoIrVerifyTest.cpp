// The IR verifier: sound IR gives no finding, and each kind of broken IR gives one that names it.
#include "compiler_core/optimizer/ir/GoCvmList.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "tools/goir/GoIrText.h"
#include "tools/goir/GoIrVerify.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Finds the first root of a kind in the function's statements.
GoRootCvm* FirstOfKind(GoCvmList& roots, int32_t kind) {
  // Begin, Current and IteratorNext walk the roots in list order, and a null Current ends the
  // walk, so an empty list yields nullptr too.
  for (GoCvmIterator it = roots.Begin(); it.Current(); it = roots.IteratorNext(it))
    if (it.Current()->Kind() == kind) return it.Current();
  // The callers below use the result without a check, so a case's text must hold a root of the
  // kind its breakIt looks for.
  return nullptr;
}

// One row of the table: text is read into IR, breakIt then damages that IR in place, and finding
// is a part of the one message expected. A null finding marks IR that must give no message.
struct Case {
  const char* what;
  const char* text;
  std::function<void(GoCvmList&)> breakIt;
  const char* finding;
};

TEST(Verifier, EachBrokenShapeGivesOneNamedFinding) {
  const Case cases[] = {
      {"sound IR", "label L1\nexpr (add int (const int 1) (const int 2))\njump L1\n", [](GoCvmList&) {}, nullptr},
      {"a jump whose link left its label's ring", "label L1\njump L1\n",
       [](GoCvmList& roots) {
         const GoUseDef& link = FirstOfKind(roots, go_jump)->AsJump(go_jump)->TargetLink();
         // TargetLink hands out a const reference, hence the cast. The qualified call runs
         // GoLink's own Unlink, whatever GoUseDef has under that name.
         const_cast<GoUseDef&>(link).GoLink::Unlink();
       },
       "is not in the ring of its label"},
      {"a wrong parent link", "expr (neg int (const int 5))\n",
       [](GoCvmList& roots) {
         GoRootCvm* root = FirstOfKind(roots, go_root_expr);
         GoExprCvm* negation = root->Op1()->Detach();
         // The negation goes back as operand 1 of the root it came from, so the tree keeps its
         // shape and the parent link is what the verifier has to object to.
         root->PasteChild(negation, 1, true);
       },
       "names no parent as its parent"},
      // The label is left out of the statements (and kept, so that the jump's link stays sound).
      {"a jump to a label outside the statements", "expr (const int 1)\nlabel L1\njump L1\n",
       [](GoCvmList& roots) { FirstOfKind(roots, go_label)->Unlink(); },
       "which is not among the function's statements"},
      {"a 4-byte store into a 2-byte object", "expr (store int var=v1 off=0 (varaddr int* v1) (const long 1))\n",
       [](GoCvmList&) {}, "store of a 4-byte value into 2 bytes"},
  };
  GoIrUniverse universe;
  GoCvmList& roots = universe.Function().RootList();
  for (const Case& c : cases) {
    // The cases share one function, so the damaged statements of the case before must go first, or
    // they would be reported again here.
    roots.Clear();
    std::string error;
    ASSERT_TRUE(GoIrRead(c.text, universe, roots, &error)) << c.what << ": " << error;
    c.breakIt(roots);
    const std::vector<std::string> findings = GoIrVerify(universe.Function());
    if (!c.finding) {
      EXPECT_TRUE(findings.empty()) << c.what << ": " << testing::PrintToString(findings);
      continue;
    }
    // This must stop the test on a mismatch, since findings[0] below does not exist when the list
    // is empty.
    ASSERT_EQ(findings.size(), 1u) << c.what << ": " << testing::PrintToString(findings);
    EXPECT_THAT(findings[0], testing::HasSubstr(c.finding)) << c.what;
  }
}

}  // namespace
