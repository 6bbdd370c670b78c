// What instruction selection emits into: instructions, labels, tables, pads, comments and
// sync points, with the sets and operands attached to the last instruction. The graph is the
// real receiver; these defaults make nothing and answer null, deleting what they are handed.
#pragma once

#include "compiler_core/lowlevel/EbkAttachedSet.h"
#include "compiler_core/lowlevel/EbkSwitchTable.h"

#include <cstdint>
#include <string>
#include <vector>

class BeStackUsage;
class BtTransferList;
class EbkCodeNode;
class EbkGraph;
class EbkInstruction;
class EbkLabel;
class EbkLabelNode;
class EbkNode;
class EbkOutline;
class EbkOutlineCallPointSyncNode;
class EbkOutlineReturnPointSyncNode;
class EbkBacktraceReturnPointSyncNode;
class EbkSyncInfo;
class EbkSyncNode;
class EbkPadNode;
class EbkCommentNode;
class PaSymbol;

class EbkTransceiver {
public:
  // A graph destroyed with nodes still counted stops the compilation.
  virtual ~EbkTransceiver() noexcept(false) = default;
  virtual void AddGraphLink(EbkGraph*) {}
  // A call of `callee` (null when the call names no known symbol), with the depths of the
  // given record at the call.
  virtual void AddCallRecord(const PaSymbol*, const BeStackUsage*) {}
  virtual void InsertNode(EbkNode* node);
  virtual EbkCodeNode* EmitInstruction(EbkInstruction* instruction);
  virtual EbkLabelNode* EmitLabel(EbkLabel*) { return nullptr; }
  // Owns `tableLabel`.
  virtual EbkSwitchNode* EmitSwitch(const EbkSwitchDescription& description, const EbkSwitchPlacement& placement,
                                    EbkLabel* tableLabel);
  virtual EbkExceptionSwitchNode* EmitExceptionSwitch(const std::vector<EbkExceptionDestination>&, uint8_t,
                                                      uint32_t) {
    return nullptr;
  }
  // The sync emitters take the information over.
  virtual EbkSyncNode* EmitStatementSync(EbkSyncInfo* info, EbkOutline* outline);
  virtual EbkSyncNode* EmitCallPointSync(EbkSyncInfo* info, EbkOutline* outline);
  virtual EbkSyncNode* EmitReturnPointSync(EbkSyncInfo* info, EbkOutline* outline);
  virtual EbkOutlineCallPointSyncNode* CopyOutlineCallPointSync(const EbkOutlineCallPointSyncNode&) { return nullptr; }
  virtual EbkOutlineCallPointSyncNode* EmitOutlineCallPointSync(const std::vector<EbkOutline*>&, EbkOutline*) {
    return nullptr;
  }
  virtual EbkOutlineReturnPointSyncNode* CopyOutlineReturnPointSync(const EbkOutlineReturnPointSyncNode&) {
    return nullptr;
  }
  virtual EbkOutlineReturnPointSyncNode* EmitOutlineReturnPointSync(const std::vector<EbkOutline*>&, EbkOutline*) {
    return nullptr;
  }
  virtual EbkBacktraceReturnPointSyncNode* CopyBacktraceReturnPointSync(const EbkBacktraceReturnPointSyncNode&) {
    return nullptr;
  }
  virtual EbkBacktraceReturnPointSyncNode* EmitBacktraceReturnPointSync(EbkLabel*) { return nullptr; }
  virtual EbkPadNode* EmitPad(uint32_t) { return nullptr; }
  virtual EbkCommentNode* EmitComment(const std::string&) { return nullptr; }
  void AttachSet(const EbkAttachedSet& set) { AttachSet(set, 0); }
  virtual void AttachSet(const EbkAttachedSet&, uint32_t) {}
  void AttachOperand(const OgLocationExprRef& operand) { AttachOperand(operand, 0); }
  virtual void AttachOperand(const OgLocationExprRef&, uint32_t) {}
  // What the code just emitted does to the call frame; a sink that keeps no code keeps none.
  virtual void AttachTransfer(const BtTransferList&, uint32_t) {}
  // The node in front of the insertion position.
  virtual EbkNode* Current() { return nullptr; }
};
