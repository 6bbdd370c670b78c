// The run of a thread's rows in layout order: rows told as differences at the offsets where
// they change, frame sizes at each call and the function's maxima at the end.
#include "compiler_core/debuginfo/analysis/BtThreadAnalyzer.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/util/FatalGeneralError.h"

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

// The caller's frames at a call, each deepened by what the called code uses of it.
class BtDeeperUsage final : public BtStackUsageBaseBuilder {
public:
  BtDeeperUsage(const MaxStackUsageBuilder& called, MaxStackUsageBuilder& into) : called_(called), into_(into) {}
  void StackFrameSize(OgCfiFrameRef frame, int32_t size) override {
    const uint32_t more = called_.MaximumOf(frame);
    if (more == MaxStackUsageBuilder::kUnknown) return into_.StackFrameUnknown(frame);
    into_.StackFrameSize(frame, size + static_cast<int32_t>(more));
  }
  void StackFrameUnknown(OgCfiFrameRef frame) override { into_.StackFrameUnknown(frame); }

private:
  const MaxStackUsageBuilder& called_;
  MaxStackUsageBuilder& into_;
};

}  // namespace

void BtThreadAnalyzer::Run(const BtPosition& start, const BtPosition& stop, const BtCallingConvention& convention,
                           BtTableBuilder& builder, BtStackUsageBuilder* stack, const BtTransferList& initial,
                           BtAnalyzerRow* output) const {
  MaxStackUsageBuilder allMaximum, callMaximum;
  BtAnalyzerRow told = BtAnalyzerRow::FromConvention(convention, pool_);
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
          BtDeeperUsage deeper(*called, allMaximum);
          row.StackUsage(deeper);
        }
      if (list.Calls()) {
        BtAnalyzerRow atCall = row;
        if (list.HasFrameChanges()) atCall.ApplyTransfer(list);
        atCall.StackUsage(*stack);
        atCall.StackUsage(callMaximum);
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
