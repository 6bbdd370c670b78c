// T8's plug-ins.
#include "tools/llscript/t8/T8Handlers.h"

#include "compiler_core/debuginfo/BtCallingConvention.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkSwitchTable.h"
#include "compiler_core/output/cfi/names/OgCfiNames.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "tools/llscript/t8/T8InstrClasses.h"

namespace {

// The mode the part's lines are assembled in: code.
constexpr int32_t kCodeMode = 1;

}  // namespace

EbkInstruction* T8InstructionHandler::MakeUncondJump(EbkGraph*, EbkGraph*, EbkLabel* label) {
  return new T8Branch(T8Branch::kJump, "", label, true);
}

void T8InstructionHandler::GenerateSwitch(OgSegmentPart& out, EbkSwitchNode& node) {
  const EbkSwitchTable& table = *node.Table();
  for (uint32_t entry = 0; entry < table.EntryCount(); ++entry)
    out.AddText(T8Line("DC16", table.Entry(entry)->LabelName(node.Graph())), 2);
}

void T8InstructionHandler::CreatePadding(EbkGraph* graph, uint32_t bytes) {
  graph->EmitInstruction(new T8Plain("DS8", std::to_string(bytes), bytes, false));
}

void T8InstructionHandler::FillEmptyGraph(EbkGraph& graph) {
  graph.EmitInstruction(new T8Plain("RET", "", 1, false));
}

OgSegmentPart* T8InstructionHandler::BeginSegment(EbkGraph* graph, const BeSegment& segment, uint16_t alignment,
                                                  bool primary, int32_t partType, int32_t segmentFlag,
                                                  int32_t weakness) {
  OgSegmentPart* block =
      EbkInstructionHandler::BeginSegment(graph, segment, alignment, primary, partType, segmentFlag, weakness);
  block->SetMode(kCodeMode);
  return block;
}

bool T8CrossCallHandler::VetoHoisting(EbkCodeNode* branch, EbkCodeNode* first) {
  const auto* reading = dynamic_cast<const T8Instr*>(branch->Instruction());
  const auto* moved = dynamic_cast<const T8Instr*>(first->Instruction());
  if (!reading || !moved) return true;
  return reading->ReadsFlags() && moved->WritesFlags();
}

EbkInstruction* T8CrossCallHandler::MakeLocalReturn(EbkTransceiver&) { return new T8Plain("RET", "", 1, false); }

EbkInstruction* T8CrossCallHandler::MakeLocalCall(EbkTransceiver&, EbkGraph*, EbkLabel* label) {
  return new T8Branch(T8Branch::kCall, "", label, true);
}

bool T8CrossCallHandler::MayOutlineInstruction(const EbkInstruction& instruction) {
  return dynamic_cast<const T8Plain*>(&instruction) != nullptr;
}

bool T8CrossCallHandler::IsOutlinableInstruction(EbkCodeNode& node, bool tailCall) {
  return !tailCall && MayOutlineInstruction(*node.Instruction());
}

BtCallingConvention* T8CrossCallHandler::Picker(EbkGraph*) {
  static BtCallingConvention* convention = [] {
    auto* description = new BtConventionDescription;
    description->names = OgCfiNames::CreateRoot();
    return new BtCallingConvention(*description);
  }();
  return convention;
}

std::unique_ptr<EbkHandler> T8MakeHandler(uint32_t moduleFlags, std::unique_ptr<T8OptimizationHandler> optimization) {
  auto handler = std::make_unique<EbkHandler>();
  handler->InstallInstructions(std::make_unique<T8InstructionHandler>());
  handler->InstallCrossCall(std::make_unique<T8CrossCallHandler>());
  if (!optimization) optimization = std::make_unique<T8OptimizationHandler>(moduleFlags);
  optimization->SetModuleFlags();
  handler->InstallOptimization(std::move(optimization));
  return handler;
}
