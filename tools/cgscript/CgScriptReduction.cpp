// The table walks shared by the derivation printers.
#include "tools/cgscript/CgScriptReduction.h"

namespace cgscript {

int32_t Number(const std::string& text, const char* what) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("-0123456789") != std::string::npos ||
      text.find('-', 1) != std::string::npos || text == "-")
    throw Failure{2, std::string("expected ") + what + ", not '" + text + "'"};
  return std::stoi(text);
}

std::vector<LabelledNode> FromTerminals(const Selection& selection, const Expression& top) {
  const CgAutomaton& automaton = selection.table.Automaton();
  std::vector<LabelledNode> nodes;
  BuildPostOrder<size_t>(top, [&](const Expression& e, const std::vector<size_t>& operands) {
    if (operands.size() > 2) throw Failure{2, "a node has at most two operands"};
    LabelledNode n{Number(e.head, "a terminal"), operands, false, -1, nullptr};
    if (n.terminal < 0 || n.terminal >= automaton.terminalCount) throw Failure{2, "no terminal " + e.head};
    n.op2First = selection.table.Descriptor()->operandOrder[n.terminal] == 1;
    nodes.push_back(n);
    return nodes.size() - 1;
  });
  return nodes;
}

void Label(const Selection& selection, std::vector<LabelledNode>& nodes) {
  const CgOperatorEntry* operators = selection.table.Automaton().operators;
  for (size_t i = 0; i < nodes.size(); ++i) {
    LabelledNode& n = nodes[i];
    // The node's arity must be the terminal's: the table's own check stops the run otherwise.
    const CgOperatorEntry& entry = operators[n.terminal];
    const size_t arity = entry.secondMap ? 2 : entry.firstMap ? 1 : 0;
    if (n.operands.size() != arity)
      throw Failure{2, "node " + std::to_string(i) + " " + TerminalText(selection, n.terminal) + " takes " +
                           std::to_string(arity) + " operands"};
    if (n.operands.empty()) n.state = selection.table.Transition0(n.terminal);
    if (n.operands.size() == 1) n.state = selection.table.Transition1(n.terminal, nodes[n.operands[0]].state);
    if (n.operands.size() == 2)
      n.state = selection.table.Transition2(n.terminal, nodes[n.operands[0]].state, nodes[n.operands[1]].state);
    if (n.state < 0)
      throw Failure{
          3, "Illegal state: no state for node " + std::to_string(i) + " " + TerminalText(selection, n.terminal)};
  }
}

std::vector<int32_t> Steps(const Selection& selection, int32_t derivation) {
  std::vector<int32_t> steps;
  for (int32_t d = derivation; d >= selection.table.Automaton().shapeCount; d = selection.table.InnerRule(d))
    steps.insert(steps.begin(), selection.table.RuleAction(d));
  return steps;
}

const CgGrammarRule* RuleOfAction(const Selection& selection, int32_t action) {
  for (int32_t i = 0; i < selection.listing.ruleCount; ++i)
    if (selection.listing.rules[i].action == action) return &selection.listing.rules[i];
  return nullptr;
}

std::string RuleText(const Selection& selection, int32_t action) {
  const CgGrammarRule* rule = RuleOfAction(selection, action);
  return std::to_string(action) + (rule ? std::string(" ") + rule->text : "");
}

std::string TerminalText(const Selection& selection, int32_t terminal) {
  const char* name =
      terminal >= 0 && terminal < selection.listing.terminalCount ? selection.listing.terminalNames[terminal] : "";
  return std::string(name) + "(" + std::to_string(terminal) + ")";
}

}  // namespace cgscript
