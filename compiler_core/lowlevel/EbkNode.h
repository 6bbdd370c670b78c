// The nodes of a function's low-level graph: the common node with its place in the
// container's list and its control-flow arcs (flows), the object nodes that occupy bytes, and
// the small kinds (pads, comments). A flow A->B is kept on both ends, B among A's successors
// and A among B's predecessors, once each; a half-present pair is an internal error. Code,
// label, switch and sync nodes have headers of their own. Every node is numbered in
// creation order over the run: sets and maps of nodes order by that number, never by address.
#pragma once

#include <cstdint>
#include <string>

class EbkCodeNode;
class EbkCommentNode;
class EbkExceptionSwitchNode;
class EbkGraph;
class EbkLabel;
class EbkLabelNode;
class EbkNodeContainer;
class EbkObjectNode;
class EbkPadNode;
class EbkSwitchNode;
class EbkSyncNode;
class EbkSyncWithOutlineNode;
class EbkStatementSyncNode;
class EbkCallPointSyncNode;
class EbkReturnPointSyncNode;
class EbkOutlinePointSyncNode;
class EbkOutlineCallPointSyncNode;
class EbkOutlineReturnPointSyncNode;
class EbkBacktraceReturnPointSyncNode;

// Answers of the kind queries: each kind answers itself for its own kind and its bases.
#define EBK_KIND_QUERY(Kind)                                   \
  virtual const Ebk##Kind* As##Kind() const { return nullptr; } \
  virtual Ebk##Kind* As##Kind() { return nullptr; }
#define EBK_KIND_ANSWER(Kind)                               \
  const Ebk##Kind* As##Kind() const override { return this; } \
  Ebk##Kind* As##Kind() override { return this; }

// Where a node lies in its segment: an object node's position and size; any other node
// stands at the end of the object node before it.
struct EbkNodePlace {
  int32_t address = 0;
  uint32_t size = 0;
};

// How far a branch is from its target; forward distances count from the branch's end.
struct EbkDistance {
  int32_t distance = 0;
  bool backward = false;
};

class EbkNode {
public:
  EbkNode() : number_(++created_) {}
  EbkNode(const EbkNode&) = delete;
  EbkNode& operator=(const EbkNode&) = delete;
  virtual ~EbkNode();

  EBK_KIND_QUERY(ObjectNode)
  EBK_KIND_QUERY(CodeNode)
  EBK_KIND_QUERY(LabelNode)
  EBK_KIND_QUERY(SwitchNode)
  EBK_KIND_QUERY(ExceptionSwitchNode)
  EBK_KIND_QUERY(SyncNode)
  EBK_KIND_QUERY(SyncWithOutlineNode)
  EBK_KIND_QUERY(StatementSyncNode)
  EBK_KIND_QUERY(CallPointSyncNode)
  EBK_KIND_QUERY(ReturnPointSyncNode)
  EBK_KIND_QUERY(OutlinePointSyncNode)
  EBK_KIND_QUERY(OutlineCallPointSyncNode)
  EBK_KIND_QUERY(OutlineReturnPointSyncNode)
  EBK_KIND_QUERY(BacktraceReturnPointSyncNode)
  EBK_KIND_QUERY(PadNode)
  EBK_KIND_QUERY(CommentNode)

  // Adds the flow this->to; nothing for null or a flow already present.
  virtual void AddFlow(EbkNode* to);
  // Removes the first entry of the flow this->to on both ends, keeping the others' order.
  virtual void RemoveFlow(EbkNode* to);
  // A new node of the same kind in no container, without links, flows or position; null
  // for the kinds that cannot be copied.
  virtual EbkNode* Clone() const { return nullptr; }
  // Forgets this node's flows without touching the other ends.
  virtual void ClearFlows();
  virtual void Hook(void*) {}

  uint64_t Number() const { return number_; }
  EbkNodeContainer* Container() const { return container_; }
  EbkNode* Next() const { return next_; }
  EbkNode* Previous() const { return previous_; }
  // The graph that holds the node; a container that is no graph is fatal.
  EbkGraph* Graph() const;
  // The graph, whose positions must be up to date.
  EbkGraph* SizedGraph() const;

  uint32_t SuccessorCount() const { return toCount_; }
  uint32_t PredecessorCount() const { return fromCount_; }
  EbkNode* Successor(uint32_t index) const { return to_[index]; }
  EbkNode* Predecessor(uint32_t index) const { return from_[index]; }
  bool HasSuccessor(const EbkNode* node) const;
  bool HasPredecessor(const EbkNode* node) const;
  // The entries the flow arrays have room for.
  uint32_t SuccessorCapacity() const { return toCapacity_; }
  uint32_t PredecessorCapacity() const { return fromCapacity_; }
  // The capacity of a flow list of n entries: the smallest class that fits.
  static uint32_t ActualAllocated(uint32_t n);

  // The nearest object node after (before) this one, not counting itself.
  EbkObjectNode* NextObjectNode() const;
  EbkObjectNode* PreviousObjectNode() const;
  // The alignment of a label, switch or exception-switch node; 1 for every other kind.
  uint32_t NodeAlignment() const;
  void SetNodeAlignment(uint32_t alignment);
  EbkNodePlace Position() const;
  // From this branch to the target; 0 for the node itself.
  EbkDistance DistanceTo(const EbkNode& target) const;
  EbkDistance DistanceToGraphStart() const;
  // To a position of the layout, which may lie in another graph of the group.
  EbkDistance DistanceToPosition(int32_t target) const;
  // The index of the previous object node among the predecessors.
  uint32_t FallThroughFlowIndex() const;
  bool IsEnteredByFallThrough() const;
  // Whether the first object node along successor 0 has an exception flow.
  bool SuccessorHasExceptionFlow() const;

  // The queries the outlining passes ask of the node chain. Whether the node is the last of
  // its block: the solvers over a graph cut its chain into blocks with it.
  static bool EndsBlock(const EbkNode& node);
  // Whether a lies at or before b in the code: by offset, then by the chain.
  static bool AtOrBefore(const EbkNode& a, const EbkNode& b);
  // The local call that continues an outlined sequence after the node; null when the
  // sequence continues at the start of the next graph, which the node's graph falls into.
  static EbkCodeNode* FollowingLocalCall(const EbkNode& node);
  static bool GraphKindIsOneOrTwo(const EbkNode& node);
  // The label an outlined sequence's return jump goes back to: from the node, the first code
  // node is a local-call jump of outlined code to a placed label, outside outlined code, that
  // names the threads running there; null otherwise.
  static EbkLabel* ReturnJumpTarget(const EbkNode& node);

protected:
  // Code nodes: two entries each way, never reallocated.
  void UseFixedFlowSlots(EbkNode** to, EbkNode** from);

private:
  friend class EbkNodeContainer;

  void ReallocFlowIncTo(EbkNode* node);
  void ReallocFlowIncFrom(EbkNode* node);
  // Resizes a growing list to the capacity class of `count` entries.
  static void Resize(EbkNode**& array, uint32_t& capacity, uint32_t oldCount, uint32_t count);
  void FreeFlowArrays();

  EbkNodeContainer* container_ = nullptr;
  EbkNode* next_ = nullptr;
  EbkNode* previous_ = nullptr;
  uint32_t toCount_ = 0;
  uint32_t fromCount_ = 0;
  EbkNode** to_ = nullptr;
  EbkNode** from_ = nullptr;
  uint32_t toCapacity_ = 0;
  uint32_t fromCapacity_ = 0;
  bool fixedSlots_ = false;
  uint64_t number_;
  static inline uint64_t created_ = 0;
};

class EbkObjectNode : public EbkNode {
public:
  EBK_KIND_ANSWER(ObjectNode)

  // The bytes the node takes in the layout.
  virtual uint32_t Size() const { return 0; }
  virtual void ReplaceDestination(EbkLabel* old, EbkLabel* replacement);
  virtual bool HasExceptionFlow() const { return false; }
  virtual void ObjectHook(void*) {}

  // -1 until the graph lays the node out.
  int32_t NodePosition() const { return position_; }
  void SetNodePosition(int32_t position) { position_ = position; }
  // Marks of subroutine extraction and of code made in a kind-2 subroutine graph.
  bool InUse() const { return inUse_; }
  void SetInUse(bool inUse) { inUse_ = inUse; }
  bool Unreached() const { return unreached_; }
  void SetUnreached(bool unreached) { unreached_ = unreached; }

protected:
  // What every clone of an object node carries over; its position is unknown again.
  void CopyObjectMarks(const EbkObjectNode& from) {
    inUse_ = from.inUse_;
    unreached_ = from.unreached_;
  }

private:
  int32_t position_ = -1;
  bool inUse_ = false;
  bool unreached_ = false;
};

// An alignment still to be materialised: kind (1, 2, 4 or 8) plus extra bytes is an upper
// bound of the padding that the padding removal puts in its place.
class EbkPadNode final : public EbkObjectNode {
public:
  explicit EbkPadNode(uint32_t kind) : kind_(kind) {}
  EBK_KIND_ANSWER(PadNode)

  uint32_t Size() const override { return kind_ + extra_; }
  EbkNode* Clone() const override;
  uint32_t Kind() const { return kind_; }
  uint32_t Extra() const { return extra_; }
  void SetExtra(uint32_t extra) { extra_ = extra; }

private:
  uint32_t kind_;
  uint32_t extra_ = 0;
};

// A listing comment; it takes no bytes.
class EbkCommentNode final : public EbkNode {
public:
  explicit EbkCommentNode(std::string text) : text_(std::move(text)) {}
  EBK_KIND_ANSWER(CommentNode)

  EbkNode* Clone() const override { return new EbkCommentNode(text_); }
  const std::string& Text() const { return text_; }

private:
  std::string text_;
};
