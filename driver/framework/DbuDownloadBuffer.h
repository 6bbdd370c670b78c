// The writes of a program download, held back so that they reach the target in
// address order, joined where they touch, or cut into aligned blocks of one size
// whose gaps hold a fill byte.
#pragma once

#include "driver/framework/DkLocation.h"

#include <cstdint>
#include <vector>

class DbuDownloadBuffer {
public:
  DbuDownloadBuffer() = default;
  virtual ~DbuDownloadBuffer() = default;
  DbuDownloadBuffer(const DbuDownloadBuffer&) = delete;
  DbuDownloadBuffer& operator=(const DbuDownloadBuffer&) = delete;

  // Copies the bytes into a new chunk at the end; a negative length writes nothing.
  void Write(const DkLocation& location, int length, const void* data);
  int GetChunkCount() const { return static_cast<int>(chunks_.size()); }
  // The chunk's bytes (valid until the chunks change), or null past the last chunk.
  const void* GetChunk(int index, DkLocation& location, int& length) const;

  // By zone, then address; equal places keep their write order.
  void Sort();
  // Sort, then join each chunk with the next when that one starts where it ends.
  void SortAndMerge();

  // Blocks of blockSize bytes (a power of two) over the chunks, which should be
  // sorted, and merged for the fewest blocks. False, with no blocks, for a size
  // that is no power of two.
  bool PrepareBlocks(unsigned blockSize, uint8_t fill);
  // The same for the chunks of from's zone that reach into from..to.
  bool PrepareBlocks(unsigned blockSize, uint8_t fill, const DkLocation& from, const DkLocation& to);
  unsigned GetBlockSize() const { return blockSize_; }
  int GetBlockCount() const { return static_cast<int>(blocks_.size()); }
  // The block's bytes in a buffer valid until the next call, or null past the last block.
  const void* GetBlock(int index, DkLocation& location);

private:
  struct Chunk {
    DkLocation location;
    std::vector<uint8_t> data;
  };
  struct Range {
    uint64_t from;
    uint64_t to;  // inclusive
  };

  bool StartBlocks(unsigned blockSize, uint8_t fill);
  // Appends the blocks that bytes first .. end - 1 of the zone occupy, none beyond limit.
  void AddBlocks(int32_t zone, uint64_t first, uint64_t end, uint64_t limit);

  uint8_t fill_ = 0xFF;
  unsigned blockSize_ = 256;
  uint64_t blockMask_ = 255;
  std::vector<Chunk> chunks_;
  std::vector<DkLocation> blocks_;
  std::vector<uint8_t> blockBuffer_;
};
