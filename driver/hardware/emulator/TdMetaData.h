// What the emulator collected per address while the target ran (coverage and profiling),
// cached in chunks of the address ranges asked for: each address costs two questions to the
// emulator, so a range asked again is answered from the cache until the chunks are dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace TdMetaData {

struct Element {
  uint32_t value = 0;    // how often the address was executed or accessed
  uint8_t bit0 = 0;      // the access code's two bits
  uint8_t bit1 = 0;
  uint8_t accessed = 0;  // 1 when either bit is set
};

struct Range {
  uint64_t first = 0;
  uint64_t last = 0;
  bool operator==(const Range&) const = default;
};

struct Chunk {
  Range range;
  std::vector<Element> elements;  // one per address, in address order
  bool valid = false;             // at least one address was answered
};

class ChunkFactory {
public:
  virtual ~ChunkFactory() = default;
  virtual std::shared_ptr<Chunk> CreateChunk(const Range& range) = 0;
};

class Holder {
public:
  void Bind(ChunkFactory* factory) { factory_ = factory; }
  // The chunk of exactly this range, built and kept when missing; null without a factory.
  std::shared_ptr<Chunk> Lookup(const Range& range);
  void DropAll() { chunks_.clear(); }
  std::size_t Size() const { return chunks_.size(); }

private:
  std::vector<std::shared_ptr<Chunk>> chunks_;
  ChunkFactory* factory_ = nullptr;
};

}  // namespace TdMetaData
