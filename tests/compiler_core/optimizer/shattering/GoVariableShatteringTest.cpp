// Variable shattering over functions of the IR text form: which webs get a variable of their
// own, which keep theirs (the join of two definitions, a parameter's entry value), and the
// variables never split (address handed out, accessed in part, no scalar).
#include "compiler_core/optimizer/shattering/GoVariableShattering.h"
#include "tests/compiler_core/optimizer/dataflow/DataFlowFixture.h"

#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using ir_text::Const;
using ir_text::kEnter;
using ir_text::kLeave;
using ir_text::Return;

// Loads and stores of the int variable named (v1, vNEW).
std::string Load(const std::string& v) { return "(load int var=" + v + " off=0 (varaddr int* " + v + "))"; }
std::string Store(const std::string& v, const std::string& value) {
  return "expr (store int var=" + v + " off=0 (varaddr int* " + v + ") " + value + ")\n";
}
std::string Add(const std::string& a, const std::string& b) { return "(add int " + a + " " + b + ")"; }
// A loop counting v from 0 up to the limit, between the labels.
std::string Loop(const std::string& v, const std::string& label, int limit, const std::string& after) {
  return Store(v, Const(0)) + "jump " + label + "\nlabel " + label + "\n" + Store(v, Add(Load(v), Const(1))) +
         "jumpt " + label + " (lt int " + Load(v) + " " + Const(limit) + ")\njump " + after + "\nlabel " + after + "\n";
}

// v1 to v9 are ints; v1 is the parameter.
class Shattering : public DataFlowFixture {
protected:
  Shattering() {
    GoVarTab& table = Shared().VarTab();
    for (size_t serial = table.ByCreation().size() + 1; serial <= 9; ++serial)
      table.NewTemporary(Universe().TypeNamed("int"));
    Shared().SetEntryInfo(nullptr, {&Var(1)}, GoOptimizeSettings(), nullptr, {}, 0, {});
  }
  ~Shattering() override { Shared().AdoptDataFlow(nullptr); }
  void Build(const std::string& text) {
    Compute(text);
    Shared().AdoptDataFlow(flow.release());
  }
  static std::string Result() { return GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe())); }
  // `out` names the variable the run makes "vNEW".
  void Check(const char* what, const std::string& in, const std::string& out) {
    Build(in);
    GoVariableShattering::Run(Shared());
    const std::string result = Result();
    const std::string newest = "v" + std::to_string(Shared().VarTab().ByCreation().size());
    Build(std::regex_replace(out, std::regex("vNEW"), newest));
    EXPECT_EQ(result, Result()) << what;
  }
};

TEST_F(Shattering, SeparateWebsGetTheirOwnVariables) {
  const std::string firstLoop = Loop("v3", "L1", 10, "L2") + Store("v4", Load("v3"));
  Check("a counter of two separate loops: the second loop's web",
        kEnter + firstLoop + Loop("v3", "L3", 20, "L4") + Return(Add(Load("v4"), Load("v3"))) + kLeave,
        kEnter + firstLoop + Loop("vNEW", "L3", 20, "L4") + Return(Add(Load("v4"), Load("vNEW"))) + kLeave);
  Check("a variable stored again after its last read",
        kEnter + Store("v3", Const(1)) + Store("v4", Load("v3")) + Store("v3", Const(2)) +
            Return(Add(Load("v3"), Load("v4"))) + kLeave,
        kEnter + Store("v3", Const(1)) + Store("v4", Load("v3")) + Store("vNEW", Const(2)) +
            Return(Add(Load("vNEW"), Load("v4"))) + kLeave);
  Check("a parameter keeps its entry value's web, a later value gets another",
        kEnter + Store("v2", Add(Load("v1"), Const(1))) + Store("v1", Const(5)) +
            Return(Add(Load("v1"), Load("v2"))) + kLeave,
        kEnter + Store("v2", Add(Load("v1"), Const(1))) + Store("vNEW", Const(5)) +
            Return(Add(Load("vNEW"), Load("v2"))) + kLeave);
}

TEST_F(Shattering, WebsThatMeetKeepOneVariable) {
  const std::string diamond = kEnter + "jumpt L1 " + Load("v5") + "\njump L2\nlabel L1\n" + Store("v3", Const(1)) +
                              "jump L3\nlabel L2\n" + Store("v3", Const(2)) + "jump L3\nlabel L3\n" +
                              Return(Load("v3")) + kLeave;
  Check("assigned in both arms and read after the join", diamond, diamond);
  // The loop's counter is read after it: one web from the first store to the last read.
  const std::string loop = kEnter + Loop("v3", "L1", 10, "L2") + Return(Load("v3")) + kLeave;
  Check("a loop's counter read after the loop", loop, loop);
}

// A variable stored before it is read in each round of a loop is dead at the header, yet the
// value stored before the loop and the one stored in the loop meet there.
TEST_F(Shattering, DefinitionsMeetingAtADeadMergeKeepOneVariable) {
  const std::string before = Store("v3", Const(1)) + Store("v4", Load("v3"));
  const std::string round = Store("v3", Add(Load("v4"), Const(1))) + Store("v4", Load("v3"));
  const std::string selfLoop = kEnter + before + "jump L1\nlabel L1\n" + round + "jumpt L1 (lt int " + Load("v4") +
                               " " + Const(10) + ")\njump L2\nlabel L2\n" + Return(Load("v4")) + kLeave;
  Check("stored before a loop of one block and in it", selfLoop, selfLoop);
  // The inner loop's store reaches the outer header through the outer latch: two levels of
  // dominators between the store before the nest and the latch's end.
  const std::string nest = kEnter + before + "jump L1\nlabel L1\n" + Store("v5", Const(0)) + "jump L2\nlabel L2\n" +
                           round + Store("v5", Add(Load("v5"), Const(1))) + "jumpt L2 (lt int " + Load("v5") + " " +
                           Const(3) + ")\njump L3\nlabel L3\njumpt L1 (lt int " + Load("v4") + " " + Const(10) +
                           ")\njump L4\nlabel L4\n" + Return(Load("v4")) + kLeave;
  Check("stored before a nest and in its inner loop", nest, nest);
  // Three values stored before a loop and again in an arm of it: they meet at the arm's join,
  // whose dominator (the header) still sees the values from before the loop.
  const std::string three = Store("v3", Const(1)) + Store("v5", Const(2)) + Store("v6", Const(3)) +
                            Store("v4", Add(Add(Load("v3"), Load("v5")), Load("v6")));
  const std::string arm = Store("v3", Add(Load("v4"), Const(1))) + Store("v5", Load("v3")) + Store("v6", Load("v5"));
  const std::string inArm = kEnter + three + "jump L1\nlabel L1\njumpt L2 (lt int " + Load("v4") + " " + Const(5) +
                            ")\njump L3\nlabel L2\n" + arm + "jump L3\nlabel L3\njumpt L1 (lt int " + Load("v4") +
                            " " + Const(10) + ")\njump L4\nlabel L4\n" + Return(Load("v4")) + kLeave;
  Check("stored before a loop and in an arm of it", inArm, inArm);
}

TEST_F(Shattering, VariablesReachedOtherwiseAreNeverSplit) {
  // Split when nothing else reaches v3 (the first test's third case).
  const std::string twoWebs = Store("v3", Const(1)) + Store("v4", Load("v3")) + Store("v3", Const(2)) +
                              Return(Add(Load("v3"), Load("v4"))) + kLeave;
  const std::string handedOut = kEnter + "expr (fcall int (funcaddr int* g) (arg int (argend void) (varaddr int* v3)))\n" +
                                twoWebs;
  Check("its address handed to a call", handedOut, handedOut);
  const std::string byte = kEnter + "expr (store uchar (addradd int* (varaddr int* v3) (const int 1)) (const uchar 1))\n" +
                           twoWebs;
  Check("one byte of it stored through an address addition", byte, byte);
  // An array of one int: every access reads or writes it whole, yet it is no scalar.
  type_entry* element = cached_integer_type(ik_int);
  type_entry* array = alloc_type(tk_array);
  array->array.element_type = element;
  array->array.element_count = 1;
  array->array.array_flags |= af_bound_given;
  array->size = element->size;
  array->alignment = element->alignment;
  GoVar::Common& v3 = Var(3);
  PaType* scalar = v3.Type();
  Build(kEnter + twoWebs);
  v3.SetType(pa_type_for(array));
  GoVariableShattering::Run(Shared());
  v3.SetType(scalar);
  const std::string result = Result();
  Build(kEnter + twoWebs);
  EXPECT_EQ(result, Result()) << "not scalar";
}

}  // namespace
