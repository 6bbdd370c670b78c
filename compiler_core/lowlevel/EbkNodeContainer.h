// The receiver of emitted code: a doubly linked list of nodes with an insertion position,
// patching at any point, node counts, moves between containers, deletion that a pass can
// defer, and the outlines of the sync nodes held here. Inserting or unlinking an object node
// clears the layout caches of the container.
#pragma once

#include "compiler_core/lowlevel/EbkTransceiver.h"

#include <cstdint>
#include <vector>

class EbkHandler;

class EbkNodeContainer : public EbkTransceiver {
public:
  explicit EbkNodeContainer(EbkHandler* owner) : owner_(owner) {}
  EbkNodeContainer(const EbkNodeContainer&) = delete;
  EbkNodeContainer& operator=(const EbkNodeContainer&) = delete;
  // Deletes the nodes still listed.
  ~EbkNodeContainer() noexcept(false) override;

  void InsertNode(EbkNode* node) override;
  EbkCodeNode* EmitInstruction(EbkInstruction* instruction) override;
  EbkLabelNode* EmitLabel(EbkLabel* label) override;
  EbkSwitchNode* EmitSwitch(const EbkSwitchDescription& description, const EbkSwitchPlacement& placement,
                            EbkLabel* tableLabel) override;
  EbkExceptionSwitchNode* EmitExceptionSwitch(const std::vector<EbkExceptionDestination>& destinations,
                                              uint8_t byte, uint32_t word) override;
  EbkSyncNode* EmitStatementSync(EbkSyncInfo* info, EbkOutline* outline) override;
  EbkSyncNode* EmitCallPointSync(EbkSyncInfo* info, EbkOutline* outline) override;
  EbkSyncNode* EmitReturnPointSync(EbkSyncInfo* info, EbkOutline* outline) override;
  EbkOutlineCallPointSyncNode* CopyOutlineCallPointSync(const EbkOutlineCallPointSyncNode& node) override;
  EbkOutlineCallPointSyncNode* EmitOutlineCallPointSync(const std::vector<EbkOutline*>& outlines,
                                                        EbkOutline* outline) override;
  EbkOutlineReturnPointSyncNode* CopyOutlineReturnPointSync(const EbkOutlineReturnPointSyncNode& node) override;
  EbkOutlineReturnPointSyncNode* EmitOutlineReturnPointSync(const std::vector<EbkOutline*>& outlines,
                                                            EbkOutline* outline) override;
  EbkBacktraceReturnPointSyncNode* CopyBacktraceReturnPointSync(const EbkBacktraceReturnPointSyncNode& node) override;
  EbkBacktraceReturnPointSyncNode* EmitBacktraceReturnPointSync(EbkLabel* label) override;
  EbkPadNode* EmitPad(uint32_t kind) override;
  EbkCommentNode* EmitComment(const std::string& text) override;
  using EbkTransceiver::AttachOperand;
  using EbkTransceiver::AttachSet;
  void AttachSet(const EbkAttachedSet& set, uint32_t index) override;
  void AttachOperand(const OgLocationExprRef& operand, uint32_t index) override;
  void AttachTransfer(const BtTransferList& list, uint32_t index) override;
  EbkNode* Current() override;

  virtual const EbkGraph* AsGraph() const { return nullptr; }
  virtual EbkGraph* AsGraph() { return nullptr; }

  EbkHandler* Owner() const { return owner_; }
  EbkNode* First() const { return first_; }
  EbkNode* Last() const { return last_; }
  int32_t NodeCount() const { return nodeCount_; }
  // Null: at the end.
  EbkNode* InsertBefore() const { return insertBefore_; }
  bool IsPatching() const { return patching_; }

  // Insertion goes behind the node, or to the front for null; patching stays as it is.
  void SetInsertAfter(EbkNode* node);
  void StartPatching(EbkNodeContainer* container, EbkNode* node);
  // In front of the node, or behind it (behind null: at the start).
  void StartPatchingAt(EbkNode* node, bool before);
  void StartPatchingAfter(EbkNode* node) { StartPatchingAt(node, false); }
  // Whether the container holds no object node but one leading label, which is handed back
  // in `label` even when code follows it.
  static bool HasNoCode(const EbkNodeContainer& container, EbkLabelNode*& label);
  void StopPatching();

  // Takes the node out of the list; its flows stay.
  void Unlink(EbkNode* node);
  // Unlinks and deletes the node, or keeps it for the end of the deferral.
  void DeleteNode(EbkNode* node);
  static void BeginDeferDeletion();
  static void EndDeferDeletion();
  static bool IsDeletionDeferred();

  // The nodes [from, end) of `source`, in order, in front of `position` (null: at the end).
  void MoveNodes(EbkNodeContainer& source, EbkNode* from, EbkNode* end, EbkNode* position);
  // The nodes [first, last] of first's container behind `after` (null: at the start).
  void MoveRangeAfter(EbkNode* first, EbkNode* last, EbkNode* after);
  void MoveNode(EbkNode* node, EbkNode* position);
  void MoveNodeAfter(EbkNode* node, EbkNode* after);
  // Puts a node that is in no list behind `after` (null: at the start).
  void InsertAfter(EbkNode* node, EbkNode* after);

  // The outlines of the sync nodes held here, the default one first (made on demand).
  const std::vector<EbkOutline*>& GetOutlines();
  // Without making the default one.
  bool HasOutlines() const { return !outlines_.empty(); }
  EbkOutline* DefaultOutline();
  EbkOutline* NewOutline();

  bool FlowsValid() const { return flowsValid_; }
  bool PositionsValid() const { return positionsValid_; }
  uint32_t PassDoneWord() const { return passDoneWord_; }
  bool PassDone(uint32_t bits) const { return (passDoneWord_ & bits) != 0; }
  // Only while the flows and positions are valid: the word says what ran on the graph as it is.
  void SetPassDone(uint32_t bits, bool on = true) {
    if (flowsValid_ && positionsValid_) passDoneWord_ = on ? passDoneWord_ | bits : passDoneWord_ & ~bits;
  }
  // The flows and positions no longer match the list, and no pass has run on it as it is.
  void ClearCaches();

protected:
  void SetFlowsValid(bool valid) { flowsValid_ = valid; }
  void SetPositionsValid(bool valid) { positionsValid_ = valid; }
  // Gives a node made here to the container and inserts it.
  template <class Node>
  Node* Emit(Node* node);
  // Inserts a clone of a node of a graph.
  EbkNode* InsertCloneOf(const EbkNode& node);

private:
  void Link(EbkNode* node, EbkNode* before);
  void DecCount();

  EbkNode* first_ = nullptr;
  EbkNode* last_ = nullptr;
  bool patching_ = false;
  std::vector<EbkOutline*> outlines_;
  EbkHandler* owner_;
  int32_t nodeCount_ = 0;
  bool flowsValid_ = false;
  bool positionsValid_ = false;
  uint32_t passDoneWord_ = 0;
  EbkNode* insertBefore_ = nullptr;
};

// A container whose current node is the one in front of the insertion position.
class EbkNodeContainerOld : public EbkNodeContainer {
public:
  using EbkNodeContainer::EbkNodeContainer;
  EbkNode* Current() override;
};
