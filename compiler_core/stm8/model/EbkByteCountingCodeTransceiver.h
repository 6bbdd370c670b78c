// A code sink that measures: every instruction it receives adds its byte size to a count and
// is destroyed. Pseudo instructions are sized by expanding them into one; the constant
// generators measure each candidate sequence with one.
#pragma once

#include "compiler_core/lowlevel/EbkTransceiver.h"

#include <cstdint>

class EbkByteCountingCodeTransceiver final : public EbkTransceiver {
public:
  EbkCodeNode* EmitInstruction(EbkInstruction* instruction) override;
  uint32_t ByteCount() const { return bytes_; }

private:
  uint32_t bytes_ = 0;
};
