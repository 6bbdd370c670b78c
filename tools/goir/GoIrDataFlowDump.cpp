// Writing a function's data flow.
#include "tools/goir/GoIrDataFlowDump.h"

#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"

#include <set>
#include <sstream>

namespace {

// Serials, so that the text does not depend on how the table numbers its live variables.
void Set(std::ostringstream& out, const char* name, const SmallBitSet& set, const GoVarTab& table) {
  std::set<uint32_t> serials;
  for (uint32_t number : set) serials.insert(table.At(static_cast<int32_t>(number))->Serial());
  out << ' ' << name << " {";
  const char* space = "";
  for (uint32_t serial : serials) {
    out << space << 'v' << serial;
    space = " ";
  }
  out << '}';
}

}  // namespace

std::string GoIrDataFlowText(GoFunctionImpl& function) {
  if (!function.ControlFlow()) return "";
  function.UpdateDataFlow();
  const GoDataFlowImpl* flow = function.DataFlow();
  if (!flow) return "";
  const GoVarTab& table = function.VarTab();
  std::ostringstream out;
  Set(out, " return", flow->LiveAtReturn(), table);
  out << '\n';
  for (const GoBasicBlock* block = function.Blocks().First(); block; block = block->NextBlock()) {
    const size_t b = static_cast<size_t>(block->Number());
    out << "  block " << b;
    Set(out, "read", flow->MayRead()[b], table);
    Set(out, "write", flow->MayWrite()[b], table);
    Set(out, "first", flow->DefinedFirst()[b], table);
    Set(out, "dead", flow->DeadAtExit()[b], table);
    Set(out, "reach", flow->IndirectReach()[b], table);
    SmallBitSet merged(flow->Universe());
    for (const GoPhiCvm* phi : flow->MergeTable().At(block->Number()))
      if (phi->VariableNumber() >= 0) merged.Insert(static_cast<uint32_t>(phi->VariableNumber()));
    Set(out, "merge", merged, table);
    Set(out, "dead-merge", flow->MergeTable().DeadAt(block->Number()), table);
    out << '\n';
  }
  return out.str();
}
