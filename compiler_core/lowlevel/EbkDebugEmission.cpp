// Linking the steps of sync records in the output block, and the writer of the sync points of
// a block.
#include "compiler_core/lowlevel/EbkDebugEmission.h"

#include "compiler_core/lowlevel/BeStack.h"
#include "compiler_core/output/cfi/DiResourceTuple.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/output/locexpr/OgLocationNodes.h"
#include "compiler_core/output/setup/OgOutput.h"
#include "compiler_core/output/setup/OgSettingsConcrete.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

namespace {

// The code generator names a variable of the debug records by its front-end symbol.
const PaSymbol& SymbolOfVariable(const DiVariable* variable) {
  return *reinterpret_cast<const PaVariableSymbol*>(variable);
}

// A stack of the back end is the frame of the call-frame names with the stack's number; its
// frame kind is the one the target registered for that frame.
const OgFrameKind* FrameKindOfStack(const OgOutput& output, const BeStackKey& stack) {
  const OgCfiNamesRef& names = output.Settings().CallFrameNames();
  if (!names || stack.Index() >= names.FrameCount()) return nullptr;
  return output.FrameKindForCfiFrame(names.Frame(stack.Index()));
}

// Only a value held whole in one register has a place the object writers describe; any other
// expression leaves the variable without a known place (less for the debugger, never wrong).
OgVariableLocation LocationOfExpression(const OgLocationExprRef& expression) {
  const OgLocationRegister* reg = expression ? expression->AsRegister() : nullptr;
  if (!reg || !reg->Resource()) return {};
  static DiResourceTuplePool tuples;
  return OgVariableLocation::FromRegisters(tuples.Intern({DiResourceTuple::Element(reg->Resource())}));
}

}  // namespace

void EbkDebugReceiver::LinkStatements(const DiSourceStep& from, const EbkSyncInfo& to) {
  for (const DiSourceStep* step : to.Continuations())
    if (step) LinkStatements(from, *step);
}

void EbkDebugReceiver::LinkStatements(const DiSourceStep& from, const DiSourceStep& to) { block_.AddFlowEdge(from, to); }

void EbkDebugReceiver::MarkExit(const EbkSyncInfo& record) {
  for (const DiSourceStep* step : record.Continuations())
    if (step) block_.AddExit(*step);
}

void EmitSyncDebugRecord(const EbkSyncInfo& record, OgSegmentPart& block, int32_t overlay,
                         EbkDebugReceiver& receiver) {
  const DiSourceStep* previous = nullptr;
  for (const DiSourceStep* step : record.Continuations()) {
    if (!step) continue;
    block.AddStatement(*step, overlay);
    if (previous) receiver.LinkStatements(*previous, *step);
    previous = step;
  }
}

// Sync points carry continuations of the front end's statements, and a continuation gives no
// line of its own. The first place of a statement in the block is where the statement itself
// starts: there it follows its continuation at the same address, which then stands for it.
void EbkBlockSyncWriter::Step(const DiSourceStep* continuation, int32_t outline) {
  if (!block_ || !continuation) return;
  block_->AddStatement(*continuation, outline);
  const DiStatement* statement = continuation->AsStatement();
  const DiStatement* continued = statement ? ResolveStatementContinuation(statement) : nullptr;
  if (continued && continued != statement && placed_.insert(continued->CreationNumber()).second)
    block_->AddStatement(*continued, outline);
}

void EbkBlockSyncWriter::Gate(const DiSourceOverlayGate& gate, int32_t outline) {
  if (block_) block_->AddStatement(gate, outline);
}

// The frame location handed with the variable names the slot; the object writers need no more.
void EbkBlockSyncWriter::FrameSlot(const BeStackKey&, uint32_t) {}

void EbkBlockSyncWriter::Variable(const DiVariable* variable, int32_t part, const EbkSyncLocation& location,
                                  int32_t outline) {
  // A location describes the whole variable; the places of the parts after the first one
  // cannot be told apart from it, so only the first part's is recorded.
  if (!block_ || !variable || part != 0) return;
  const PaSymbol& symbol = SymbolOfVariable(variable);
  OgVariableLocation place;
  switch (location.kind) {
    case EbkSyncLocation::kNone: break;
    case EbkSyncLocation::kOwnStorage: place = OgVariableLocation(output_.LabelForSymbol(symbol)); break;
    case EbkSyncLocation::kFrame:
      if (const OgFrameKind* frame = FrameKindOfStack(output_, *location.stackKey))
        place = OgVariableLocation(location.function, frame, location.offset);
      break;
    case EbkSyncLocation::kExpression: place = LocationOfExpression(location.expression); break;
  }
  block_->SetVariableLocation(symbol, 0, place, static_cast<uint32_t>(outline));
}
