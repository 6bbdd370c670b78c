// The sync nodes: points in the code that take no bytes and tie a position to debug
// information (statement starts, call and return points) or to outlined code (outline
// points, backtrace return points). Each owns its sync information, when it has any.
#pragma once

#include "compiler_core/lowlevel/EbkNode.h"
#include "compiler_core/lowlevel/EbkSyncInfo.h"

#include <memory>
#include <vector>

class EbkOutline;
class OgAsmLabelConcrete;

class EbkSyncNode : public EbkNode {
public:
  explicit EbkSyncNode(EbkSyncInfo* info) : info_(info) {}
  EBK_KIND_ANSWER(SyncNode)

  // Whether the point stands for a call; only return-point sync nodes mark a return.
  virtual bool MarksCall() const { return false; }
  virtual bool MarksReturn() const { return false; }
  virtual void SyncHook(void*) {}

  EbkSyncInfo* Info() const { return info_.get(); }
  void SetInfo(EbkSyncInfo* info) { info_.reset(info); }

protected:
  // A copy of the information for a clone, null when there is none.
  EbkSyncInfo* CopyInfo() const { return info_ ? info_->Copy() : nullptr; }

private:
  std::unique_ptr<EbkSyncInfo> info_;
};

class EbkSyncWithOutlineNode : public EbkSyncNode {
public:
  EbkSyncWithOutlineNode(EbkSyncInfo* info, EbkOutline* outline) : EbkSyncNode(info), outline_(outline) {}
  EBK_KIND_ANSWER(SyncWithOutlineNode)

  EbkOutline* Outline() const { return outline_; }
  void SetOutline(EbkOutline* outline) { outline_ = outline; }

private:
  EbkOutline* outline_;
};

class EbkStatementSyncNode final : public EbkSyncWithOutlineNode {
public:
  using EbkSyncWithOutlineNode::EbkSyncWithOutlineNode;
  EBK_KIND_ANSWER(StatementSyncNode)
  EbkNode* Clone() const override;

  // Set to 1 by the statement-reachability passes.
  uint8_t StatementFlag() const { return flag_; }
  void SetStatementFlag(uint8_t flag) { flag_ = flag; }

private:
  uint8_t flag_ = 0;
};

class EbkCallPointSyncNode final : public EbkSyncWithOutlineNode {
public:
  using EbkSyncWithOutlineNode::EbkSyncWithOutlineNode;
  EBK_KIND_ANSWER(CallPointSyncNode)
  EbkNode* Clone() const override;
  bool MarksCall() const override { return true; }
};

class EbkReturnPointSyncNode final : public EbkSyncWithOutlineNode {
public:
  using EbkSyncWithOutlineNode::EbkSyncWithOutlineNode;
  EBK_KIND_ANSWER(ReturnPointSyncNode)
  EbkNode* Clone() const override;
  bool MarksReturn() const override { return true; }
};

// Where a cross call returns to, for the call-frame analysis: the return label, and the
// symbol the return resolves to before output.
class EbkBacktraceReturnPointSyncNode final : public EbkSyncNode {
public:
  explicit EbkBacktraceReturnPointSyncNode(EbkLabel* returnLabel) : EbkSyncNode(nullptr), label_(returnLabel) {}
  EBK_KIND_ANSWER(BacktraceReturnPointSyncNode)
  // Keeps the return label and the call-frame words; the resolved symbol is found again.
  EbkNode* Clone() const override;
  bool MarksCall() const override { return true; }

  EbkLabel* ReturnLabel() const { return label_; }
  void SetReturnLabel(EbkLabel* label) { label_ = label; }
  OgAsmLabelConcrete* ReturnSymbol() const { return symbol_; }
  // Whether the symbol is the shared cross-call return label.
  bool ReturnsToSharedLabel() const { return shared_; }
  void SetReturnSymbol(OgAsmLabelConcrete* symbol, bool shared) {
    symbol_ = symbol;
    shared_ = shared;
  }
  // Two words of the call-frame analysis; the point is complete when both are set.
  uint32_t FrameWord(int index) const { return frame_[index]; }
  void SetFrameWord(int index, uint32_t word) { frame_[index] = word; }
  bool IsComplete() const { return frame_[0] != 0 && frame_[1] != 0; }

private:
  EbkLabel* label_;
  OgAsmLabelConcrete* symbol_ = nullptr;
  bool shared_ = false;
  uint32_t frame_[2] = {0, 0};
};

// A point of outlined code with the outlines it stands for. Every outline point is listed,
// in the order made, for the passes that renumber outlines.
class EbkOutlinePointSyncNode : public EbkSyncWithOutlineNode {
public:
  EbkOutlinePointSyncNode(std::vector<EbkOutline*> outlines, EbkOutline* outline);
  ~EbkOutlinePointSyncNode() override;
  EBK_KIND_ANSWER(OutlinePointSyncNode)
  bool MarksCall() const override { return true; }

  // The same kind, the same outline and the same outlines in any order.
  bool SameOutlinePoint(const EbkOutlinePointSyncNode& other) const;
  virtual void OutlineHook(void*) {}

  const std::vector<EbkOutline*>& OutlineList() const { return outlines_; }
  void SetOutlineList(std::vector<EbkOutline*> outlines) { outlines_ = std::move(outlines); }
  // Every outline point alive, oldest first.
  static const std::vector<EbkOutlinePointSyncNode*>& All();

private:
  std::vector<EbkOutline*> outlines_;
};

class EbkOutlineCallPointSyncNode final : public EbkOutlinePointSyncNode {
public:
  using EbkOutlinePointSyncNode::EbkOutlinePointSyncNode;
  EBK_KIND_ANSWER(OutlineCallPointSyncNode)
  EbkNode* Clone() const override;
};

class EbkOutlineReturnPointSyncNode final : public EbkOutlinePointSyncNode {
public:
  using EbkOutlinePointSyncNode::EbkOutlinePointSyncNode;
  EBK_KIND_ANSWER(OutlineReturnPointSyncNode)
  // A copy is a return point of its own: its link is cleared.
  EbkNode* Clone() const override;

  // The record of the outline passes this return point is tied to.
  void* Link() const { return link_; }
  void SetLink(void* link) { link_ = link; }

private:
  void* link_ = nullptr;
};
