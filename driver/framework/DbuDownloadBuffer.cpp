// Download chunks: ordering, joining, and the aligned blocks cut from them.
#include "driver/framework/DbuDownloadBuffer.h"

#include <algorithm>
#include <cstring>

namespace {

bool ZoneThenAddressLess(const DkLocation& a, const DkLocation& b) {
  auto zoneA = static_cast<uint32_t>(a.GetZone().GetId());
  auto zoneB = static_cast<uint32_t>(b.GetZone().GetId());
  if (zoneA != zoneB) return zoneA < zoneB;
  return a.GetAddress() < b.GetAddress();
}

}  // namespace

void DbuDownloadBuffer::Write(const DkLocation& location, int length, const void* data) {
  if (length < 0) return;
  const auto* bytes = static_cast<const uint8_t*>(data);
  chunks_.push_back({location, std::vector<uint8_t>(bytes, bytes + length)});
}

const void* DbuDownloadBuffer::GetChunk(int index, DkLocation& location, int& length) const {
  if (index < 0 || index >= GetChunkCount()) return nullptr;
  const Chunk& chunk = chunks_[static_cast<std::size_t>(index)];
  location = chunk.location;
  length = static_cast<int>(chunk.data.size());
  // An empty chunk still answers a pointer: null means there is no such chunk.
  static const uint8_t kNoBytes = 0;
  return chunk.data.empty() ? &kNoBytes : chunk.data.data();
}

void DbuDownloadBuffer::Sort() {
  std::stable_sort(chunks_.begin(), chunks_.end(),
                   [](const Chunk& a, const Chunk& b) { return ZoneThenAddressLess(a.location, b.location); });
}

void DbuDownloadBuffer::SortAndMerge() {
  Sort();
  std::vector<Chunk> merged;
  for (Chunk& chunk : chunks_) {
    if (!merged.empty()) {
      Chunk& last = merged.back();
      if (last.location.GetZone() == chunk.location.GetZone() &&
          last.location.GetAddress() + last.data.size() == chunk.location.GetAddress()) {
        last.data.insert(last.data.end(), chunk.data.begin(), chunk.data.end());
        continue;
      }
    }
    merged.push_back(std::move(chunk));
  }
  chunks_ = std::move(merged);
}

bool DbuDownloadBuffer::StartBlocks(unsigned blockSize, uint8_t fill) {
  blocks_.clear();
  if (blockSize == 0 || (blockSize & (blockSize - 1)) != 0) return false;
  blockSize_ = blockSize;
  blockMask_ = blockSize - 1;
  fill_ = fill;
  if (!chunks_.empty()) blockBuffer_.assign(blockSize, fill);
  return true;
}

void DbuDownloadBuffer::AddBlocks(int32_t zone, uint64_t first, uint64_t end, uint64_t limit) {
  // Blocks are aligned on the low 32 bits of the address: the high half of a first block is 0.
  uint64_t block = static_cast<uint32_t>(first) & ~blockMask_;
  uint64_t stop = end - (first - static_cast<uint32_t>(first));
  if (blocks_.empty() || blocks_.back().GetZone().GetId() != zone || blocks_.back().GetAddress() != block) {
    if (block > limit) return;
    blocks_.emplace_back(zone, block);
  }
  while (blocks_.back().GetAddress() + blockSize_ < stop) {
    uint64_t next = blocks_.back().GetAddress() + blockSize_;
    if (next > limit) return;
    blocks_.emplace_back(zone, next);
  }
}

bool DbuDownloadBuffer::PrepareBlocks(unsigned blockSize, uint8_t fill) {
  if (!StartBlocks(blockSize, fill)) return false;
  for (const Chunk& chunk : chunks_) {
    uint64_t first = chunk.location.GetAddress();
    AddBlocks(chunk.location.GetZone().GetId(), first, first + chunk.data.size(), UINT64_MAX);
  }
  return true;
}

bool DbuDownloadBuffer::PrepareBlocks(unsigned blockSize, uint8_t fill, const DkLocation& from, const DkLocation& to) {
  if (!StartBlocks(blockSize, fill)) return false;
  int32_t zone = from.GetZone().GetId();
  auto start = std::find_if(chunks_.begin(), chunks_.end(), [&](const Chunk& c) {
    return c.location.GetZone().GetId() == zone && c.location.GetAddress() + c.data.size() >= from.GetAddress() &&
           c.location.GetAddress() <= to.GetAddress();
  });
  for (auto chunk = start; chunk != chunks_.end(); ++chunk) {
    uint64_t first = chunk->location.GetAddress();
    if (chunk->location.GetZone().GetId() != zone || first > to.GetAddress()) break;
    AddBlocks(zone, std::max(first, from.GetAddress()), first + chunk->data.size(), to.GetAddress());
  }
  return true;
}

const void* DbuDownloadBuffer::GetBlock(int index, DkLocation& location) {
  if (index < 0 || index >= GetBlockCount()) return nullptr;
  location = blocks_[static_cast<std::size_t>(index)];
  const uint64_t begin = location.GetAddress();
  const uint64_t end = begin + blockSize_;
  std::fill(blockBuffer_.begin(), blockBuffer_.end(), fill_);
  // Every chunk of the zone in write order, so that later bytes win where chunks overlap.
  for (const Chunk& chunk : chunks_) {
    if (chunk.location.GetZone() != location.GetZone()) continue;
    uint64_t first = std::max(chunk.location.GetAddress(), begin);
    uint64_t last = std::min(chunk.location.GetAddress() + chunk.data.size(), end);
    if (first >= last) continue;
    std::memcpy(blockBuffer_.data() + (first - begin), chunk.data.data() + (first - chunk.location.GetAddress()),
                last - first);
  }
  return blockBuffer_.data();
}
