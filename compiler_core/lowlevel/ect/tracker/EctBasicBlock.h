// The basic blocks of the context tracker's flow graph: each is the stretch of the code graph
// between two hook comments of its own, and holds block nodes that point at the code graph's
// instructions and labels. Every change of a block's code goes through the block, which asks
// the flow graph what the change does to the control flow.
#pragma once

#include <cstdint>

class EbkCodeNode;
class EbkInstruction;
class EbkLabel;
class EbkNode;
class EctBasicBlock;
class EctDataFlowBlock;
class EctDataFlowNode;
class EctFlowGraph;
class SmallBitSet;

class EctBlockNode {
public:
  enum Kind : uint8_t { kIllegal = 0, kInstruction = 1, kLabel = 2, kEntry = 3, kUnreachable = 4, kPhiHolder = 5, kExit = 6 };

  EctBlockNode(const EctBlockNode&) = delete;
  EctBlockNode& operator=(const EctBlockNode&) = delete;

  uint8_t NodeKind() const { return kind_; }
  // Kinds 2 and 5 are labels alike.
  bool IsLabel() const { return kind_ == kLabel || kind_ == kPhiHolder; }
  bool IsInstruction() const { return kind_ == kInstruction; }
  uint32_t Position() const { return position_; }
  EbkNode* Code() const { return code_; }
  EbkCodeNode* CodeNode() const;
  // The code node's instruction; null for every other node.
  EbkInstruction* Instruction() const;
  // The label of a label node with a code-graph node.
  EbkLabel* Label() const;
  EctBasicBlock* Block() const { return block_; }
  // A flow-of-control node: it ends its block.
  bool EndsBlock() const { return endsBlock_; }
  void SetEndsBlock(bool on) { endsBlock_ = on; }
  EctBlockNode* Next() const { return next_; }
  EctBlockNode* Prev() const { return prev_; }
  // The resources it reads and writes, with its chains; null until the data-flow analysis
  // made it.
  EctDataFlowNode* DataFlow() const { return dataFlow_; }
  // Its data-flow node's use and def sets; asking a node without one is an internal error.
  const SmallBitSet& UseSet() const;
  const SmallBitSet& DefSet() const;
  void SetDataFlow(EctDataFlowNode* node) { dataFlow_ = node; }
  // A leading label turns into a phi holder with its block's first phi and back with the last.
  void SetPhiHolder(bool on) {
    if (IsLabel()) kind_ = on ? kPhiHolder : kLabel;
  }

private:
  friend class EctBasicBlock;
  EctBlockNode(uint8_t kind, EbkNode* code, EctBasicBlock* block) : kind_(kind), code_(code), block_(block) {}

  EctBlockNode* next_ = nullptr;
  EctBlockNode* prev_ = nullptr;
  uint8_t kind_;
  uint32_t position_ = 0;
  EbkNode* code_;
  EctBasicBlock* block_;
  bool endsBlock_ = false;
  EctDataFlowNode* dataFlow_ = nullptr;
};

class EctBasicBlock {
public:
  EctBasicBlock(EctFlowGraph& graph, uint32_t number, EbkNode* firstHook, EbkNode* lastHook)
      : graph_(graph), number_(number), firstHook_(firstHook), lastHook_(lastHook) {}
  EctBasicBlock(const EctBasicBlock&) = delete;
  EctBasicBlock& operator=(const EctBasicBlock&) = delete;
  // Deletes the block nodes; the code graph keeps its nodes.
  ~EctBasicBlock();

  EctFlowGraph& Graph() const { return graph_; }
  uint32_t Number() const { return number_; }
  EctBlockNode* First() const { return first_; }
  EctBlockNode* Last() const { return last_; }
  bool Empty() const { return first_ == nullptr; }
  uint32_t NodeCount() const { return count_; }
  EbkNode* FirstHook() const { return firstHook_; }
  EbkNode* LastHook() const { return lastHook_; }
  // The neighbours in code order.
  EctBasicBlock* NextInLayout() const { return next_; }
  EctBasicBlock* PrevInLayout() const { return prev_; }
  EctDataFlowBlock* DataFlow() const { return dataFlow_; }
  void SetDataFlow(EctDataFlowBlock* block) { dataFlow_ = block; }

  // Makes a block node before `position` (null: at the end), a flow-of-control node when
  // `endsBlock` (the listeners hear of it as such). With `notify` the flow graph maps a label
  // and learns of an instruction.
  EctBlockNode* Insert(EctBlockNode* position, EbkNode* code, uint8_t kind, bool notify, bool endsBlock = false);
  // A label node or code node of the instruction at `position` (null: the end), or where the
  // flow graph moves it to; answers the new block node.
  EctBlockNode* InsertLabel(EctBlockNode* position, EbkLabel* label);
  EctBlockNode* InsertInstruction(EctBlockNode* position, EbkInstruction* instruction);
  // Removes the node and its code-graph node (with the case table after it and the sync
  // nodes that belong to it); answers the node that followed.
  EctBlockNode* Remove(EctBlockNode* node);
  // Puts a code node of `instruction` in the place of the node's, with the old node's flags
  // and attached sets (the call-frame records travel with the code); answers the new node.
  EctBlockNode* ReplaceInstruction(EctBlockNode* node, EbkInstruction* instruction);

  void ValidateIterator(const EctBlockNode* node, bool endAllowed) const;
  // Gives the node a position between its neighbours, moving on the followers that collide;
  // with `force` every node from it on is renumbered.
  void Renumber(EctBlockNode* node, bool force, uint32_t step);
  // The code-graph node before which a node inserted at `position` goes.
  EbkNode* InsertionPoint(const EctBlockNode* position, bool forLabel) const;

  // Splitting: the node and those after it go to the end of `other`, which spans from
  // `newFirst` to this block's last hook; this block ends at `newLast`.
  void MoveNodesTo(EctBlockNode* first, EctBasicBlock& other, EbkNode* newLast, EbkNode* newFirst);
  // Merging: this block spans both and takes the other's nodes.
  void TakeNodes(EctBasicBlock& other);
  // Unlinks and deletes every node without telling anyone (the flow graph empties blocks).
  void DropNode(EctBlockNode* node);

private:
  friend class EctFlowGraph;
  EctBlockNode* InsertCode(EctBlockNode* position, EbkNode* code, uint8_t kind);
  void Link(EctBlockNode* node, EctBlockNode* before);
  void Unlink(EctBlockNode* node);

  EctFlowGraph& graph_;
  uint32_t number_;
  EbkNode* firstHook_;
  EbkNode* lastHook_;
  EctBlockNode* first_ = nullptr;
  EctBlockNode* last_ = nullptr;
  uint32_t count_ = 0;
  EctBasicBlock* next_ = nullptr;
  EctBasicBlock* prev_ = nullptr;
  EctDataFlowBlock* dataFlow_ = nullptr;
};
