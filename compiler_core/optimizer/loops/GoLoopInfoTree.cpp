// Giving every loop of a loop tree fresh loop information: outer loops before inner ones, so
// that each can ask its enclosing loop's; then the nest values from the inside out. No walk
// recurses, so a nest thousands of loops deep is fine.
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/loops/GoLoopInfoImpl.h"

#include <algorithm>

void GoAttachLoopInformation(GoLoop* root, GoLoopAnalysis* analysis, GoFunction& function,
                             GoLoopOptimizerState* state) {
  if (!root) return;
  std::vector<GoLoop*> stack;
  const auto pushChildren = [&stack](GoLoop* loop) {
    const size_t first = stack.size();
    for (GoLoop* child = loop->FirstChild(); child; child = child->NextSibling()) stack.push_back(child);
    std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(first), stack.end());
  };
  pushChildren(root);
  while (!stack.empty()) {
    GoLoop* loop = stack.back();
    stack.pop_back();
    GoLoop* parent = loop->Parent();
    GoLoopInfo* outer = parent && parent != root ? parent->Attachment() : nullptr;
    loop->Attach(nullptr);
    auto info = std::make_unique<GoLoopInfoImpl>(analysis, outer, function, state);
    GoLoopInfoImpl* built = info.get();
    loop->Attach(std::move(info));
    built->Build(loop);
    pushChildren(loop);
  }
  for (BlockTree* node : GoPostorder(root)) {
    auto* loop = static_cast<GoLoop*>(node);
    if (loop == root || !loop->FirstChild()) continue;
    int32_t largest = 0;
    for (GoLoop* child = loop->FirstChild(); child; child = child->NextSibling())
      largest = std::max(largest, child->Attachment()->NestValue());
    loop->Attachment()->SetNestValue(largest);
  }
}

void GoDetachLoopInformation(GoLoop* root) {
  if (!root) return;
  for (BlockTree* node : GoPostorder(root)) static_cast<GoLoop*>(node)->Attach(nullptr);
}
