// The code pass's own work around the rules: spill and reload requests by the registers the
// colouring gave, the check that the code actions consumed every call's call information, and
// the tracking of where variables live for the debug information.
#include "compiler_core/codegen/phases/CgCodegenPhase.h"

#include "compiler_core/codegen/CgCallCvm.h"
#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgInterface.h"
#include "compiler_core/codegen/BeAutoStorageAllocator.h"
#include "compiler_core/codegen/CgTable.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/lowlevel/EbkSyncInfo.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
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

// The sync records name a variable by its symbol's variable face; the graph keeps it as a key.
const DiVariable* VariableOf(const CgVariableLocation& location) {
  return reinterpret_cast<const DiVariable*>(location.Symbol()->AsVariableSymbol());
}

// A global is live into blocks like any variable but is always where its symbol is.
bool IsStaticOrConstant(const CgVariableLocation& location) { return location.IsPlacedBySymbol(); }

// Calls that carry call and return points.
CgCallCvmBase* PointCall(CgCvm& node) {
  const int32_t kind = node.Kind();
  return kind == 1 || kind == 3 || kind == 4 ? node.AsCallBase() : nullptr;
}

}  // namespace

CgCodegenPhase::CgCodegenPhase(CgInterface& target, CgVariableTab& variables)
    : CgTreeRewriter(target, kGoalMode), variables_(variables) {}

CgCodegenPhase::~CgCodegenPhase() = default;

EbkSyncInfo& CgCodegenPhase::Pending() {
  if (!pending_) pending_ = std::make_unique<EbkSyncInfo>();
  return *pending_;
}

void CgCodegenPhase::Add(const CgVariableLocation* location) {
  if (!location || !located_.Insert(uint32_t(location->Number()))) return;
  if (!location->Symbol()) return;
  const int32_t part = location->SymbolOffset();
  if (BeAutoStorageAllocator* allocator = location->Allocator()) {
    allocator->DescribeLocation(Pending(), *location, reinterpret_cast<uintptr_t>(VariableOf(*location)),
                                uintptr_t(part));
    return;
  }
  if (IsStaticOrConstant(*location)) return Pending().SetOwnLocation(VariableOf(*location), part);
  BeInternalError("CgCodegenPhase::Add", "Unknown location type");
}

void CgCodegenPhase::Remove(const CgVariableLocation* location) {
  if (!location || !located_.Erase(uint32_t(location->Number())) || IsStaticOrConstant(*location)) return;
  // A parameter kept in a register keeps its last description.
  if (location->Symbol() && !(location->IsInRegister() && location->IsParameter()))
    Pending().SetUnavailable(VariableOf(*location), location->SymbolOffset());
}

void CgCodegenPhase::BeginBlock(const SmallBitSet& liveIn, int32_t) {
  const SmallBitSet located = located_;
  for (uint32_t number : located) {
    if (liveIn.Contains(number)) continue;
    const CgVariableLocation* location = number < variables_.LocationCount() ? variables_.Location(number) : nullptr;
    if (!location || !IsStaticOrConstant(*location)) Remove(location);
    if (!location) located_.Erase(number);
  }
  for (uint32_t number : liveIn)
    if (number < variables_.LocationCount()) Add(variables_.Location(number));
}

void CgCodegenPhase::DebugRecord(const DiStep* record) {
  std::unique_ptr<EbkSyncInfo> continuation(EbkSyncInfo::New({record}));
  Pending().TakeContinuations(*continuation);
}

void CgCodegenPhase::EndDebugRecords() {
  if (pending_) Target().EmitStatementSync(*pending_.release());
}

void CgCodegenPhase::DefineVariable(CgVarCvm& variable) { Add(variable.VariableLocation()); }
void CgCodegenPhase::VariableDies(CgVarCvm& variable) { Remove(variable.VariableLocation()); }

void CgCodegenPhase::BeforeNode(CgCvm& node, Record* record) {
  if (CgCallCvmBase* call = PointCall(node); call && call->Word() != 0) {
    // The factory gives the call its callee's attribute word here, no debug record: the call
    // point takes the changes so far without a further continuation.
    Pending();
    call->SetCallPoint(pending_.release());
    CallBegins(call->Word(), node);
  }
  CgRegalPhase::Value(record) = CgRegalPhase::NodeValue(node);
}

void CgCodegenPhase::AfterNode(CgCvm& node, Record*) {
  CgCallCvmBase* call = PointCall(node);
  if (!call || call->ReturnPointWord() == 0) return;
  // The return-point word is the call point's number, no debug record: the return point takes
  // the changes so far without a further continuation.
  call->SetReturnPoint(Pending());
  pending_.reset();
  CallEnds(call->ReturnPointWord(), node);
}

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
  if (!replay_) return;
  const int32_t taken = regal_vertices_taken_C01();
  if (replay_->checked >= replay_->made.size())
    BeInternalError("CgCodegenPhase::ApplyRule", "Rule " + std::to_string(action) + " was not run by the allocation pass");
  const int32_t made = replay_->made[replay_->checked++];
  if (taken != made)
    BeInternalError("CgCodegenPhase::ApplyRule", "Rule " + std::to_string(action) + ": " + std::to_string(taken) +
                                                     " vertices taken, the allocation pass had made " +
                                                     std::to_string(made));
}

bool CgCodegenPhase::EndForest() {
  if (replay_ && replay_->checked != replay_->made.size())
    BeInternalError("CgCodegenPhase::EndForest", "The code pass ran fewer rules than the allocation pass");
  return true;
}
