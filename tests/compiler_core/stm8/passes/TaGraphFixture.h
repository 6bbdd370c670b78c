// STM8 code in a function graph, for the tests of the machine-level passes: a graph with the
// STM8 function information of a function at a chosen level, goal and memory tracking, code
// emitted into it through the instruction factory, and its lines read back in order.
#pragma once

#include "compiler_core/codegen/base/BeSegment.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/function/TEbkFunctionInfo.h"
#include "tests/compiler_core/stm8/emit/TaEmitFixture.h"
#include "tests/support/TestSymbols.h"

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class TaGraphFixture : public TaEmitFixture {
protected:
  // A done graph of the code `emit` makes, for a function at the level and goal.
  EbkGraph& Graph(const std::function<void()>& emit, int32_t level = 3, int32_t goal = 1) {
    TaFunctionTraits traits;
    traits.level = level;
    traits.goal = goal;
    return Graph(emit, traits, EctValueNumberRef());
  }

  // The same for a function of any traits whose SP holds `stackEntry` when it is entered.
  EbkGraph& Graph(const std::function<void()>& emit, const TaFunctionTraits& traits, EctValueNumberRef stackEntry) {
    TaTargetSettings& settings = Function(traits);
    EbkFunctionGraphSetup setup;
    TestSymbolFacts facts;
    facts.name = "f";
    symbols_.push_back(std::make_unique<TestFunction>(facts));
    setup.functionSymbol = symbols_.back().get();
    setup.segment = &segment_;
    setup.targetData = std::make_unique<TEbkFunctionInfo>(settings, std::move(stackEntry), nullptr, nullptr);
    graphs_.push_back(std::make_unique<EbkGraph>(nullptr, std::move(setup)));
    EbkGraph& graph = *graphs_.back();
    {
      const TaTransceiver::Scope scope(&graph);
      emit();
    }
    graph.SetDone(true);
    return graph;
  }

  // The instructions' texts with their columns closed up.
  static std::vector<std::string> Code(const EbkGraph& graph) {
    std::vector<std::string> lines;
    for (const EbkNode* node = graph.First(); node; node = node->Next()) {
      const EbkCodeNode* code = node->AsCodeNode();
      if (!code) continue;
      std::istringstream words(static_cast<const TaInstr*>(code->Instruction())->Text());
      std::string line, word;
      while (words >> word) line += (line.empty() ? "" : " ") + word;
      lines.push_back(line);
    }
    return lines;
  }

  static const TEbkFunctionInfo& Info(const EbkGraph& graph) {
    return static_cast<const TEbkFunctionInfo&>(*graph.FunctionData());
  }

private:
  BeSegment segment_{".near_func.text", 1, 2, 0, 0};
  std::vector<std::unique_ptr<TestFunction>> symbols_;
  std::vector<std::unique_ptr<EbkGraph>> graphs_;
};
