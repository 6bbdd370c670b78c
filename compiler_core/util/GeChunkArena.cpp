// The chunk arena's allocation and release.
#include "compiler_core/util/GeChunkArena.h"

char* GeChunkArena::Obtain(size_t size) {
  blocks_.push_back(std::unique_ptr<char[]>(new char[size]));
  return blocks_.back().get();
}

void* GeChunkArena::Allocate(size_t size) {
  if (!chunkStart_) next_ = chunkStart_ = Obtain(chunkSize_);
  if (size > chunkSize_) return Obtain(size);
  // A piece never ends exactly at the chunk's end: one byte always stays free behind it.
  if (next_ + size >= chunkStart_ + chunkSize_) next_ = chunkStart_ = Obtain(chunkSize_);
  char* piece = next_;
  next_ += size;
  return piece;
}

void GeChunkArena::ReleaseAll() {
  while (!blocks_.empty()) blocks_.pop_back();
  chunkStart_ = next_ = nullptr;
}
