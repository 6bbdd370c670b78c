// The STM8 cross-call plug-in.
#include "compiler_core/stm8/passes/TEbkCrossCallHandler.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkGraphOrder.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/emit/TaTransceiver.h"
#include "compiler_core/stm8/function/TaBacktraceConvention.h"
#include "compiler_core/stm8/model/TaInstr.h"
#include "compiler_core/stm8/model/TaLibfunBase.h"
#include "compiler_core/stm8/model/TaReg.h"

#include <algorithm>
#include <vector>

namespace {

const TaInstr* StmInstructionOf(const EbkNode& node) {
  const EbkCodeNode* code = node.AsCodeNode();
  return code ? static_cast<const TaInstr*>(code->Instruction()) : nullptr;
}

// The registers read and written, as their leaves; false when the instruction cannot tell.
bool LeafSets(const TaInstr& instruction, SmallBitSet& used, SmallBitSet& defined) {
  if (!instruction.UseDef(used, defined)) return false;
  TaReg::ReduceToLeaves(used);
  TaReg::ReduceToLeaves(defined);
  return true;
}

bool TouchesSp(const TaInstr& instruction) {
  SmallBitSet used, defined;
  return !LeafSets(instruction, used, defined) || used.Contains(TaReg::kSP) || defined.Contains(TaReg::kSP);
}

// The bytes an instruction pushes (positive) or pops.
int32_t StackDelta(const TaInstr& instruction) {
  switch (instruction.GetOpcode()) {
    case kPush: return 1;
    case kPushw: return 2;
    case kPop: return -1;
    case kPopw: return -2;
    default: break;
  }
  const TaLibfun::Base* routine = instruction.IsLibcall() ? instruction.Libfun() : nullptr;
  return routine ? -routine->StackDelta() : 0;
}

TaOp Address(EbkLabel* label, uint32_t bits) { return TaOp::MakeInd(0, TaOp::LabelImm(bits, label, 0), false); }

}  // namespace

TEbkCrossCallHandler::TEbkCrossCallHandler() : subroutines_(TaMakeBacktraceConvention(nullptr)) {}

TEbkCrossCallHandler::~TEbkCrossCallHandler() = default;

bool TEbkCrossCallHandler::VetoHoisting(EbkCodeNode* branch, EbkCodeNode* first) { return MayDependOn(*branch, *first); }

bool TEbkCrossCallHandler::MayOutline(EbkCodeNode& node) { return CanMoveToSubroutine(node, nullptr); }

bool TEbkCrossCallHandler::IsOutlinableInstruction(EbkCodeNode& node, bool tailCall) {
  const TaInstr* instruction = StmInstructionOf(node);
  return !tailCall && instruction && StackDelta(*instruction) == 0 && CanMoveToSubroutine(node, nullptr);
}

// The code of the graphs that fall into the subroutine runs before it for those who enter there:
// their writes count too.
BtCallingConvention* TEbkCrossCallHandler::Picker(EbkGraph* graph) {
  if (!graph) return subroutines_.get();
  std::unique_ptr<BtCallingConvention>& convention = graphConventions_[graph];
  if (convention) return convention.get();
  std::vector<const EbkGraph*> pieces{graph};
  if (graph->Owner() && graph->Owner()->GraphOrder().Contains(graph)) {
    const std::vector<EbkGraph*>& layout = graph->Owner()->GraphOrder().GroupOf(graph).layout;
    for (auto at = std::find(layout.begin(), layout.end(), graph); at != layout.begin() && (*(at - 1))->FallsIntoNext();)
      pieces.push_back(*--at);
  }
  // A call runs code whose writes its instruction may not name.
  SmallBitSet written;
  bool known = true;
  for (const EbkGraph* piece : pieces)
    for (const EbkNode* node = piece->First(); node && known; node = node->Next()) {
      const TaInstr* instruction = StmInstructionOf(*node);
      SmallBitSet used, defined;
      if (!instruction) continue;
      known = !instruction->IsCall() && !instruction->IsCrossCall() && !instruction->IsLibcall() &&
              LeafSets(*instruction, used, defined);
      written.UnionWith(defined);
    }
  convention = TaMakeSubroutineConvention(known ? &written : nullptr);
  return convention.get();
}

bool TEbkCrossCallHandler::MayDependOn(const EbkNode& first, const EbkNode& second) {
  const TaInstr* a = StmInstructionOf(first);
  const TaInstr* b = StmInstructionOf(second);
  if (!a || !b) return true;
  SmallBitSet usedA, definedA, usedB, definedB;
  if (!LeafSets(*a, usedA, definedA) || !LeafSets(*b, usedB, definedB)) return true;
  return !SmallBitSet::Intersection(usedA, definedB).Empty() || !SmallBitSet::Intersection(definedA, usedB).Empty() ||
         !SmallBitSet::Intersection(definedA, definedB).Empty();
}

bool TEbkCrossCallHandler::CanMoveToSubroutine(const EbkCodeNode& node, const EbkNode** balancing) {
  const TaInstr& instruction = *StmInstructionOf(node);
  switch (instruction.GetOpcode()) {
    case kJp:
    case kJpf:
    case kLibjump:
    case kLibjumpf: return false;
    default: break;
  }
  int32_t sum = StackDelta(instruction);
  if (sum == 0) return !TouchesSp(instruction);
  // Straight-line code after a push, or before a pop, must give the bytes back.
  const bool forward = sum > 0;
  for (const EbkNode* at = forward ? node.Next() : node.Previous(); at; at = forward ? at->Next() : at->Previous()) {
    if (at->AsLabelNode()) return false;
    const TaInstr* next = StmInstructionOf(*at);
    if (!next) continue;
    if (next->IsBranch()) return false;
    const int32_t delta = StackDelta(*next);
    if (delta == 0 && TouchesSp(*next)) return false;
    const int32_t before = sum;
    sum += delta;
    if ((before > 0) != (sum > 0) && sum != 0) return false;
    if (sum == 0) {
      if (balancing) *balancing = at;
      return true;
    }
  }
  return false;
}

EbkInstruction* TEbkCrossCallHandler::MakeLocalReturn(EbkTransceiver&) {
  TaTransceiver::Leaking leaking;
  const TaTransceiver::Scope scope(&leaking);
  return TaIsFarCodeModel() ? TaInstrFactory::RETF() : TaInstrFactory::RET();
}

// A subroutine is a routine of its own for the call-frame rows: like a function's, its return
// and the call of it change nothing in the caller's frame that a row must tell.
EbkCodeNode* TEbkCrossCallHandler::EmitLocalReturn(EbkTransceiver& transceiver) {
  const TaTransceiver::Scope scope(&transceiver);
  TaIsFarCodeModel() ? TaInstrFactory::RETF() : TaInstrFactory::RET();
  return transceiver.Current() ? transceiver.Current()->AsCodeNode() : nullptr;
}

EbkInstruction* TEbkCrossCallHandler::MakeLocalCall(EbkTransceiver&, EbkGraph*, EbkLabel* label) {
  const bool far = TaIsFarCodeModel();
  return TaInstr::CreateCrossCall(far ? kCallf : kCall, Address(label, far ? 24 : 16));
}

bool TEbkCrossCallHandler::MakeTailJumpInstruction(EbkCodeNode* call, EbkCodeNode* next) {
  const TaInstr* made = StmInstructionOf(*call);
  const TaInstr* following = StmInstructionOf(*next);
  if (!made || !following || !(following->HasOpcode(kRet) || following->HasOpcode(kRetf))) return false;
  // A jump would leave the landing an exception from the callee comes back to.
  if (made->HasExceptionDestination()) return false;
  // The callee's return takes the return address its call kind pushed: after a jump it must
  // take this function's, so a far call before a near return (a far flavour of a library
  // routine in a near function) stays a call, and a near call before a far return too.
  const bool farCall = made->HasOpcode(kCallf) || made->HasOpcode(kLibcallf);
  if (farCall != following->HasOpcode(kRetf)) return false;
  SmallBitSet used, defined;
  const bool known = made->UseDef(used, defined);
  TaInstr* jump = nullptr;
  if ((made->HasOpcode(kCall) || made->HasOpcode(kCallf)) && known && !used.Contains(TaReg::kSP)) {
    const int32_t opcode = made->HasOpcode(kCall) ? kJp : kJpf;
    jump = made->IsCrossCall() ? TaInstr::CreateCrossCall(opcode, made->Operand0())
                               : TaInstr::CreateCall(opcode, made->Operand0(), used, defined);
  } else if ((made->HasOpcode(kLibcall) || made->HasOpcode(kLibcallf)) && !made->HasDataOperand() && known &&
             !used.Contains(TaReg::kSP) && made->Libfun()->StackDelta() == 0) {
    jump = TaInstr::CreateLibcall(made->HasOpcode(kLibcall) ? kLibjump : kLibjumpf, made->Libfun(), {});
  }
  if (!jump) return false;
  jump->CopyFlags(*made);
  call->SetInstruction(jump);
  return true;
}
