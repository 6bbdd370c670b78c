// Functions of T8 code for the context tracker's tests, written as lines ("L:" a label,
// "; text" a comment, "@statement", "@call" and "@return" a statement, call-point and
// return-point mark, anything else a T8 instruction), with a
// tracker over them and a one-line picture of the flow graph: the blocks in code order, each
// as its leading label (or #number), its instructions and its successors.
#pragma once

#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkSyncInfo.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraphAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctTracker.h"
#include "tests/compiler_core/lowlevel/GraphFixture.h"
#include "tools/llscript/t8/T8Ect.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

class TrackerFixture : public GraphFixture {
protected:
  // Label names are the function's own: each function's labels are new ones.
  EbkGraph& Function(const std::vector<std::string>& lines) {
    const std::string prefix = "f" + std::to_string(++functions_) + ".";
    EbkGraph& graph = NewGraph(prefix);
    for (const std::string& line : lines) {
      if (line.back() == ':') {
        const std::string name = line.substr(0, line.size() - 1);
        names_[Label(prefix + name)] = name;
        Place(graph, prefix + name);
      } else if (line[0] == ';') {
        graph.EmitComment(line.substr(1));
      } else if (line == "@statement") {
        graph.EmitStatementSync(EbkSyncInfo::New({}), nullptr);
      } else if (line == "@call") {
        graph.EmitCallPointSync(EbkSyncInfo::New({}), nullptr);
      } else if (line == "@return") {
        graph.EmitReturnPointSync(EbkSyncInfo::New({}), nullptr);
      } else if (IsBranch(line)) {
        const std::string name = line.substr(line.find_first_not_of(' ', line.find(' ')));
        names_[Label(prefix + name)] = name;
        Emit(graph, line.substr(0, line.find(' ')) + " " + prefix + name);
      } else {
        Emit(graph, line);
      }
    }
    return graph;
  }

  static bool IsBranch(const std::string& line) {
    const std::string mnemonic = line.substr(0, line.find(' '));
    return mnemonic.rfind("JR", 0) == 0 || mnemonic == "JP" || mnemonic == "CALL" || mnemonic == "CALLR";
  }

  // The label a test names in the function made last.
  EbkLabel* Named(const std::string& name) { return Label("f" + std::to_string(functions_) + "." + name); }

  EctTracker& Track(EbkGraph& graph) {
    tracker_ = std::make_unique<EctTracker>(graph, handler_);
    return *tracker_;
  }

  std::string Name(const EctBasicBlock& block) const {
    const EctBlockNode* first = block.First();
    if (first && first->Label()) {
      auto found = names_.find(first->Label());
      if (found != names_.end()) return found->second;
    }
    return "#" + std::to_string(block.Number());
  }

  // The instruction's text with its columns closed up and labels by the test's names.
  std::string Line(const EbkInstruction& instruction) const {
    std::ostringstream out;
    instruction.Print(out);
    std::string squeezed;
    for (char c : out.str())
      if (c != '\n' && (!(c == ' ' || c == '\t') || (!squeezed.empty() && squeezed.back() != ' ')))
        squeezed += c == '\t' ? ' ' : c;
    while (!squeezed.empty() && squeezed.back() == ' ') squeezed.pop_back();
    if (const EbkLabel* label = instruction.IsBranch() || instruction.IsCall() ? instruction.Destination() : nullptr) {
      auto found = names_.find(label);
      if (found != names_.end()) squeezed = squeezed.substr(0, squeezed.rfind(' ') + 1) + found->second;
    }
    return squeezed;
  }

  // "name: instr; instr -> succ succ" per block, blocks separated by " | ".
  std::string Picture(const EctFlowGraph& flow) const {
    std::string text;
    for (const EctBasicBlock* block = flow.FirstInLayout(); block; block = block->NextInLayout()) {
      if (!text.empty()) text += " | ";
      text += Name(*block) + ":";
      const char* separator = " ";
      for (const EctBlockNode* node = block->First(); node; node = node->Next()) {
        if (!node->IsInstruction()) continue;
        text += separator + Line(*node->Instruction());
        separator = "; ";
      }
      text += " ->";
      EctForEachMember(flow.Successors(*block), [&](uint32_t member) { text += " " + Name(*flow.Block(member)); });
    }
    return text;
  }

  // The code graph's instructions and labels in order, with "|" for a hook, "c~" and "r~" for
  // a call-point and a return-point mark and "~" for any other node.
  std::string Code(const EbkGraph& graph) const {
    std::string text;
    for (const EbkNode* node = graph.First(); node; node = node->Next()) {
      if (!text.empty()) text += " ";
      if (const EbkLabelNode* label = node->AsLabelNode()) {
        auto found = names_.find(label->Label());
        text += (found != names_.end() ? found->second : std::string("?")) + ":";
      } else if (const EbkCodeNode* code = node->AsCodeNode()) {
        text += "[" + Line(*code->Instruction()) + "]";
      } else if (const EbkCommentNode* comment = node->AsCommentNode()) {
        text += comment->Text().rfind("EctBasicBlock - hook", 0) == 0 ? "|" : ";" + comment->Text();
      } else if (node->AsCallPointSyncNode()) {
        text += "c~";
      } else if (node->AsReturnPointSyncNode()) {
        text += "r~";
      } else {
        text += "~";
      }
    }
    return text;
  }

  T8EctHandler handler_;
  std::unique_ptr<EctTracker> tracker_;
  std::map<const EbkLabel*, std::string> names_;

private:
  int functions_ = 0;
};
