// The transceiver's own answers: nothing is made, and what it is handed is deleted so that a
// receiver that ignores the code does not leak it.
#include "compiler_core/lowlevel/EbkTransceiver.h"

#include "compiler_core/lowlevel/EbkInstruction.h"
#include "compiler_core/lowlevel/EbkSyncInfo.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"

void EbkTransceiver::InsertNode(EbkNode* node) { delete node; }

EbkCodeNode* EbkTransceiver::EmitInstruction(EbkInstruction* instruction) {
  delete instruction;
  return nullptr;
}

EbkSwitchNode* EbkTransceiver::EmitSwitch(const EbkSwitchDescription&, const EbkSwitchPlacement&,
                                          EbkLabel* tableLabel) {
  delete tableLabel;
  return nullptr;
}

EbkSyncNode* EbkTransceiver::EmitStatementSync(EbkSyncInfo* info, EbkOutline*) {
  delete info;
  return nullptr;
}

EbkSyncNode* EbkTransceiver::EmitCallPointSync(EbkSyncInfo* info, EbkOutline*) {
  delete info;
  return nullptr;
}

EbkSyncNode* EbkTransceiver::EmitReturnPointSync(EbkSyncInfo* info, EbkOutline*) {
  delete info;
  return nullptr;
}
