// A function of the IR text form whose first loop goes through the unroller.
#pragma once

#include "compiler_core/optimizer/looptransforms/GoLoopUnroller.h"
#include "compiler_core/optimizer/loops/GoLoopInfoImpl.h"
#include "compiler_core/optimizer/loops/GoLoopOptimizerState.h"
#include "tests/compiler_core/optimizer/loops/LoopFixture.h"
#include "tools/goir/GoIrText.h"

#include <functional>
#include <string>

class UnrollFixture : public LoopFixture {
protected:
  ~UnrollFixture() override { GoDetachLoopInformation(Shared().ControlFlow()->LoopTree()); }

  // The function's text after the unroller has seen its first loop; `edit` may change that
  // loop first in ways the text form cannot write.
  std::string Unrolled(const std::string& text, const std::function<void(GoLoop*)>& edit = {}) {
    Analyse(text);
    GoLoop* root = Shared().ControlFlow()->LoopTree();
    GoAttachLoopInformation(root, analysis.get(), Shared(), nullptr);
    GoLoop* loop = root->FirstChild();
    EXPECT_NE(loop, nullptr);
    if (!loop) return "";
    if (edit) edit(loop);
    GoLoopOptimizerState state(Shared());
    // Advanced to the unrolling state, where a change is taken.
    while (state.State() != 6) state.Event(0);
    GoUnrollLoop(loop, *loop->Attachment(), state);
    return GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe()));
  }
};
