// The call-frame records STM8 instructions carry: a stack frame that grows by a push, a call
// or a stack adjustment and shrinks by a pop, and where a saved register's bytes live while
// it is saved.
#pragma once

#include "compiler_core/debuginfo/BtTransferList.h"

#include <cstdint>
#include <vector>

class TaReg;

// The bytes of a virtual register in the order a save pushes them: the lowest byte first.
std::vector<TaReg> TaPushOrder(TaReg reg);

// Replaces the list by one where the stack frame moves by -n bytes (a push of k bytes is n = -k).
void TaStackTransfer(BtTransferList& list, int32_t n);

// Walks a frame offset down as registers are pushed and up as they are popped.
class TaSaveTransfer {
public:
  explicit TaSaveTransfer(int32_t offset) : offset_(offset) {}

  // The list says the frame grew by the register's bytes, each held in the cell below the
  // previous one: a virtual register byte by byte from its lowest byte, a machine register
  // by its call-frame resources, the high one at the lower address.
  void Push(BtTransferList& list, uint32_t reg);
  // The same cells, read back into the register.
  void Pop(BtTransferList& list, uint32_t reg);
  int32_t Offset() const { return offset_; }

private:
  int32_t offset_;
};
