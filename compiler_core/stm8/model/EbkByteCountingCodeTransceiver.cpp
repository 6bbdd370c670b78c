// Counting, then disposing.
#include "compiler_core/stm8/model/EbkByteCountingCodeTransceiver.h"

#include "compiler_core/lowlevel/EbkInstruction.h"

// Adds the size before the delete ends the instruction's life; null is returned as no node exists.
EbkCodeNode* EbkByteCountingCodeTransceiver::EmitInstruction(EbkInstruction* instruction) {
  bytes_ += instruction->ByteSize();
  delete instruction;
  return nullptr;
}
