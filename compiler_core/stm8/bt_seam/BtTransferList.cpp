// The transfer-list stand-in's bookkeeping and printed form.
#include "compiler_core/stm8/bt_seam/BtTransferList.h"

namespace {

// Builds the cells and lists that record an instruction's effect on the call frame, and prints
// them. Each factory sets a kind and the fields that belong to it, and equality and printing
// branch on that kind. A list keeps its pairs in the order given and sums frame size changes per
// frame index. The installed keeper is one pointer shared by the whole process.
BtTransferKeeper* installedKeeper = nullptr;

}  // namespace

void BtTransferKeeper::Install(BtTransferKeeper* keeper) { installedKeeper = keeper; }
BtTransferKeeper* BtTransferKeeper::Installed() { return installedKeeper; }

BtCell BtCell::Resource(OgCfiResourceRef resource) {
  BtCell cell;
  cell.kind_ = kResource;
  cell.resource_ = resource;
  cell.bits_ = resource.BitSize();
  return cell;
}

BtCell BtCell::FrameCell(OgCfiFrameRef frame, int32_t offset, uint32_t bits) {
  BtCell cell;
  cell.kind_ = kFrameCell;
  cell.frame_ = frame;
  cell.offset_ = offset;
  cell.bits_ = bits;
  return cell;
}

BtCell BtCell::Register(uint32_t number, uint32_t bits) {
  BtCell cell;
  cell.kind_ = kRegister;
  cell.number_ = number;
  cell.bits_ = bits;
  return cell;
}

std::string BtCell::Text() const {
  switch (kind_) {
    case kResource:
      return resource_.Name();
    case kFrameCell:
      // Only the plus needs adding, since to_string writes the minus itself: offset 3 with 24 bits
      // gives "cfa+3:24".
      return "cfa" + std::string(offset_ >= 0 ? "+" : "") + std::to_string(offset_) + ":" + std::to_string(bits_);
    case kRegister:
      return "r" + std::to_string(number_) + ":" + std::to_string(bits_);
  }
  return {};
}

bool BtCell::operator==(const BtCell& other) const {
  // Only the fields of the common kind are compared below; the others still hold their defaults.
  if (kind_ != other.kind_ || bits_ != other.bits_) return false;
  switch (kind_) {
    case kResource:
      return resource_ == other.resource_;
    case kFrameCell:
      return frame_ == other.frame_ && offset_ == other.offset_;
    case kRegister:
      return number_ == other.number_;
  }
  return false;
}

void BtTransferList::Clear() {
  pairs_.clear();
  frameSizes_.clear();
}

void BtTransferList::AdjustFrameSize(OgCfiFrameRef frame, int32_t delta) {
  if (delta == 0) return;
  auto [entry, made] = frameSizes_.try_emplace(frame.Index(), frame, 0);
  entry->second.second += delta;
  // A cancelled entry must go, or IsEmpty would report a change: +2 and then -2 leaves the list
  // empty again.
  if (entry->second.second == 0) frameSizes_.erase(entry);
}

int32_t BtTransferList::FrameSizeChange(OgCfiFrameRef frame) const {
  auto found = frameSizes_.find(frame.Index());
  return found == frameSizes_.end() ? 0 : found->second.second;
}

void BtTransferList::AddPair(const BtCell& value, const BtCell& location) { pairs_.push_back({value, location}); }

std::string BtTransferList::Text() const {
  std::string text = "[";
  for (const Pair& pair : pairs_) {
    if (text.size() > 1) text += ", ";
    text += pair.value.Text() + "->" + pair.location.Text();
  }
  for (const auto& [index, change] : frameSizes_) {
    // A length above 1 means something already follows the bracket. The frame is not printed, so
    // changes to two frames look alike.
    if (text.size() > 1) text += ", ";
    text += "fsize += " + std::to_string(change.second);
  }
  return text + "]";
}
