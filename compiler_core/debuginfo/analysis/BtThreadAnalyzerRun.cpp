// The run of a thread's rows in layout order: rows told as differences at the offsets where
// they change, frame sizes at each call and the function's maxima at the end.
#include "compiler_core/debuginfo/analysis/BtThreadAnalyzer.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkInstruction.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>
#include <optional>

namespace {

uint32_t OffsetOf(const EbkObjectNode& node) { return static_cast<uint32_t>(node.NodePosition()); }

// The arc of the position that leads to the next one in layout, if there is one.
std::optional<uint32_t> ArcTo(const BtPosition& from, const BtPosition& to) {
  const uint32_t count = BtThreadAnalyzer::SuccessorCount(from);
  for (uint32_t index = 0; index < count; ++index)
    if (BtThreadAnalyzer::Successor(from, index).SamePlace(to)) return index;
  return std::nullopt;
}

// The frame maxima of the function, unless the calls covered them already.
void TellFunctionUsage(const OgCfiNamesRef& names, const MaxStackUsageBuilder& all, const MaxStackUsageBuilder& calls,
                       BtStackUsageBuilder& stack) {
  bool uncovered = false;
  for (uint32_t index = 0; index < names.FrameCount(); ++index) {
    OgCfiFrameRef frame = names.Frame(index);
    if (!calls.Maxima().contains(frame) || all.MaximumOf(frame) > calls.MaximumOf(frame)) uncovered = true;
  }
  if (!uncovered) return;
  for (uint32_t index = 0; index < names.FrameCount(); ++index) {
    OgCfiFrameRef frame = names.Frame(index);
    const uint32_t maximum = all.MaximumOf(frame);
    if (maximum == MaxStackUsageBuilder::kUnknown) {
      stack.StackFrameUnknown(frame);
    } else {
      stack.StackFrameSize(frame, static_cast<int32_t>(maximum));
    }
  }
  stack.FunctionDone();
}

// Frame sizes told on, each deepened by what called code uses of the frame (a cross call), or
// less what the frame held at entry (a tail jump: the callee takes over the caller's return
// address and whatever else the caller was entered with).
class BtShiftedUsage final : public BtStackUsageBaseBuilder {
public:
  BtShiftedUsage(const MaxStackUsageBuilder& by, bool deeper, BtStackUsageBaseBuilder& into)
      : by_(by), deeper_(deeper), into_(into) {}
  void StackFrameSize(OgCfiFrameRef frame, int32_t size) override {
    const uint32_t shift = by_.MaximumOf(frame);
    if (shift == MaxStackUsageBuilder::kUnknown && deeper_) return into_.StackFrameUnknown(frame);
    if (shift == MaxStackUsageBuilder::kUnknown) return into_.StackFrameSize(frame, 0);
    const int32_t by = static_cast<int32_t>(shift);
    into_.StackFrameSize(frame, deeper_ ? size + by : std::max(0, size - by));
  }
  void StackFrameUnknown(OgCfiFrameRef frame) override { into_.StackFrameUnknown(frame); }

private:
  const MaxStackUsageBuilder& by_;
  bool deeper_;
  BtStackUsageBaseBuilder& into_;
};

// What an instruction uses of the stack frames while it runs (a library routine's return
// address and pushes), to deepen the row before it by.
std::optional<MaxStackUsageBuilder> RunningDepthOfInstruction(const OgCfiNamesRef& names, const EbkCodeNode& code) {
  const uint32_t depth = code.Instruction() ? code.Instruction()->StackDepthWhileRunning() : 0;
  if (depth == 0) return std::nullopt;
  MaxStackUsageBuilder deeper;
  for (uint32_t index = 0; index < names.FrameCount(); ++index) {
    OgCfiFrameRef frame = names.Frame(index);
    if (!frame.IsStackFrame()) continue;
    if (depth == EbkInstruction::kUnknownStackDepth)
      deeper.StackFrameUnknown(frame);
    else
      deeper.StackFrameSize(frame, static_cast<int32_t>(depth));
  }
  return deeper;
}

}  // namespace

void BtThreadAnalyzer::Run(const BtPosition& start, const BtPosition& stop, const BtCallingConvention& convention,
                           BtTableBuilder& builder, BtStackUsageBuilder* stack, const BtTransferList& initial,
                           BtAnalyzerRow* output) const {
  MaxStackUsageBuilder allMaximum, callMaximum, entry;
  BtAnalyzerRow told = BtAnalyzerRow::FromConvention(convention, pool_);
  told.StackUsage(entry);
  if (stack && !initial.IsEmpty()) {
    told.StackUsage(*stack);
    stack->CallAt(OffsetOf(*start.node), initial.Calls());
  }
  // The start's frame counts even when it is the convention's: a function that never moves
  // SP still holds its return address.
  BtAnalyzerRow row = StoredRow(start);
  if (!(row == told)) row.EmitDifference(told, builder, pool_);
  row.StackUsage(allMaximum);
  uint32_t toldOffset = OffsetOf(*start.node);
  BtPosition at = start;
  while (!at.IsEnd()) {
    // Code the propagation never reached lies between the node and the next position.
    uint32_t end = OffsetOf(*at.node) + at.node->Size();
    const EbkObjectNode* nextNode = at.node->NextObjectNode();
    while (nextNode && !Reached(nextNode)) {
      end += nextNode->Size();
      nextNode = nextNode->NextObjectNode();
    }
    const BtPosition next = nextNode ? MakePosition(nextNode, at.thread, 0) : BtPosition();
    const std::optional<uint32_t> arc = ArcTo(at, next);
    const BtTransferList arcList = arc ? ArcTransfer(at, *arc) : BtTransferList();
    if (stack) {
      BtTransferList list = arcList;
      const EbkCodeNode* code = at.node->AsCodeNode();
      if (!arc && code && (SuccessorCount(at) == 0 || next.SamePlace(stop)) && code->SuccessorCount() == 0)
        list = ArcTransfer(at, 0);
      if (code && (code->Flags() & EbkCodeNode::kCrossCall))
        if (const MaxStackUsageBuilder* called = stack->CalledCodeUsage(*code)) {
          BtShiftedUsage deeper(*called, true, allMaximum);
          // A jump into the code gives it the caller's return address for its own.
          BtShiftedUsage jumped(entry, false, deeper);
          if (code->Flags() & EbkCodeNode::kEndsFlow)
            row.StackUsage(jumped);
          else
            row.StackUsage(deeper);
        }
      if (code)
        if (const std::optional<MaxStackUsageBuilder> running =
                RunningDepthOfInstruction(convention.Description().names, *code)) {
          BtShiftedUsage deeper(*running, true, allMaximum);
          row.StackUsage(deeper);
        }
      if (list.Calls()) {
        BtAnalyzerRow atCall = row;
        if (list.HasFrameChanges()) atCall.ApplyTransfer(list);
        // A call that ends the flow of its own (a call and return made one jump) is a tail call.
        const bool tailCall = code && code->Instruction()->IsCall() && (code->Flags() & EbkCodeNode::kEndsFlow);
        if (tailCall) {
          BtShiftedUsage taken(entry, false, *stack), covered(entry, false, callMaximum);
          atCall.StackUsage(taken);
          atCall.StackUsage(covered);
        } else {
          atCall.StackUsage(*stack);
          atCall.StackUsage(callMaximum);
        }
        stack->CallAt(OffsetOf(*at.node), list.Calls());
      }
    }
    if (next.SamePlace(stop)) break;
    if (!IsStorePoint(next)) {
      if (!arc) FatalGeneralError("BtThreadAnalyzer: No direct arc from node to successor");
      if (!arcList.IsEmpty()) {
        builder.Advance(end - toldOffset);
        toldOffset = end;
        row.EmitTransfer(arcList, builder, pool_);
        row.ApplyTransfer(arcList);
        if (arcList.HasFrameChanges()) row.StackUsage(allMaximum);
      }
    } else {
      const BtAnalyzerRow& stored = StoredRow(next);
      if (!(stored == row)) {
        builder.Advance(end - toldOffset);
        toldOffset = end;
        stored.EmitDifference(row, builder, pool_);
        stored.StackUsage(allMaximum);
      }
      row = stored;
    }
    at = next;
  }
  if (stack) TellFunctionUsage(convention.Description().names, allMaximum, callMaximum, *stack);
  if (output) *output = row;
}
