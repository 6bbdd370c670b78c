// Graphs of T8 code for the low-level graph's tests: function graphs with their symbols,
// labels by name (owned here until Place hands them to a label node) and instructions from T8
// assembler text. Stops of the compiler are read through StopReport.
#pragma once

#include "compiler_core/codegen/base/BeOutputGenerator.h"
#include "compiler_core/codegen/base/BeSegment.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "tests/support/TestSymbols.h"
#include "tests/support/ConsoleStop.h"
#include "tools/llscript/t8/T8Instr.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// Plug-ins with only what every target must give: a test overrides what it looks at.
class BareInstructionHandler : public EbkInstructionHandler {
public:
  void GenerateSwitch(OgSegmentPart&, EbkSwitchNode&) override { ADD_FAILURE() << "no table expected"; }
  void FillEmptyGraph(EbkGraph&) override { ADD_FAILURE() << "no empty graph expected"; }
};

class BareOptimizationHandler : public EbkOptimizationHandler {
public:
  void SetModuleFlags() override {}
  void SetGraphFlags(EbkGraph&) override {}
};

class GraphFixture : public testing::Test {
protected:
  ~GraphFixture() override {
    while (!graphs_.empty()) graphs_.pop_back();
    EbkGraph::SetCurrentGraph(nullptr);
  }

  // A function graph in a segment of the given alignment.
  EbkGraph& NewGraph(const std::string& name, uint16_t alignment = 1) {
    segments_.push_back(std::make_unique<BeSegment>("CODE", alignment, 0, 2, 0));
    EbkFunctionGraphSetup setup;
    setup.segment = segments_.back().get();
    return NewGraph(name, std::move(setup), nullptr);
  }

  // A function graph made by the module handler and inserted into its graph order, which owns
  // it; the setup's symbol is made here.
  EbkGraph& NewGraph(const std::string& name, EbkFunctionGraphSetup setup, EbkHandler* handler) {
    symbols_.push_back(std::make_unique<TestFunction>(Facts(name)));
    setup.functionSymbol = symbols_.back().get();
    EbkGraph* graph = nullptr;
    if (handler) {
      graph = handler->MakeFunctionGraph(std::move(setup));
      handler->GraphOrder().InsertGraph(graph);
    } else {
      graphs_.push_back(std::make_unique<EbkGraph>(nullptr, std::move(setup)));
      graph = graphs_.back().get();
    }
    labels_[name] = graph->EntryLabel();
    return *graph;
  }

  // With `nameLabels` the label has the symbol of its name.
  EbkLabel* Label(const std::string& name) {
    EbkLabel*& label = labels_[name];
    if (!label) {
      unplaced_.push_back(std::make_unique<EbkLabel>(0));
      label = unplaced_.back().get();
      if (nameLabels) label->EnsureSymbol(name, GetOutputGenerator());
    }
    return label;
  }

  // The label node takes the label over.
  EbkLabelNode* Place(EbkGraph& graph, const std::string& name) {
    EbkLabel* label = Label(name);
    for (auto& owned : unplaced_)
      if (owned.get() == label) owned.release();
    return graph.EmitLabel(label);
  }

  T8Instr* Instruction(const std::string& text) {
    std::string error;
    T8Instr* instruction = T8Instr::Parse(
        text, [this](const std::string& name) { return Label(name); }, error);
    EXPECT_NE(instruction, nullptr) << error;
    return instruction;
  }

  EbkCodeNode* Emit(EbkGraph& graph, const std::string& text, uint32_t flags = 0) {
    EbkCodeNode* node = graph.EmitInstruction(Instruction(text));
    node->SetFlags(flags);
    return node;
  }

  // A switch to the cases, which take the values 0, 1, ..., and the default.
  EbkSwitchDescription Switch(const std::string& defaultLabel, const std::vector<std::string>& cases) {
    static const SsIntegralType type(16, false);
    EbkSwitchDescription description;
    for (const std::string& name : cases)
      description.cases.push_back(
          {Label(name), SsValue::FromInt(type, static_cast<int32_t>(description.cases.size()))});
    description.defaultLabel = Label(defaultLabel);
    return description;
  }

  // An external function defined here: the output generator names its label without asking
  // the front end.
  static TestSymbolFacts Facts(const std::string& name) {
    TestSymbolFacts facts;
    facts.name = name;
    facts.external = facts.definedHere = true;
    return facts;
  }

  // The nodes of the list, in order.
  static std::vector<EbkNode*> Nodes(const EbkGraph& graph) {
    std::vector<EbkNode*> nodes;
    for (EbkNode* node = graph.First(); node; node = node->Next()) nodes.push_back(node);
    return nodes;
  }

  static std::vector<EbkNode*> Successors(const EbkNode& node) {
    std::vector<EbkNode*> nodes;
    for (uint32_t index = 0; index < node.SuccessorCount(); ++index) nodes.push_back(node.Successor(index));
    return nodes;
  }

  static std::vector<EbkNode*> Predecessors(const EbkNode& node) {
    std::vector<EbkNode*> nodes;
    for (uint32_t index = 0; index < node.PredecessorCount(); ++index) nodes.push_back(node.Predecessor(index));
    return nodes;
  }

  // Labels get symbols named as the test names them (an output generator must be connected).
  bool nameLabels = false;

  // The report of an internal error at a place.
  static std::string At(const std::string& where, const std::string& text) { return "[" + where + "]: " + text; }

private:
  std::vector<std::unique_ptr<TestFunction>> symbols_;
  std::vector<std::unique_ptr<BeSegment>> segments_;
  std::vector<std::unique_ptr<EbkGraph>> graphs_;
  // Labels by name; the ones no node took yet are owned here.
  std::map<std::string, EbkLabel*> labels_;
  std::vector<std::unique_ptr<EbkLabel>> unplaced_;
};
