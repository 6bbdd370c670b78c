// Frame moves and save cells over the STM8 call-frame names.
#include "compiler_core/stm8/function/TaFrameTransfers.h"

#include "compiler_core/stm8/function/TaCallFrameNames.h"
#include "compiler_core/stm8/model/TaReg.h"

#include <vector>

namespace {

// The cell that holds a machine register's value.
BtCell RegisterCell(TaReg reg) {
  const OgCfiResourceRef resource = TaCallFrameNames::Instance().ResourceOf(reg.Number());
  return resource ? BtCell::Resource(resource) : BtCell::Register(reg.Number(), reg.SizeInBits());
}

BtCell SaveCell(int32_t offset, uint32_t bits) {
  return BtCell::FrameCell(TaCallFrameNames::Instance().StackFrame(), offset, bits);
}

}  // namespace

std::vector<TaReg> TaPushOrder(TaReg reg) {
  if (reg.SizeInBits() == 8) return {reg};
  // Parts nest at most three deep.
  std::vector<TaReg> bytes = TaPushOrder(reg.Low());
  for (TaReg byte : TaPushOrder(reg.High())) bytes.push_back(byte);
  return bytes;
}

void TaStackTransfer(BtTransferList& list, int32_t n) {
  list.Clear();
  list.AdjustFrameSize(TaCallFrameNames::Instance().StackFrame(), -n);
}

void TaSaveTransfer::Push(BtTransferList& list, uint32_t number) {
  const TaReg reg(number);
  TaStackTransfer(list, -int32_t(reg.SizeInBytes()));
  if (!reg.IsVirtual()) {
    offset_ -= int32_t(reg.SizeInBytes());
    list.AddPair(RegisterCell(reg), SaveCell(offset_, reg.SizeInBits()));
    return;
  }
  for (TaReg byte : TaPushOrder(reg)) list.AddPair(RegisterCell(byte), SaveCell(--offset_, 8));
}

void TaSaveTransfer::Pop(BtTransferList& list, uint32_t number) {
  const TaReg reg(number);
  TaStackTransfer(list, int32_t(reg.SizeInBytes()));
  if (!reg.IsVirtual()) {
    list.AddPair(SaveCell(offset_, reg.SizeInBits()), RegisterCell(reg));
    offset_ += int32_t(reg.SizeInBytes());
    return;
  }
  const std::vector<TaReg> bytes = TaPushOrder(reg);
  for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) list.AddPair(SaveCell(offset_++, 8), RegisterCell(*byte));
}
