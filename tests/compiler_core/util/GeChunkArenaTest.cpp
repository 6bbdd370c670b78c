// The chunk arena: which requests share a chunk, which start a new one, and which get a
// block of their own.
#include "compiler_core/util/GeChunkArena.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

char* Piece(GeChunkArena& arena, size_t size) { return static_cast<char*>(arena.Allocate(size)); }

TEST(GeChunkArena, PiecesShareAChunkWhileOneByteStaysFreeBehindThem) {
  GeChunkArena arena(1024);
  char* first = Piece(arena, 1000);
  char* second = Piece(arena, 23);
  EXPECT_EQ(second, first + 1000);
  // 1 more byte would end exactly at the chunk's end: a second chunk takes it.
  char* third = Piece(arena, 1);
  EXPECT_NE(third, second + 23);
  EXPECT_EQ(Piece(arena, 5), third + 1);
  std::memset(first, 0xA5, 1023);
}

TEST(GeChunkArena, OversizedRequestsGetTheirOwnBlockAndLeaveTheChunkCurrent) {
  GeChunkArena arena(1024);
  char* small = Piece(arena, 10);
  char* large = Piece(arena, 2000);
  std::memset(large, 0x5A, 2000);
  EXPECT_EQ(Piece(arena, 10), small + 10);
  // A request of exactly the chunk size still comes from a chunk: a fresh one.
  char* whole = Piece(arena, 1024);
  EXPECT_NE(whole, small + 20);
  std::memset(whole, 0x5A, 1024);
}

TEST(GeChunkArena, AnOversizedFirstRequestStillStartsAChunk) {
  GeChunkArena arena(64);
  Piece(arena, 100);
  char* a = Piece(arena, 8);
  EXPECT_EQ(Piece(arena, 8), a + 8);
}

TEST(GeChunkArena, ReleaseAllForgetsTheCurrentChunk) {
  GeChunkArena unused(1024);
  unused.ReleaseAll();

  GeChunkArena arena(1024);
  Piece(arena, 10);
  Piece(arena, 5000);
  arena.ReleaseAll();
  arena.ReleaseAll();
  char* fresh = Piece(arena, 1000);
  std::memset(fresh, 0, 1000);
  EXPECT_EQ(Piece(arena, 20), fresh + 1000);
}

}  // namespace
