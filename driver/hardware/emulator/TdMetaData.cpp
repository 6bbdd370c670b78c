/*
 * Answers from the cached chunk whose range matches exactly and otherwise builds and stores one,
 * so a range that merely overlaps is built anew.
 */
#include "driver/hardware/emulator/TdMetaData.h"

#include <algorithm>

namespace TdMetaData {

std::shared_ptr<Chunk> Holder::Lookup(const Range& range) {
  const auto found =
      std::find_if(chunks_.begin(), chunks_.end(), [&](const std::shared_ptr<Chunk>& c) { return c->range == range; });
  if (found != chunks_.end())
    return *found;
  if (!factory_)
    return nullptr;
  std::shared_ptr<Chunk> made = factory_->CreateChunk(range);
  if (made)
    chunks_.push_back(made);
  return made;
}

}  // namespace TdMetaData
