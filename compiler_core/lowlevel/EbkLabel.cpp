// Labels of the low-level graph: their symbols come from the output generator, named after
// the graph when the label has none yet.
#include "compiler_core/lowlevel/EbkLabel.h"

#include "compiler_core/codegen/base/BeOutputGenerator.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/setup/OgOutput.h"

void EbkLabel::EnsureSymbol(const std::string& name, OgOutput& output) {
  if (!symbol_) symbol_ = output.LocalLabel(name);
}

// Each label gets a symbol of its own: a name found again would be another label's (or the
// function's own, for a label named like its graph).
const std::string& EbkLabel::LabelName(const EbkGraph* graph) {
  if (!symbol_) {
    if (!graph) FatalGeneralError("Can't find label name.");
    const std::string name = (flags_ & kJumpTable) ? "<Jumptable for " + graph->Name() + ">" : graph->Name();
    symbol_ = GetOutputGenerator().NewLocalLabel(name, true);
  }
  return symbol_->Name();
}

const std::string& EbkLabel::LabelNameInOwnGraph() {
  EbkNodeContainer* container = node_ ? node_->Container() : nullptr;
  return LabelName(container ? container->AsGraph() : nullptr);
}
