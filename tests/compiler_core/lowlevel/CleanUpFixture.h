// The branch clean-up's fixture on T8 graphs: graphs written one node a line, the passes run
// by name, and the graph printed back in the notation it was written in.
#pragma once

#include "tests/compiler_core/lowlevel/HookedCrossCall.h"

#include <sstream>
#include <string>
#include <vector>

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

enum class CleanUpPass { kProcess, kForcedUnreachable, kBranches, kJumpsToNext, kLabels };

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

  bool Run(CleanUpPass pass, EbkGraph& graph) {
    EbkCrossCallHandler& passes = *handler->CrossCall();
    switch (pass) {
      case CleanUpPass::kProcess: return passes.ProcessGraph(graph);
      case CleanUpPass::kForcedUnreachable: return passes.RemoveUnreachableCode(graph, true);
      case CleanUpPass::kBranches: return passes.RemoveUnneededBranches(graph);
      case CleanUpPass::kJumpsToNext: return passes.RemoveJumpsToNext(graph);
      case CleanUpPass::kLabels: return passes.ForceRemoveLabels(graph);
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

// The lines of the parts, one after the other.
inline std::vector<std::string> Concatenated(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> lines;
  for (auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}
