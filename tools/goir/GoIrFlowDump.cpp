// Writing a function's control flow.
#include "tools/goir/GoIrFlowDump.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"

#include <sstream>
#include <vector>

namespace {

void Blocks(std::ostringstream& out, const GoCtrlFlow& flow) {
  for (const GoBasicBlock* block = flow.FirstBlock(); block; block = block->NextBlock()) {
    out << "  block " << block->Number();
    if (block == flow.ExitBlock()) out << " exit";
    if (block->Roots().First() && !block->Roots().First()->AsLabel()) out << " entry";
    const char* arrow = " ->";
    for (auto it = GoSuccessorIterator::Begin(block, false); GoBasicBlock* next = it.Current(); it.Next()) {
      out << arrow << ' ' << next->Number();
      arrow = "";
    }
    out << '\n';
  }
}

template <class Next>
void Order(std::ostringstream& out, const char* name, const GoBasicBlock* head, Next next) {
  out << "  " << name;
  for (const GoBasicBlock* block = head; block; block = next(block)) out << ' ' << block->Number();
  out << '\n';
}

template <class Node>
void Tree(std::ostringstream& out, const char* name, const GoCtrlFlow& flow, Node node, bool noExit) {
  out << "  " << name;
  for (const GoBasicBlock* block = flow.FirstBlock(); block; block = block->NextBlock()) {
    const BlockTree* own = node(block);
    if (!own || !own->Parent()) continue;
    out << ' ' << block->Number() << ':' << own->Parent()->Block()->Number();
    if (noExit && block->NoExitPath()) out << '!';
  }
  out << '\n';
}

void Loops(std::ostringstream& out, const GoLoop* root) {
  std::vector<const GoLoop*> work{root};
  while (!work.empty()) {
    const GoLoop* loop = work.back();
    work.pop_back();
    out << "  loop " << loop->Order() << " header " << loop->Header()->Number();
    if (loop->Parent()) out << " parent " << loop->Parent()->Order();
    out << " body";
    for (const GoBasicBlock* block = loop->Header(); block; block = block->LoopNext()) out << ' ' << block->Number();
    out << '\n';
    std::vector<const GoLoop*> children;
    for (const GoLoop* child = loop->FirstChild(); child; child = child->NextSibling()) children.push_back(child);
    work.insert(work.end(), children.rbegin(), children.rend());
  }
}

}  // namespace

std::string GoIrFlowText(const GoFunctionImpl& function) {
  std::ostringstream out;
  const GoCtrlFlow* flow = function.ControlFlow();
  if (!flow || !flow->FirstBlock()) return "  no control flow\n";
  Blocks(out, *flow);
  Order(out, "forward", flow->FirstBlock(), [](const GoBasicBlock* block) { return block->ForwardNext(); });
  Order(out, "backward", flow->ExitBlock(), [](const GoBasicBlock* block) { return block->BackwardNext(); });
  Tree(out, "dominators", *flow, GoDominatorNode, false);
  Tree(out, "post-dominators", *flow, GoPostDominatorNode, true);
  if (flow->LoopTree()) Loops(out, flow->LoopTree());
  return out.str();
}
