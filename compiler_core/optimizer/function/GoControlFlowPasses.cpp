// The control-flow passes: building the blocks, the exception separation and inline-leave
// removal, the clean-up steps, tail merging and the final linearisation, each run on the
// function's control flow.
#include "compiler_core/optimizer/function/GoControlFlowPasses.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/function/GoPassTrace.h"

#include <functional>
#include <string>

namespace {

GoCtrlFlow& FlowOf(GoFunctionImpl& function, const char* routine) {
  GoCtrlFlow* flow = function.ControlFlow();
  if (!flow)
    FatalGeneralError((std::string(routine) + ": " + GoPassTrace::FunctionName(function) + " has no control flow").c_str());
  return *flow;
}

void InstallOnFlow(GoPassRegistry& registry, GoPassId id,
                   std::function<bool(GoCtrlFlow&, GoFunctionImpl&, const GoPassArgs&)> run) {
  const char* routine = registry.Entry(id).routine;
  registry.Install(id, [routine, run](GoFunctionImpl& function, const GoPassArgs& args) {
    return run(FlowOf(function, routine), function, args);
  });
}

}  // namespace

void GoInstallControlFlowPasses(GoPassRegistry& registry) {
  registry.Install(GoPassId::build_control_flow, [](GoFunctionImpl& function, const GoPassArgs&) {
    function.AdoptControlFlow(nullptr);
    auto* flow = new GoCtrlFlow(function);
    function.AdoptControlFlow(flow);
    flow->Build(function.RootList());
    function.MarkChangedAll();
    return true;
  });
  InstallOnFlow(registry, GoPassId::separate_exception_flow, [](GoCtrlFlow& flow, GoFunctionImpl& function, const GoPassArgs&) {
    flow.SeparateExceptionFlow();
    return function.MarkChangedAll();
  });
  InstallOnFlow(registry, GoPassId::remove_inline_leave, [](GoCtrlFlow& flow, GoFunctionImpl& function, const GoPassArgs& args) {
    const bool changed = flow.RemoveInlineLeave(args.mode == 1);
    if (changed) function.MarkChangedAll();
    return changed;
  });
  InstallOnFlow(registry, GoPassId::simplify, [](GoCtrlFlow& flow, GoFunctionImpl&, const GoPassArgs& args) {
    return flow.Simplify(args.keepMark0, args.keepMark1, args.foldCallJumps);
  });
  InstallOnFlow(registry, GoPassId::remove_unreachable, [](GoCtrlFlow& flow, GoFunctionImpl& function, const GoPassArgs&) {
    return flow.RemoveUnreachable(function);
  });
  InstallOnFlow(registry, GoPassId::build_trees, [](GoCtrlFlow& flow, GoFunctionImpl&, const GoPassArgs&) {
    flow.BuildTrees();
    return false;
  });
  InstallOnFlow(registry, GoPassId::merge_tails, [](GoCtrlFlow& flow, GoFunctionImpl& function, const GoPassArgs&) {
    const bool changed = flow.MergeTails();
    if (changed) function.MarkChangedAll();
    return changed;
  });
  InstallOnFlow(registry, GoPassId::linearize, [](GoCtrlFlow& flow, GoFunctionImpl& function, const GoPassArgs& args) {
    flow.Linearize(function.RootList(), args.doLayout, args.avoidSwitches);
    return true;
  });
}
