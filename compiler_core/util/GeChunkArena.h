// A bump allocator: pieces are cut from large chunks and all of them are freed at once.
// Pieces carry no alignment beyond what the requested sizes give, and none is freed alone.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>

class GeChunkArena {
public:
  explicit GeChunkArena(size_t chunkSize) : chunkSize_(chunkSize) {}
  GeChunkArena(const GeChunkArena&) = delete;
  GeChunkArena& operator=(const GeChunkArena&) = delete;
  ~GeChunkArena() { ReleaseAll(); }

  // A request larger than a chunk gets a block of its own; the current chunk stays current.
  void* Allocate(size_t size);
  // Frees every chunk and block, last obtained first.
  void ReleaseAll();

private:
  char* Obtain(size_t size);

  std::deque<std::unique_ptr<char[]>> blocks_;
  size_t chunkSize_;
  char* chunkStart_ = nullptr;
  char* next_ = nullptr;
};
