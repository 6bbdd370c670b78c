// The module handler: its plug-ins, the graphs it makes and owns, and their teardown once
// the module is written.
#include "compiler_core/lowlevel/EbkHandler.h"

#include "compiler_core/codegen/base/BeOutputGenerator.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/EbkBacktraceStandIn.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkOutline.h"

uint32_t EbkOptimizationHandler::ImpliedFlags(uint32_t flags) {
  if (flags & (kIntraCrossJump | kBranchCleanUp)) flags |= kLabelMerge;
  if (flags & kBranchCleanUp) flags |= kUnreachableCode;
  return flags;
}

EbkHandler::EbkHandler()
    : crossCall_(std::make_unique<EbkCrossCallHandler>()),
      jumpOptimize_(std::make_unique<EbkGraphsJumpOptimizeHandler>()),
      backtrace_(std::make_unique<EbkBacktraceStandIn>(*this)) {
  crossCall_->SetOwner(this);
  jumpOptimize_->SetOwner(this);
}

EbkHandler::~EbkHandler() noexcept(false) {
  if (!order_.Empty()) MsConsole::Instance().InternalError("EbkHandler::~EbkHandler", "graphs left in the graph order");
}

namespace {

template <class Plugin>
void Install(std::unique_ptr<Plugin>& slot, std::unique_ptr<Plugin> handler, EbkHandler* owner) {
  slot = std::move(handler);
  if (slot) slot->SetOwner(owner);
}

}  // namespace

void EbkHandler::InstallOptimization(std::unique_ptr<EbkOptimizationHandler> handler) {
  Install(optimization_, std::move(handler), this);
}

void EbkHandler::InstallInstructions(std::unique_ptr<EbkInstructionHandler> handler) {
  Install(instructions_, std::move(handler), this);
}

void EbkHandler::InstallCrossCall(std::unique_ptr<EbkCrossCallHandler> handler) {
  Install(crossCall_, std::move(handler), this);
}

void EbkHandler::InstallJumpOptimize(std::unique_ptr<EbkGraphsJumpOptimizeHandler> handler) {
  Install(jumpOptimize_, std::move(handler), this);
}

void EbkHandler::InstallBacktrace(std::unique_ptr<BtBacktraceHandler> handler) { backtrace_ = std::move(handler); }

OgOutput& EbkHandler::Output() const { return output_ ? *output_ : GetOutputGenerator(); }

EbkGraph* EbkHandler::MakeFunctionGraph(EbkFunctionGraphSetup setup) { return new EbkGraph(this, std::move(setup)); }

void EbkHandler::Teardown() {
  std::vector<EbkGraph*> graphs;
  for (const auto& group : order_.GroupList()) graphs.insert(graphs.end(), group->layout.begin(), group->layout.end());
  // Sync information may name the outlines of a graph that is already gone: they go last.
  for (EbkGraph* graph : graphs) {
    order_.RemoveGraph(graph);
    delete graph;
  }
  retired_.clear();
  EbkOutline::FreeModuleOutlines();
}
