// Writing a function's loops.
#include "tools/goir/GoIrLoopDump.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/loops/GoDeferDelete.h"
#include "compiler_core/optimizer/loops/GoLoopAnalysis.h"
#include "compiler_core/optimizer/loops/GoLoopCounter.h"
#include "compiler_core/optimizer/loops/GoLoopInfoImpl.h"
#include "tools/goir/GoIrText.h"

#include <sstream>

namespace {

// Prints a function's loops from a loop analysis that is built for the dump and taken down
// afterwards. GoIrLoopText refreshes the flow information, makes the function current, attaches
// the analysis results to the loop tree and passes the loops to Loop in the order of their
// numbers. Loop reads those attachments, so it can run only between attaching and detaching.
std::string Value(const SsValue& value) { return GoIrValueText(value); }

void Loop(std::ostringstream& out, GoLoop& loop, const GoIrTypeNamer& namer) {
  const auto& info = static_cast<const GoLoopInfoImpl&>(*loop.Attachment());
  out << "  loop " << loop.Order() << " header block " << loop.Header()->Number();
  // The root of the loop tree is not a loop of the program. A loop directly below it counts as
  // outermost, so a parent is named only if it has a parent itself.
  if (loop.Parent() && loop.Parent()->Parent()) out << " in loop " << loop.Parent()->Order();
  out << '\n';
  out << "    exits " << info.ExitCount() << " flagged " << info.FlaggedExitCount();
  if (info.ExitBlock()) out << " test in block " << info.ExitBlock()->Number();
  out << '\n';
  if (const GoLoopCounter* counter = info.TripCounter()) {
    out << "    counter v" << counter->Variable()->CommonPart()->Serial();
    // The step needs a valid counter, while the range is printed for each counter.
    if (counter->HasStep() && counter->IsValid()) out << " step " << Value(counter->Step());
    out << " range [" << Value(counter->MinValue()) << ", " << Value(counter->MaxValue()) << ']';
    if (counter->Multiple()) out << " multiple " << counter->Multiple();
    if (counter->Mark()) out << " may wrap";
    out << '\n';
  }
  // From here on a fact the analysis did not establish simply has no line.
  if (const GoExprCvm* count = info.TripCountNode()) out << "    count " << GoIrPrintExpr(count, namer) << '\n';
  if (info.HasTripBound()) out << "    bound " << info.TripBound() << '\n';
  if (info.IsEntered()) out << "    entered\n";
  if (const GoExprCvm* test = info.EntryTestNode()) out << "    entry test " << GoIrPrintExpr(test, namer) << '\n';
  if (info.ExitValue()) out << "    exit value " << Value(*info.ExitValue()) << '\n';
  if (info.FinalValue()) out << "    final value " << Value(*info.FinalValue()) << '\n';
}

}  // namespace

std::string GoIrLoopText(GoFunctionImpl& function) {
  // After the final passes the function is one list of roots again: the blocks its control
  // flow still names no longer hold them, and there are no loops left to analyse.
  if (!function.ControlFlow() || function.RootList().First()) return "";
  function.UpdateControlFlow(false);
  function.UpdateDataFlow();
  // Fetched only after both updates, so the tree belongs to the refreshed control flow.
  GoLoop* root = function.ControlFlow()->LoopTree();
  // Leaves before the current function is switched, so there is nothing to restore.
  if (!root || !function.DataFlow()) return "";
  GoFunction* previous = GoFunction::Current();
  GoFunction::SetCurrent(&function);
  GoLoopCounter::ResetSerials();
  GoLoopAnalysis analysis;
  analysis.Init(function);
  GoAttachLoopInformation(root, &analysis, function, nullptr);
  analysis.NoteMultiples();
  std::ostringstream out;
  const GoIrTypeNamer namer = GoIrCompilationNamer();
  // Loops in the order of their numbers: outer loops, then each one's inner loops.
  std::vector<GoLoop*> loops;
  // Postorder delivers inner loops before the loops around them, hence the sort by number below.
  // The root is left out, as it stands for no loop.
  for (BlockTree* node : GoPostorder(root))
    if (node != root) loops.push_back(static_cast<GoLoop*>(node));
  std::sort(loops.begin(), loops.end(), [](const GoLoop* a, const GoLoop* b) { return a->Order() < b->Order(); });
  for (GoLoop* loop : loops) Loop(out, *loop, namer);
  // Waits until the last loop is printed, since the text is read from the attachments. The
  // deferred deletions follow while this function is still the current one; the previous one is
  // restored last.
  GoDetachLoopInformation(root);
  GoDeleteDeferred();
  GoFunction::SetCurrent(previous);
  return out.str();
}
