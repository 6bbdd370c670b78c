// The code pass's own work around the rules: spill and reload requests by the registers the
// colouring gave, and the check that the code actions consumed every call's call information.
#include "compiler_core/codegen/phases/CgCodegenPhase.h"

#include "compiler_core/codegen/CgCallCvm.h"
#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgInterface.h"
#include "compiler_core/codegen/CgTable.h"
#include "compiler_core/codegen/phases/CgRegalPhase.h"
#include "compiler_core/codegen/regal/CgRegal.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <vector>

namespace {

// The record a spill path names below a node's first operand: the bits under the highest set
// bit choose op1 (0) or op2 (1), least significant first.
CgTreeRewriter::Record* RecordAtPath(CgTreeRewriter::Record* first, uint32_t path) {
  uint32_t top = 31;
  while (top > 0 && !((path >> top) & 1)) --top;
  CgTreeRewriter::Record* record = first;
  for (uint32_t bit = 0; bit < top && record; ++bit) record = ((path >> bit) & 1) ? record->second : record->first;
  return record;
}

std::vector<spill_node_C01*> SpillList(const CgCvm& node) {
  std::vector<spill_node_C01*> records;
  for (auto* r = static_cast<spill_node_C01*>(node.PhaseData()); r; r = r->next) records.push_back(r);
  return records;
}

CgVariableLocation* FixedFrame(const spill_node_C01& record) {
  return static_cast<CgVariableLocation*>(record.fixedFrame);
}

[[noreturn]] void VariableTrackingSeam() { FatalGeneralError("CgCodegenPhase: variable-location tracking: not built yet"); }

}  // namespace

CgCodegenPhase::CgCodegenPhase(CgInterface& target) : CgTreeRewriter(target, kGoalMode) {}

void CgCodegenPhase::BeginBlock(const SmallBitSet&, int32_t) { VariableTrackingSeam(); }
void CgCodegenPhase::DebugRecord(const DiStep*) { VariableTrackingSeam(); }
void CgCodegenPhase::EndDebugRecords() { VariableTrackingSeam(); }
void CgCodegenPhase::DefineVariable(CgVarCvm&) { VariableTrackingSeam(); }
void CgCodegenPhase::VariableDies(CgVarCvm&) { VariableTrackingSeam(); }

void CgCodegenPhase::BeforeNode(CgCvm& node, Record* record) { CgRegalPhase::Value(record) = CgRegalPhase::NodeValue(node); }

void CgCodegenPhase::BetweenOperands(CgCvm& node, Record* first) {
  std::vector<spill_node_C01*> records = SpillList(node);
  // Creation order: the list holds the newest first.
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    spill_node_C01& r = **it;
    Record* holder = RecordAtPath(first, uint32_t(r.path));
    r.word = holder ? reinterpret_cast<C01::reg_node**>(&CgRegalPhase::Value(holder)) : nullptr;
    const int32_t spilled = register_of_C01(r.spilled);
    const int32_t reload = get_next_reg_C01();
    const int32_t replacement = register_of_C01(r.replacement);
    if (spilled == reload && reload == replacement) continue;
    r.spillAnswer = Target().SpillRegisterChecked(r.cls, spilled, reload, replacement, FixedFrame(r), r.word);
  }
}

void CgCodegenPhase::AfterOperands(CgCvm& node, Record*) {
  for (spill_node_C01* r : SpillList(node)) {
    const int32_t spilled = register_of_C01(r->spilled);
    const int32_t reload = register_of_C01(r->reload);
    const int32_t replacement = get_next_reg_C01();
    if (reload != replacement || spilled != reload)
      Target().UnSpillRegisterChecked(r->cls, r->spillAnswer, spilled, reload, replacement, FixedFrame(*r), r->word);
    r->word = nullptr;
  }
}

void CgCodegenPhase::AfterTree(CgRootCvm& root) {
  std::vector<CgCvm*> pending{&root};
  while (!pending.empty()) {
    CgCvm* node = pending.back();
    pending.pop_back();
    const int32_t kind = node->Kind();
    if (CgCallCvmBase* call = node->AsCallBase(); call && (kind == 1 || kind == 3 || kind == 4))
      call->CheckCallInfoUsed();
    if (node->Op2()) pending.push_back(node->Op2());
    if (node->Op1()) pending.push_back(node->Op1());
  }
}

void CgCodegenPhase::ApplyRule(int32_t action, Record* input, Record* output) {
  Table().RunCodeAction(action, input, output);
}
