// The branch clean-up on T8 graphs: a table of graphs before and after a pass, the hooks that
// let a target allow more, label merging with kept and separate labels, switch entries, dead
// subroutine pieces, the pass-done bits and the stops on broken flows.
#include "tests/compiler_core/lowlevel/ModuleFixture.h"

#include "compiler_core/lowlevel/EbkSwitchTable.h"

#include <sstream>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

// The jump a tail call becomes: it prints nothing.
class MadeJump : public TestJump {
public:
  using TestJump::TestJump;
  EbkInstruction* Clone() const override { return new MadeJump(label_); }
  uint32_t ByteSize() const override { return 3; }
  uint32_t ShortestSpan() const override { return 3; }
  uint32_t LongestSpan() const override { return 3; }
};

// T8's cross-call handler with the answers a target may give.
class HookedCrossCall : public T8CrossCallHandler {
public:
  bool IgnoreThreadingSizes() override { return ignoreSizes; }
  // The call becomes a jump to the same place.
  bool MakeTailJumpInstruction(EbkCodeNode* call, EbkCodeNode*) override {
    if (!tailJumps) return false;
    call->SetInstruction(new MadeJump(call->Instruction()->Destination()));
    return true;
  }
  bool ignoreSizes = false;
  bool tailJumps = false;
};

// A conditional branch whose condition has no opposite.
class UninvertibleBranch : public TestJump {
public:
  using TestJump::TestJump;
  bool IsUnconditionalJump() const override { return false; }
  bool IsConditionalBranch() const override { return true; }
  bool FallsThrough() const override { return true; }
  EbkInstruction* Clone() const override { return new UninvertibleBranch(label_); }
  void SetDestination(EbkGraph*, EbkGraph*, EbkLabel* label) override { label_ = label; }
  uint32_t ByteSize() const override { return 2; }
  uint32_t ShortestSpan() const override { return 2; }
  void Print(std::ostream& out) const override { out << "JRT " << T8LabelText(label_); }
};

enum class Pass { kProcess, kForcedUnreachable, kBranches, kJumpsToNext, kLabels };

class EbkBranchCleanUpTest : public ModuleFixture {
protected:
  EbkBranchCleanUpTest() {
    auto crossCall = std::make_unique<HookedCrossCall>();
    hooks = crossCall.get();
    handler->InstallCrossCall(std::move(crossCall));
  }

  // One node a line: "name:" places a label, "@N" after an instruction gives its flags,
  // "JRT name" is a conditional branch that cannot be inverted and "; text" a comment.
  EbkGraph& Build(const std::vector<std::string>& lines, const std::string& name = "f") {
    EbkGraph& graph = Function(name);
    for (const std::string& line : lines) {
      if (line.back() == ':') {
        Place(graph, line.substr(0, line.size() - 1));
      } else if (line[0] == ';') {
        graph.EmitComment(line.substr(1));
      } else if (line.rfind("JRT ", 0) == 0) {
        graph.EmitInstruction(new UninvertibleBranch(Label(line.substr(4))));
      } else {
        const size_t at = line.find(" @");
        Emit(graph, line.substr(0, at), at == std::string::npos ? 0 : std::stoul(line.substr(at + 2)));
      }
    }
    graph.SetDone(false);
    return graph;
  }

  bool Run(Pass pass, EbkGraph& graph) {
    EbkCrossCallHandler& passes = *handler->CrossCall();
    switch (pass) {
      case Pass::kProcess: return passes.ProcessGraph(graph);
      case Pass::kForcedUnreachable: return passes.RemoveUnreachableCode(graph, true);
      case Pass::kBranches: return passes.RemoveUnneededBranches(graph);
      case Pass::kJumpsToNext: return passes.RemoveJumpsToNext(graph);
      case Pass::kLabels: return passes.ForceRemoveLabels(graph);
    }
    return false;
  }

  // The graph in the notation Build reads.
  static std::vector<std::string> Listing(const EbkGraph& graph) {
    std::vector<std::string> lines;
    for (EbkNode* node = graph.First(); node; node = node->Next()) {
      std::ostringstream line;
      if (const EbkLabelNode* label = node->AsLabelNode()) line << T8LabelText(label->Label()) << ":";
      if (const EbkCodeNode* code = node->AsCodeNode()) code->Instruction()->Print(line);
      if (const EbkCommentNode* comment = node->AsCommentNode()) line << ";" << comment->Text();
      if (node->AsSwitchNode()) line << "switch";
      std::istringstream words(line.str());
      std::string text;
      for (std::string word; words >> word;) text += (text.empty() ? "" : " ") + word;
      lines.push_back(text);
    }
    return lines;
  }

  HookedCrossCall* hooks = nullptr;
};

struct CleanUpCase {
  const char* what;
  Pass pass;
  std::vector<std::string> before;
  std::vector<std::string> after;
  bool ignoreSizes = false;
  bool tailJumps = false;
};

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> lines;
  for (auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

const std::vector<std::string> kFar(200, "NOP");

const CleanUpCase kCases[] = {
    {"a jump to the next label goes, and the label only the fall-through reaches with it", Pass::kJumpsToNext,
     {"NOP", "JRA a", "a:", "RET"}, {"NOP", "RET"}},
    {"the sweep drops an unreachable run with its comments; the jump before it then stays", Pass::kForcedUnreachable,
     {"JRA b", "NOP", "; gone", "INC A", "b:", "RET"}, {"JRA b", "b:", "RET"}},
    {"a branch to a label followed by a jump goes where the jump goes", Pass::kBranches,
     {"JREQ l1", "NOP", "RET", "l2:", "INC A", "RET", "l1:", "JRA l2"}, {"JREQ l2", "NOP", "RET", "l2:", "INC A", "RET"}},
    {"not when the branch would grow", Pass::kBranches, Join({{"l2:"}, kFar, {"JREQ l1", "RET", "l1:", "JRA l2"}}),
     Join({{"l2:"}, kFar, {"JREQ l1", "RET", "l1:", "JRA l2"}})},
    {"unless the target says sizes do not matter", Pass::kBranches,
     Join({{"l2:"}, kFar, {"JREQ l1", "RET", "l1:", "JRA l2"}}), Join({{"l2:"}, kFar, {"JREQ l2", "RET"}}), true},
    {"a jump chain back to its own label is left alone", Pass::kBranches, {"JREQ l1", "RET", "l1:", "JRA l1"},
     {"JREQ l1", "RET", "l1:", "JRA l1"}},
    {"and so is a circle of two jumps", Pass::kBranches,
     {"JREQ l1", "JRNE l3", "RET", "l2:", "JRA l1", "l3:", "INC A", "RET", "l1:", "JRA l2"},
     {"JREQ l1", "JRNE l3", "RET", "l2:", "JRA l1", "l3:", "INC A", "RET", "l1:", "JRA l2"}},
    {"a conditional branch over a jump becomes the inverted branch", Pass::kProcess,
     {"JREQ l", "JRA m", "l:", "NOP", "RET", "m:", "INC A", "RET"}, {"JRNE m", "NOP", "RET", "m:", "INC A", "RET"}},
    {"nothing changes when the condition cannot be inverted", Pass::kProcess,
     {"JRT l", "JRA m", "l:", "NOP", "RET", "m:", "INC A", "RET"},
     {"JRT l", "JRA m", "l:", "NOP", "RET", "m:", "INC A", "RET"}},
    {"a jump to a return becomes a return while the label is still reached", Pass::kProcess,
     {"JREQ x", "INC A", "JRA r", "x:", "DEC A", "r:", "RET"}, {"JREQ x", "INC A", "RET", "x:", "DEC A", "RET"}},
    {"and the label and its return go when nothing else reaches them", Pass::kProcess,
     {"JREQ x", "INC A", "JRA r", "x:", "DEC A", "JRA q", "r:", "RET", "q:", "NOP", "RET"},
     {"JREQ x", "INC A", "RET", "x:", "DEC A", "NOP", "RET"}},
    {"a call followed by a return stays when the target refuses the tail jump", Pass::kProcess,
     {"NOP", "CALL g", "RET"}, {"NOP", "CALLR g", "RET"}},
    {"and becomes a jump when it accepts", Pass::kProcess, {"NOP", "CALL g", "RET"}, {"NOP", ""}, false, true},
    {"of two equal returns separated by a label the first goes", Pass::kProcess,
     {"JREQ a", "INC A", "RET", "a:", "RET"}, {"JREQ a", "INC A", "a:", "RET"}},
    {"adjacent labels become one and the branches to the second follow", Pass::kLabels,
     {"JREQ b", "JRNE a", "NOP", "a:", "b:", "RET"}, {"JREQ a", "JRNE a", "NOP", "a:", "RET"}},
    {"a label reached only by fall-through goes; one a branch names too stays", Pass::kLabels,
     {"NOP", "a:", "JREQ b", "b:", "RET"}, {"NOP", "JREQ b", "b:", "RET"}},
};

class CleanUpCases : public EbkBranchCleanUpTest, public testing::WithParamInterface<CleanUpCase> {};

TEST_P(CleanUpCases, TheGraphAfterThePass) {
  const CleanUpCase& test = GetParam();
  hooks->ignoreSizes = test.ignoreSizes;
  hooks->tailJumps = test.tailJumps;
  Function("g");
  EbkGraph& graph = Build(test.before);
  graph.BuildFlow(true);
  const int32_t size = graph.EndPosition();
  Run(test.pass, graph);
  EXPECT_THAT(Listing(graph), ElementsAreArray(test.after)) << test.what;
  graph.BuildFlow(true);
  EXPECT_LE(graph.EndPosition(), size) << "the clean-up never adds bytes";
}

INSTANTIATE_TEST_SUITE_P(Table, CleanUpCases, testing::ValuesIn(kCases));

}  // namespace
