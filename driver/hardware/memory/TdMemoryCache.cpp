// The cache's units: definition, the walk of a request unit by unit, loads and writes
// through.
#include "driver/hardware/memory/TdMemoryCache.h"

#include <algorithm>
#include <cstring>

TdMemoryCache::TdMemoryCache(uint32_t zone, uint64_t end, DbuRealMemory& lower, uint32_t unitSize)
    : zone_(zone), lower_(lower), unitSize_(unitSize), end_(end), unitsPerBlock_(0xFFFF / unitSize + 1) {
  blocks_.resize(static_cast<std::size_t>(end / kBlockSize + 1));
}

int16_t TdMemoryCache::DefineUnits(uint64_t address, uint64_t size, uint8_t kind) {
  if (address >= end_ || address % unitSize_ != 0 || size % unitSize_ != 0 || size == 0)
    return -1;
  for (uint64_t at = address; at < address + size; at += unitSize_) {
    const uint64_t blockIndex = (at - start_) / kBlockSize;
    if (blockIndex >= blocks_.size())
      return -1;
    std::unique_ptr<Block>& block = blocks_[static_cast<std::size_t>(blockIndex)];
    if (!block) {
      block = std::make_unique<Block>();
      block->data.resize(unitsPerBlock_);
      block->status.resize(unitsPerBlock_);
      block->attributes.assign(unitsPerBlock_, 0);
    }
    const auto unit = static_cast<uint32_t>((at - start_) % kBlockSize / unitSize_);
    if (block->data[unit])
      return -1;
    block->attributes[unit] |= kind;
    if ((block->attributes[unit] & kKindBits) != kNotCached) {
      block->data[unit] = std::make_unique<uint8_t[]>(unitSize_);
      block->status[unit] = std::make_unique<uint8_t[]>(unitSize_);
    }
  }
  return 0;
}

bool TdMemoryCache::Refused(uint64_t address, uint32_t count) const {
  if (address < start_ || address >= end_)
    return true;
  const uint64_t last = address + (count - 1);
  return last < address || (last - start_) / kBlockSize >= blocks_.size();
}

template <typename Visit>
void TdMemoryCache::ForEachPart(uint64_t address, uint32_t count, Visit visit) {
  uint32_t done = 0;
  while (done < count) {
    const uint64_t at = address + done;
    Block* block = blocks_[static_cast<std::size_t>((at - start_) / kBlockSize)].get();
    const uint64_t inBlock = (at - start_) % kBlockSize;
    const auto unit = static_cast<uint32_t>(inBlock / unitSize_);
    const auto inUnit = static_cast<uint32_t>(inBlock % unitSize_);
    const uint32_t length = std::min(unitSize_ - inUnit, count - done);
    visit(Part{block, unit, at, done, inUnit, length});
    done += length;
  }
}

int16_t TdMemoryCache::Answer(const uint8_t* status, uint32_t count) {
  return std::find(status, status + count, TdMemoryStatus::kDone) != status + count ? 0 : -1;
}

void TdMemoryCache::LoadUnit(Block& block, uint32_t unit, uint64_t unitStart) {
  if (lower_.Read(At(unitStart), unitSize_, block.data[unit].get(), block.status[unit].get()) == 0)
    block.attributes[unit] |= kLoaded;
}

int16_t TdMemoryCache::Read(uint64_t address, uint32_t count, uint8_t* buffer, uint8_t* status) {
  if (count == 0)
    return 0;
  if (!enabled_)
    return lower_.Read(At(address), count, buffer, status);
  if (Refused(address, count))
    return -1;
  ForEachPart(address, count, [&](const Part& part) {
    uint8_t* bytes = buffer + part.offset;
    uint8_t* marks = status + part.offset;
    if (!part.block) {
      std::memset(marks, TdMemoryStatus::kNoMemory, part.length);
      return;
    }
    const uint8_t attributes = part.block->attributes[part.unit];
    if ((attributes & kKindBits) == kNotCached) {
      lower_.Read(At(part.address), part.length, bytes, marks);
    } else if (!part.block->data[part.unit]) {
      std::memset(bytes, 0, part.length);
      std::memset(marks, TdMemoryStatus::kNoMemory, part.length);
    } else {
      if (!(attributes & kLoaded))
        LoadUnit(*part.block, part.unit, part.address - part.inUnit);
      std::memcpy(bytes, part.block->data[part.unit].get() + part.inUnit, part.length);
      std::memcpy(marks, part.block->status[part.unit].get() + part.inUnit, part.length);
    }
  });
  return Answer(status, count);
}

int16_t TdMemoryCache::Write(uint64_t address, uint32_t count, const uint8_t* buffer, uint8_t* status) {
  if (count == 0)
    return 0;
  if (!enabled_)
    return lower_.Write(At(address), count, buffer, status);
  if (Refused(address, count))
    return -1;
  ForEachPart(address, count, [&](const Part& part) {
    const uint8_t* bytes = buffer + part.offset;
    uint8_t* marks = status + part.offset;
    if (!part.block) {
      std::memset(marks, TdMemoryStatus::kNoMemory, part.length);
      return;
    }
    uint8_t& attributes = part.block->attributes[part.unit];
    if ((attributes & kKindBits) == kNotCached) {
      lower_.Write(At(part.address), part.length, bytes, marks);
      return;
    }
    uint8_t* data = part.block->data[part.unit].get();
    if (!data) {
      std::memset(marks, TdMemoryStatus::kNoMemory, part.length);
      return;
    }
    if (!(attributes & kLoaded) && part.length < unitSize_)
      LoadUnit(*part.block, part.unit, part.address - part.inUnit);
    else
      attributes |= kLoaded;
    std::memcpy(data + part.inUnit, bytes, part.length);
    uint8_t* unitMarks = part.block->status[part.unit].get() + part.inUnit;
    // A copy the target did not take is read again on the unit's next use.
    if (lower_.Write(At(part.address), part.length, bytes, unitMarks) != 0)
      attributes &= static_cast<uint8_t>(~kLoaded);
    std::memcpy(marks, unitMarks, part.length);
  });
  return Answer(status, count);
}

void TdMemoryCache::DropLoaded() {
  for (const std::unique_ptr<Block>& block : blocks_)
    if (block)
      for (uint8_t& attributes : block->attributes)
        attributes &= static_cast<uint8_t>(~kLoaded);
}

bool TdMemoryCache::IsLoaded(uint64_t address) const {
  if (address < start_ || address >= end_)
    return false;
  const Block* block = blocks_[static_cast<std::size_t>((address - start_) / kBlockSize)].get();
  return block && (block->attributes[(address - start_) % kBlockSize / unitSize_] & kLoaded);
}
