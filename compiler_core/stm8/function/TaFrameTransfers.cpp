// Frame moves and save cells over the STM8 call-frame names.
#include "compiler_core/stm8/function/TaFrameTransfers.h"

#include "compiler_core/stm8/function/TaCallFrameNames.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <vector>

namespace {

// A register and the frame cell that holds its value while it is saved.
struct SaveCell {
  const BtCell* reg;
  const BtCell* cell;
};

// The cells of a register saved with its lowest address at `offset`: one per call-frame
// resource, which for X and Y are their bytes, high byte first (the target is big-endian).
std::vector<SaveCell> MachineSaveCells(TaReg reg, int32_t offset) {
  const TaCallFrameNames& names = TaCallFrameNames::Instance();
  BtCellPool& pool = TaCallFrameNames::Cells();
  std::vector<SaveCell> cells;
  for (OgCfiResourceRef resource : names.CfiResourcesOfRegister(reg.Number())) {
    cells.push_back({pool.ResourceCell(resource), pool.FrameCell(names.StackFrame(), offset, resource.BitSize())});
    offset += resource.BitSize() / 8;
  }
  if (cells.empty()) FatalGeneralErrorF("TaSaveTransfer: %s has no call-frame resource", reg.Name().c_str());
  return cells;
}

const BtCell* ByteCell(int32_t offset) {
  return TaCallFrameNames::Cells().FrameCell(TaCallFrameNames::Instance().StackFrame(), offset, 8);
}

const BtCell* ResourceCell(TaReg reg) {
  return TaCallFrameNames::Cells().ResourceCell(TaCallFrameNames::Instance().ResourceOf(reg.Number()));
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
  list = BtTransferList();
  list.AdjustFrameSize(TaCallFrameNames::Instance().StackFrame(), -n);
}

void TaSaveTransfer::Push(BtTransferList& list, uint32_t number) {
  const TaReg reg(number);
  TaStackTransfer(list, -int32_t(reg.SizeInBytes()));
  if (!reg.IsVirtual()) {
    offset_ -= int32_t(reg.SizeInBytes());
    for (const SaveCell& saved : MachineSaveCells(reg, offset_)) list.AddPair(saved.reg, saved.cell);
    return;
  }
  for (TaReg byte : TaPushOrder(reg)) list.AddPair(ResourceCell(byte), ByteCell(--offset_));
}

void TaSaveTransfer::Pop(BtTransferList& list, uint32_t number) {
  const TaReg reg(number);
  TaStackTransfer(list, int32_t(reg.SizeInBytes()));
  if (!reg.IsVirtual()) {
    for (const SaveCell& saved : MachineSaveCells(reg, offset_)) list.AddPair(saved.cell, saved.reg);
    offset_ += int32_t(reg.SizeInBytes());
    return;
  }
  const std::vector<TaReg> bytes = TaPushOrder(reg);
  for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) list.AddPair(ByteCell(offset_++), ResourceCell(*byte));
}
