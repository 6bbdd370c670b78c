// The listener of a flow graph's changes: the analyses that keep their results current as
// passes change the code. Every event is empty by default.
#pragma once

class EctBasicBlock;
class EctBlockNode;
class EctFlowGraph;

class EctFlowGraphCallback {
public:
  virtual ~EctFlowGraphCallback() = default;
  virtual void NodeInserted(EctBlockNode&) {}
  virtual void LabelMapped(EctBlockNode&) {}
  virtual void InstructionInserted(EctBlockNode&) {}
  virtual void NodeReplaced(EctBlockNode& /*old*/, EctBlockNode& /*replacement*/) {}
  virtual void DiscardingNode(EctBlockNode&) {}
  virtual void NodeRemoved(EctBlockNode&) {}
  virtual void NodeChanged(EctBlockNode&) {}
  virtual void ChangesDone() {}
  virtual void BlockCreated(EctBasicBlock&) {}
  virtual void RemovingBasicBlock(EctBasicBlock&) {}
  virtual void BlockSplit(EctBasicBlock& /*old*/, EctBasicBlock& /*created*/) {}
  virtual void MergingBlocks(EctBasicBlock& /*first*/, EctBasicBlock& /*second*/) {}
  // Before the arc exists / after it does.
  virtual void AddFlowArc(EctBasicBlock& /*from*/, EctBasicBlock& /*to*/) {}
  virtual void FlowArcAdded(EctBasicBlock& /*from*/, EctBasicBlock& /*to*/) {}
  virtual void RemovingFlowArc(EctBasicBlock& /*from*/, EctBasicBlock& /*to*/) {}
  virtual void FlowArcRemoved(EctBasicBlock& /*from*/, EctBasicBlock& /*to*/) {}
};
