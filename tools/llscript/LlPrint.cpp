// The printed form of a graph: a header line, then one line per node in list order with its
// number, kind and text, for an object node its position and size (a branch also its spans),
// and the numbers of the nodes its flows come from and go to.
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"
#include "tools/llscript/LlScript.h"
#include "tools/llscript/t8/T8Instr.h"

#include <iomanip>
#include <ostream>
#include <sstream>
#include <unordered_map>

namespace {

using Numbers = std::unordered_map<const EbkNode*, int>;

// Asks for one kind after another; a node that answers to none of them is printed as "outline", so
// a new node kind needs its own test before the last line.
std::string KindOf(const EbkNode& node) {
  if (node.AsCodeNode()) return "code";
  if (node.AsLabelNode()) return "label";
  if (node.AsPadNode()) return "pad";
  if (node.AsSwitchNode()) return "switch";
  if (node.AsExceptionSwitchNode()) return "eswitch";
  if (node.AsCommentNode()) return "comment";
  if (node.AsStatementSyncNode()) return "statement";
  if (node.AsCallPointSyncNode()) return "callpoint";
  if (node.AsReturnPointSyncNode()) return "returnpoint";
  if (node.AsBacktraceReturnPointSyncNode()) return "backtrace";
  return "outline";
}

// Each test adds text for its own kind, and a kind without a test gives an empty string, which
// LlPrintGraph pads to the column width.
std::string TextOf(const EbkNode& node) {
  std::ostringstream text;
  if (const EbkCodeNode* code = node.AsCodeNode()) code->Instruction()->Print(text);
  if (const EbkLabelNode* label = node.AsLabelNode()) {
    text << T8LabelText(label->Label());
    // An alignment of 1 asks for nothing and is left out.
    if (label->Alignment() > 1) text << " align " << label->Alignment();
  }
  if (const EbkPadNode* pad = node.AsPadNode())
    text << pad->Kind() << (pad->Extra() ? "+" + std::to_string(pad->Extra()) : "");
  // A switch node may have no table, and then has no text. The entries are separated by spaces,
  // the first without one in front.
  if (const EbkSwitchNode* table = node.AsSwitchNode(); table && table->Table()) {
    for (uint32_t entry = 0; entry < table->Table()->EntryCount(); ++entry)
      text << (entry ? " " : "") << T8LabelText(table->Table()->Entry(entry));
    if (table->Table()->IsOutside()) text << " outside";
  }
  if (const EbkCommentNode* comment = node.AsCommentNode()) text << '"' << comment->Text() << '"';
  if (const EbkBacktraceReturnPointSyncNode* point = node.AsBacktraceReturnPointSyncNode())
    text << T8LabelText(point->ReturnLabel());
  return text.str();
}

// The accessor is passed as a member pointer, so one loop serves predecessors and successors. A
// node without flows in that direction prints nothing, not even the word.
void PrintFlows(const char* name, uint32_t count, EbkNode* (EbkNode::*at)(uint32_t) const, const EbkNode& node,
                const Numbers& numbers, std::ostream& out) {
  if (count == 0) return;
  out << " " << name;
  for (uint32_t index = 0; index < count; ++index) {
    // A flow to a node outside this graph's list has no number and prints as "?".
    auto found = numbers.find((node.*at)(index));
    out << " " << (found == numbers.end() ? std::string("?") : std::to_string(found->second));
  }
}

}  // namespace

void LlPrintGraph(const EbkGraph& graph, std::ostream& out) {
  Numbers numbers;
  int count = 0;
  // Numbers are given in a pass of their own because flows can go forward to nodes not yet
  // printed. They count from 1 in list order, as LlScript::NodeAt does, and are made afresh for
  // each printout: once node 3 is removed, the old node 4 is 3.
  for (const EbkNode* node = graph.First(); node; node = node->Next()) numbers[node] = ++count;
  out << "function " << graph.Name() << " kind " << graph.Kind() << " segment " << graph.Segment()->Name() << " nodes "
      << graph.NodeCount() << " start " << graph.StartPosition() << " end " << graph.EndPosition() << "\n";
  for (const EbkNode* node = graph.First(); node; node = node->Next()) {
    // Each line is built in its own stream, which keeps the alignment settings away from out and
    // lets the padding be trimmed.
    std::ostringstream line;
    // A width holds for the next item only, while left alignment stays until std::right. Longer
    // text is not cut but pushes the rest of the line along.
    line << std::setw(5) << numbers[node] << " " << std::left << std::setw(11) << KindOf(*node) << std::setw(22)
         << TextOf(*node) << std::right;
    // Only object nodes have a position and size; labels of other kinds of node end after their
    // text and flows.
    if (const EbkObjectNode* object = node->AsObjectNode())
      line << " @" << object->NodePosition() << " size " << object->Size();
    if (const EbkCodeNode* code = node->AsCodeNode();
        code && (code->Instruction()->IsBranch() || code->Instruction()->IsCall()))
      line << " spans " << code->Instruction()->ShortestSpan() << ".." << code->Instruction()->LongestSpan();
    PrintFlows("from", node->PredecessorCount(), &EbkNode::Predecessor, *node, numbers, line);
    PrintFlows("to", node->SuccessorCount(), &EbkNode::Successor, *node, numbers, line);
    const std::string text = line.str();
    // Removes the padding that a node without further columns would leave at the end of its line.
    out << text.substr(0, text.find_last_not_of(' ') + 1) << "\n";
  }
}
