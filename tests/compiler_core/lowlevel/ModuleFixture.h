// A module of T8 graphs for the tests of the module steps: T8's module handler (with a module
// optimisation word a test chooses), segments by name, graphs in the handler's graph order,
// and a recording output generator whose segment parts show what was written.
#pragma once

#include "tests/compiler_core/codegen/RecordingOutput.h"
#include "tests/compiler_core/lowlevel/GraphFixture.h"
#include "tools/llscript/t8/T8Handlers.h"

#include "compiler_core/codegen/base/BeOutputGenerator.h"
#include "compiler_core/lowlevel/BtBacktraceHandler.h"

// A jump a test gives a shape of its own: it names a label and writes and prints nothing.
class TestJump : public EbkInstruction {
public:
  explicit TestJump(EbkLabel* label) : label_(label) {}
  bool Equals(const EbkInstruction&) const override { return false; }
  bool IsUnconditionalJump() const override { return true; }
  bool FallsThrough() const override { return false; }
  EbkLabel* Destination() const override { return label_; }
  void Generate(OgSegmentPart&, EbkGraph*, EbkCodeNode&) const override {}
  void Print(std::ostream&) const override {}

protected:
  EbkLabel* label_;
};

class ModuleFixture : public GraphFixture {
protected:
  explicit ModuleFixture(uint32_t moduleFlags = T8OptimizationHandler::kStm8ModuleFlags)
      : handler(T8MakeHandler(moduleFlags)) {
    handler->SetOutputGenerator(&output);
    ConnectOutputGenerator(&output);
    nameLabels = true;
  }
  ~ModuleFixture() override {
    handler->Teardown();
    ConnectOutputGenerator(nullptr);
  }

  const BeSegment& Segment(const std::string& name, uint16_t alignment = 1, int32_t partType = 2) {
    std::unique_ptr<BeSegment>& segment = segments[name];
    if (!segment) segment = std::make_unique<BeSegment>(name, alignment, 0, partType, 0);
    return *segment;
  }

  // A function graph of the module in the segment (CODE when none is named).
  EbkGraph& Function(const std::string& name, const std::string& segment = "CODE", bool primary = false) {
    EbkFunctionGraphSetup setup;
    setup.segment = &Segment(segment);
    setup.primaryEntry = primary;
    EbkGraph& graph = NewGraph(name, std::move(setup), handler.get());
    graph.EntryLabel()->SetSymbol(output.PublicLabel(name, false));
    return graph;
  }

  // Every graph of the module is done.
  void Done() {
    for (EbkGraph* graph : handler->GraphOrder().AllGraphs()) graph->SetDone(false);
  }

  // The part written for a graph or table, by the order written.
  RecordingPart& Written(size_t index) { return output.Part(index); }

  RecordingOutput output;
  std::unique_ptr<EbkHandler> handler;
  std::map<std::string, std::unique_ptr<BeSegment>> segments;
};
